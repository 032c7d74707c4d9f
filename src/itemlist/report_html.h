// The page head and foot that both battery pages give their HTML reports
// (their WriteHtmlHead and WriteHtmlFoot call these), and the colour text of
// the HTML formats.
#pragma once

#include <cstdint>
#include <span>

#include "itemlist/item_list.h"

namespace ohm {

// The maker's address in the credit line under the report's heading.
inline constexpr char16_t kCreditAddress[] = u"https://ohmbrook.example/";

// DOCTYPE, html head with the charset of the language file, body, heading and
// credit line; for format 5 also the table head. One write.
void WriteBatteryPageHead(ItemList& list, OutputFile& file, ReportFormat format);
// The table end of format 5, the right-to-left wrapper's end, body and html end.
void WriteBatteryPageFoot(ItemList& list, OutputFile& file, ReportFormat format);

// Six upper-case hexadecimal digits, red first: 0x00BBGGRR gives RRGGBB.
TextView ColourText(std::int32_t colour, std::span<char16_t, 7> out);

}  // namespace ohm
