// The static column table of a list and the list's own copy of it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace ohm {

struct ColumnDef {
  std::int32_t Index = 0;
  std::int32_t Mask = 6;    // LVCF_WIDTH | LVCF_TEXT
  std::int32_t Format = 0;  // LVCFMT_LEFT
  std::int32_t Width = 0;   // default width in pixels; 0 starts hidden
  std::uint32_t Title = 0;  // string id
  char16_t HtmlWidth[4] = {};
  std::int32_t NoWrap = 1;
  std::int32_t TextWidth = 20;  // characters in the tabular report
};

// A column as a list holds it after Setup: the definition with both titles.
struct ListColumn {
  ColumnDef Def;
  const char16_t* Title = u"";
  const char16_t* UntranslatedTitle = u"";
  Text XmlName;  // the XML report's element name, made from the untranslated title
};

// Width and display position of every column.
struct ColumnLayoutEntry {
  std::int16_t Width = 100;
  std::int16_t Position = 0;
};

}  // namespace ohm
