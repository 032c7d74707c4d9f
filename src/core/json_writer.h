// A JSON document written front to back into UTF-8 bytes: either indented by
// two blanks per level or on one line (for JSON Lines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"

namespace ohm {

class JsonWriter {
 public:
  enum class Layout : std::uint8_t { kIndented, kOneLine };
  explicit JsonWriter(Layout layout) : layout_(layout) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next value in an object.
  void Key(std::string_view key);
  // Unpaired surrogates become U+FFFD; quotes, backslashes and control
  // characters are escaped.
  void String(TextView text);
  void Ascii(std::string_view text);
  void Integer(std::int64_t value);
  // A number with one decimal, given in tenths.
  void Tenths(std::int64_t tenths);
  // A number with two decimals, given in hundredths.
  void Hundredths(std::int64_t hundredths);
  void Bool(bool value);
  void Null();

  // The document, ending with a line end.
  std::string Finish();

 private:
  void BeforeValue();
  void NewLine();

  Layout layout_;
  std::string out_;
  int depth_ = 0;
  bool first_ = true;   // nothing yet in the innermost container
  bool after_key_ = false;
};

}  // namespace ohm
