// The one-pass appends of the report writers against the transformations
// they stand in for, on awkward texts, with scratch room to spare and too
// little, and with the piece falling across the end of a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itemlist/buffered_output.h"
#include "itemlist/report_bytes.h"
#include "itemlist/report_escape.h"
#include "platform/files.h"

namespace ohm::test {
namespace {

class StringOutput final : public OutputFile {
 public:
  bool Write(const void* bytes, std::size_t count) override {
    this->bytes.append(static_cast<const char*>(bytes), count);
    return true;
  }
  std::uint64_t Size() override { return bytes.size(); }
  std::string bytes;
};

using Append = void (*)(ReportBytes&, TextView, std::span<char16_t>);

struct Operation {
  const char* name;
  Append one_pass;
  Append general;
};

const Operation kOperations[] = {
    {"one line", [](ReportBytes& out, TextView t, std::span<char16_t> s) { out.AppendOneLine(t, s); },
     [](ReportBytes& out, TextView t, std::span<char16_t> s) { out.Append(OneLineField(t, s)); }},
    {"comma", [](ReportBytes& out, TextView t, std::span<char16_t> s) { out.AppendCommaField(t, s); },
     [](ReportBytes& out, TextView t, std::span<char16_t> s) { out.AppendAnsiWhole(CommaField(t, s)); }},
    {"html", [](ReportBytes& out, TextView t, std::span<char16_t> s) { out.AppendMarkup(t, s, Markup::kHtml); },
     [](ReportBytes& out, TextView t, std::span<char16_t> s) {
       out.Append(TextView(s.data(), EscapeMarkup(t, s, Markup::kHtml)));
     }},
    {"xml", [](ReportBytes& out, TextView t, std::span<char16_t> s) { out.AppendMarkup(t, s, Markup::kXml); },
     [](ReportBytes& out, TextView t, std::span<char16_t> s) {
       out.Append(TextView(s.data(), EscapeMarkup(t, s, Markup::kXml)));
     }},
};

std::vector<Text> AwkwardTexts() {
  return {
      u"",
      u"plain 1,234",
      u"say \"hi\"",
      u"tab\there\r\nnext",
      u"<b>&amp;</b>",
      u"caf\u00E9 \u00B0C",
      Text(u"nul\0after", 9),
      u"pair \U0001F600 end",
      Text(u"lone \xD800 surrogate"),
      u"\uFFFE\uFFFF",
      Text(3000, u'x') + u",",  // longer than one ANSI fragment
      Text(70, u'"'),           // doubled, longer than the small scratch
  };
}

// The bytes of `append` on the text, after `filler` bytes of a 64 KiB block.
std::string Blocked(Append append, TextView text, std::span<char16_t> scratch, std::size_t filler) {
  StringOutput target;
  BufferedOutput file(target);
  file.Write(std::string(filler, '.').data(), filler);
  std::vector<char16_t> storage(kWorkChars);
  ReportBytes out(file, storage);
  append(out, text, scratch);
  out.Flush();
  file.Flush();
  return target.bytes;
}

TEST(ReportBytesOnePass, MatchesTheGeneralTransformation) {
  const std::size_t fillers[] = {0, 7, BufferedOutput::kBlockBytes - 5};
  for (const Operation& op : kOperations) {
    for (const std::size_t scratch_units : {kWorkChars, std::size_t{40}}) {
      std::vector<char16_t> scratch(scratch_units);
      for (const Text& text : AwkwardTexts()) {
        // The general path into a plain file: no block, no one-pass shortcut.
        StringOutput plain;
        std::vector<char16_t> storage(kWorkChars);
        {
          ReportBytes out(plain, storage);
          op.general(out, text, scratch);
          out.Flush();
        }
        const std::string piece = plain.bytes;
        for (const std::size_t filler : fillers) {
          EXPECT_EQ(Blocked(op.one_pass, text, scratch, filler), std::string(filler, '.') + piece)
              << op.name << ", scratch " << scratch_units << ", text of " << text.size() << " units, filler "
              << filler;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ohm::test
