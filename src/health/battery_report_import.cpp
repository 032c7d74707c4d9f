#include "health/battery_report_import.h"

#include <string>

#include "core/civil_days.h"
#include "core/text_utils.h"
#include "health/battery_report_parts.h"
#include "platform/text_encoding.h"

namespace ohm {

namespace {

using battery_report::Parsed;
using battery_report::Period;

bool StartsHtml(std::string_view text) {
  // The HTML form opens with a doctype and a comment, then <html ...>.
  const std::string_view head = text.substr(0, 4096);
  for (std::size_t i = head.find('<'); i != std::string_view::npos && i + 5 <= head.size(); i = head.find('<', i + 1)) {
    std::size_t same = 0;
    while (same < 4 && FoldAscii(static_cast<unsigned char>(head[i + 1 + same])) == "html"[same]) ++same;
    if (same == 4) return true;
  }
  return false;
}

}  // namespace

ImportedReport ReadBatteryReport(std::string_view bytes) {
  ImportedReport report;
  std::string converted;
  std::string_view utf8 = bytes;
  const TextEncoding encoding = DetectEncoding(bytes);
  if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
    converted = ToUtf8(DecodeText(bytes, encoding));
    utf8 = converted;
  } else if (encoding == TextEncoding::Utf8Bom) {
    utf8.remove_prefix(3);
  }

  Parsed parsed;
  const bool html = StartsHtml(utf8);
  if (html ? !battery_report::ParseHtmlReport(utf8, parsed) : !battery_report::ParseXmlReport(utf8, parsed)) {
    return report;
  }
  report.Kind = html ? ReportKind::kHtml : ReportKind::kXml;
  report.Batteries = parsed.Batteries;
  report.SkippedRows = parsed.SkippedRows;
  // The history is the machine's, not a battery's: with several batteries
  // it goes to the first, since the report does not split it.
  const BatteryIdentity battery = MakeIdentity(parsed.Manufacturer, parsed.Name, parsed.Serial);
  const Text chemistry(TrimWhitespace(parsed.Chemistry));
  for (const Period& period : parsed.Periods) {
    // A period without a full-charge capacity says nothing of wear; one of
    // a machine without a battery belongs to none.
    if (period.FullMwh == 0 || parsed.Batteries == 0) {
      ++report.SkippedRows;
      continue;
    }
    // Weekly and daily periods overlap; a report holds some hundred periods,
    // few enough to look back through.
    bool repeated = false;
    for (const LedgerEntry& kept : report.Entries) {
      repeated = repeated || (kept.Day == period.Day && kept.DesignMwh == period.DesignMwh &&
                              kept.FullMwh == period.FullMwh && kept.CycleCount == period.CycleCount);
    }
    if (repeated) continue;
    LedgerEntry entry;
    entry.Day = period.Day;
    entry.Battery = battery;
    entry.Chemistry = chemistry;
    entry.DesignMwh = period.DesignMwh;
    entry.FullMwh = period.FullMwh;
    entry.CycleCount = period.CycleCount;
    report.Entries.push_back(static_cast<LedgerEntry&&>(entry));
  }
  return report;
}

}  // namespace ohm
