/*
 * Builds JSON by appending to one string in call order. Values and keys pass through BeforeValue
 * first, which adds the comma and line break their place calls for, so callers pass no separators.
 * first_ and after_key_ carry that state from one call to the next, and depth_ gives the
 * indentation. The caller must pair Begin with End and follow each key with a value; nothing here
 * checks it.
 */
#include "core/json_writer.h"

namespace ohm {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void JsonWriter::NewLine() {
  if (layout_ == Layout::kOneLine) return;
  out_ += '\n';
  out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void JsonWriter::BeforeValue() {
  // The key has already written the comma and line break for this pair, so its value follows
  // directly.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (!first_) out_ += ',';
  first_ = false;
  NewLine();
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  ++depth_;
  first_ = true;
}

void JsonWriter::EndObject() {
  // Lowered before NewLine, so that the brace lines up with the line that opened the object. An
  // empty object skips the break and closes as {}.
  --depth_;
  if (!first_) NewLine();
  out_ += '}';
  // The closed object is itself an element of the container around it, so the next sibling needs a
  // comma.
  first_ = false;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  ++depth_;
  first_ = true;
}

void JsonWriter::EndArray() {
  --depth_;
  if (!first_) NewLine();
  out_ += ']';
  first_ = false;
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  out_ += '"';
  // Copied without escaping: the key must hold no quote, backslash or control character.
  out_ += key;
  out_ += layout_ == Layout::kOneLine ? "\":" : "\": ";
  after_key_ = true;
}

void JsonWriter::String(TextView text) {
  BeforeValue();
  out_ += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"' || c == u'\\') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_ += kHex[c >> 4];
      out_ += kHex[c & 0xF];
    } else if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the low half is then skipped.
      AppendUtf8CodePoint(out_, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      AppendUtf8CodePoint(out_, 0xFFFD);
    } else {
      AppendUtf8CodePoint(out_, c);
    }
  }
  out_ += '"';
}

void JsonWriter::Ascii(std::string_view text) {
  BeforeValue();
  out_ += '"';
  out_ += text;
  out_ += '"';
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::Tenths(std::int64_t tenths) {
  BeforeValue();
  if (tenths < 0) {
    out_ += '-';
    tenths = -tenths;
  }
  out_ += std::to_string(tenths / 10);
  out_ += '.';
  out_ += static_cast<char>('0' + tenths % 10);
}

void JsonWriter::Hundredths(std::int64_t hundredths) {
  BeforeValue();
  if (hundredths < 0) {
    // The sign is written apart because integer division loses it: -5 / 100 is 0, yet the text
    // must be -0.05.
    out_ += '-';
    hundredths = -hundredths;
  }
  out_ += std::to_string(hundredths / 100);
  out_ += '.';
  out_ += static_cast<char>('0' + hundredths / 10 % 10);
  out_ += static_cast<char>('0' + hundredths % 10);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

std::string JsonWriter::Finish() {
  out_ += '\n';
  // Moves the buffer out, so this is the writer's last call.
  return std::move(out_);
}

}  // namespace ohm
