#include "itemlist/report_bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "itemlist/report_escape.h"
#include "platform/platform.h"

namespace ohm {

ReportBytes::ReportBytes(OutputFile& file, std::span<char16_t> storage)
    : file_(file), bytes_(reinterpret_cast<char*>(storage.data())), capacity_(storage.size_bytes()) {}

void ReportBytes::AppendBytes(const char* bytes, std::size_t count) {
  if (!ok_ || count == 0) return;
  if (count > capacity_ - used_) {
    if (!Flush()) return;
    if (count > capacity_) {
      ok_ = file_.Write(bytes, count);
      return;
    }
  }
  std::memcpy(bytes_ + used_, bytes, count);
  used_ += count;
}

void ReportBytes::Append(TextView text) {
  if constexpr (std::endian::native == std::endian::little) {
    AppendBytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  } else {
    for (char16_t c : text) {
      const char pair[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      AppendBytes(pair, 2);
    }
  }
}

void ReportBytes::AppendAnsi(TextView whole) {
  if (!ok_) return;
  const TextView fragment = whole.substr(0, kAnsiFragmentBytes);
  // ASCII goes straight into the buffer, a byte a unit, up to a zero; the
  // first unit past ASCII sends the whole fragment to the code page instead.
  if (fragment.size() > capacity_ - used_ && !Flush()) return;
  if (fragment.size() <= capacity_ - used_) {
    char* to = bytes_ + used_;
    std::size_t n = 0;
    for (; n < fragment.size(); ++n) {
      const char16_t c = fragment[n];
      if (c >= 0x80) break;
      if (c == 0) {
        used_ += n;
        return;
      }
      to[n] = static_cast<char>(c);
    }
    if (n == fragment.size()) {
      used_ += n;
      return;
    }
  }
  const std::string encoded = Ansi().Encode(whole);
  const std::size_t n = std::min(encoded.size(), kAnsiFragmentBytes);
  const char* end = std::find(encoded.data(), encoded.data() + n, '\0');
  AppendBytes(encoded.data(), static_cast<std::size_t>(end - encoded.data()));
}

void ReportBytes::AppendAnsiWhole(TextView text) {
  while (!text.empty()) {
    const TextView piece = CutText(text, kAnsiFragmentBytes / 3);
    AppendAnsi(piece);
    text.remove_prefix(piece.size());
  }
}

TextView Blanks(std::size_t count) {
  static const auto blanks = [] {
    std::array<char16_t, kMaxBlanks> all;
    all.fill(u' ');
    return all;
  }();
  return TextView(blanks.data(), std::min(count, kMaxBlanks));
}

bool ReportBytes::AppendLine(std::initializer_list<TextView> pieces, std::size_t line_chars) {
  std::size_t total = 0;
  for (TextView piece : pieces) total += piece.size();
  if (line_chars == 0 || total > line_chars - 1) return false;
  for (TextView piece : pieces) Append(piece);
  return true;
}

bool ReportBytes::Flush() {
  if (ok_ && used_ > 0) ok_ = file_.Write(bytes_, used_);
  used_ = 0;
  return ok_;
}

}  // namespace ohm
