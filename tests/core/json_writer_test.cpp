/*
 * Checks the text JsonWriter produces: escaped strings in UTF-8, and nested values in both
 * layouts. The calls follow the order of the document, with a key before each value of an object,
 * and Finish then returns the text closed by a line end.
 */
#include "core/json_writer.h"

#include <gtest/gtest.h>

namespace ohm::test {
namespace {

TEST(JsonWriterTest, StringsAreEscapedAndValidUtf8) {
  struct Case {
    Text In;
    std::string Out;
  };
  // Control characters take the four-digit form, the line feed included. An unpaired surrogate has
  // no UTF-8 form and becomes U+FFFD.
  const Case cases[] = {
      {u"a\"b\\c", "\"a\\\"b\\\\c\""},
      {Text(u"\x01\n\x1f", 3), "\"\\u0001\\u000a\\u001f\""},
      {u"\u00B0C \u20AC", "\"\xC2\xB0" "C \xE2\x82\xAC\""},
      {u"\U0001F50B", "\"\xF0\x9F\x94\x8B\""},
      // Unpaired surrogates, high or low, at the end or not.
      {Text(1, char16_t{0xD800}) + u"x" + Text(1, char16_t{0xDC00}), "\"\xEF\xBF\xBDx\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    JsonWriter json(JsonWriter::Layout::kOneLine);
    json.String(c.In);
    EXPECT_EQ(json.Finish(), c.Out + "\n");
  }
}

TEST(JsonWriterTest, LayoutsAndNumbers) {
  for (auto layout : {JsonWriter::Layout::kOneLine, JsonWriter::Layout::kIndented}) {
    JsonWriter json(layout);
    json.BeginObject();
    json.Key("a");
    json.BeginArray();
    // The argument is a whole number of tenths: -48 prints as -4.8, and 5 as 0.5 with its leading
    // zero.
    json.Tenths(-48);
    json.Tenths(5);
    json.Integer(-2147483648LL);
    json.EndArray();
    json.Key("b");
    json.BeginArray();
    // An empty array stays on one line as [] in the indented layout too.
    json.EndArray();
    json.Key("c");
    json.Null();
    json.EndObject();
    const std::string expected = layout == JsonWriter::Layout::kOneLine
                                     ? "{\"a\":[-4.8,0.5,-2147483648],\"b\":[],\"c\":null}\n"
                                     : "{\n  \"a\": [\n    -4.8,\n    0.5,\n    -2147483648\n  ],\n  \"b\": [],\n  \"c\": null\n}\n";
    EXPECT_EQ(json.Finish(), expected);
  }
}

}  // namespace
}  // namespace ohm::test
