#include "itemlist/report_bytes.h"

#include <algorithm>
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

void ReportBytes::AppendAnsi(TextView fragment) {
  const bool ascii = std::all_of(fragment.begin(), fragment.end(), [](char16_t c) { return c < 0x80; });
  if (ascii) {
    fragment = fragment.substr(0, kAnsiFragmentBytes);
    char chunk[256];
    while (!fragment.empty()) {
      const std::size_t n = std::min(fragment.size(), sizeof chunk);
      for (std::size_t i = 0; i < n; ++i) chunk[i] = static_cast<char>(fragment[i]);
      const auto zero = std::find(chunk, chunk + n, '\0');
      AppendBytes(chunk, static_cast<std::size_t>(zero - chunk));
      if (zero != chunk + n) return;
      fragment.remove_prefix(n);
    }
    return;
  }
  const std::string encoded = Ansi().Encode(fragment);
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

bool ReportBytes::Flush() {
  if (ok_ && used_ > 0) ok_ = file_.Write(bytes_, used_);
  used_ = 0;
  return ok_;
}

}  // namespace ohm
