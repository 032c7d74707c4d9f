#include "itemlist/report_bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <typeinfo>

#include "itemlist/buffered_output.h"
#include "itemlist/report_units.h"
#include "platform/platform.h"

namespace ohm {

ReportBytes::ReportBytes(OutputFile& file, std::span<char16_t> storage)
    : file_(file),
      // Exact type, not a search of the class tree: this runs for every item.
      block_(typeid(file) == typeid(BufferedOutput) ? static_cast<BufferedOutput*>(&file) : nullptr),
      bytes_(reinterpret_cast<char*>(storage.data())),
      capacity_(storage.size_bytes()) {
  if (block_) {
    bytes_ = block_->Block();
    capacity_ = BufferedOutput::kBlockBytes;
    used_ = block_->Used();
  }
}

void ReportBytes::Settle() {
  if (block_) block_->Take(used_ - block_->Used());
}

std::size_t ReportBytes::Room() {
  if (ok_ && used_ == capacity_) {
    if (block_) {
      Settle();
      ok_ = block_->Flush();
      used_ = 0;
    } else {
      Flush();
    }
  }
  return ok_ ? capacity_ - used_ : 0;
}

void ReportBytes::AppendBytesSlowly(const char* bytes, std::size_t count) {
  if (!ok_ || count == 0) return;
  if (block_) {
    // The block goes out full, however the pieces fall.
    while (count > 0) {
      const std::size_t room = Room();
      if (room == 0) return;
      const std::size_t n = std::min(count, room);
      std::memcpy(bytes_ + used_, bytes, n);
      used_ += n;
      bytes += n;
      count -= n;
    }
    return;
  }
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

void ReportBytes::StoreManyUnits(TextView text, char* to) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(to, text.data(), text.size() * 2);
  } else {
    for (char16_t c : text) {
      *to++ = static_cast<char>(c & 0xFF);
      *to++ = static_cast<char>(c >> 8);
    }
  }
}

void ReportBytes::AppendSlowly(TextView text) {
  // In pairs of bytes, so that a unit split across two blocks stays whole in the file.
  char pairs[512];
  while (ok_ && !text.empty()) {
    const TextView part = text.substr(0, sizeof pairs / 2);
    StoreUnits(part, pairs);
    AppendBytes(pairs, part.size() * 2);
    text.remove_prefix(part.size());
  }
}

void ReportBytes::AppendOneLine(TextView text, std::span<char16_t> scratch) {
  Append(HasLineBreak(text) ? OneLineField(text, scratch) : text);
}

void ReportBytes::AppendCommaField(TextView text, std::span<char16_t> scratch) {
  const unsigned kinds = CommaKinds(text);
  // ASCII without a zero, short enough never to be cut when quoted: its bytes
  // are its units, a quote doubled. Anything else takes the general path.
  if ((kinds & kCommaNotAscii) || !ok_ || text.size() * 2 + 3 > scratch.size() ||
      text.size() * 2 + 2 > capacity_ - used_) {
    AppendAnsiWhole(CommaField(text, scratch));
    return;
  }
  char* to = bytes_ + used_;
  if (kinds & kCommaNeedsQuotes) *to++ = '"';
  if (kinds & kCommaHasQuote) {
    for (char16_t c : text) {
      if (c == u'"') *to++ = '"';
      *to++ = static_cast<char>(c);
    }
  } else {
    NarrowAscii(text, to);
    to += text.size();
  }
  if (kinds & kCommaNeedsQuotes) *to++ = '"';
  used_ = static_cast<std::size_t>(to - bytes_);
}

void ReportBytes::AppendMarkup(TextView text, std::span<char16_t> scratch, Markup markup) {
  if (scratch.empty()) return;
  if (text.size() < scratch.size() && IsPlainMarkup(text, markup)) {
    Append(text);
  } else {
    Append(TextView(scratch.data(), EscapeMarkup(text, scratch, markup)));
  }
}

void ReportBytes::AppendAnsi(TextView whole) {
  if (!ok_) return;
  const TextView fragment = whole.substr(0, kAnsiFragmentBytes);
  std::size_t ascii = 0;
  if (fragment.size() <= capacity_ - used_) {
    // Converted while it is checked, into free room that counts only once the
    // whole fragment proved to be ASCII.
    char* to = bytes_ + used_;
    for (; ascii < fragment.size() && fragment[ascii] != 0 && fragment[ascii] < 0x80; ++ascii)
      to[ascii] = static_cast<char>(fragment[ascii]);
    if (ascii == fragment.size() || fragment[ascii] == 0) {
      used_ += ascii;
      return;
    }
  }
  while (ascii < fragment.size() && fragment[ascii] != 0 && fragment[ascii] < 0x80) ++ascii;
  if (ascii == fragment.size() || fragment[ascii] == 0) {
    // ASCII up to the end or a zero: every ANSI code page keeps it, a byte a unit.
    for (std::size_t done = 0; done < ascii;) {
      const std::size_t n = std::min(ascii - done, Room());
      if (n == 0) return;
      for (std::size_t i = 0; i < n; ++i) bytes_[used_ + i] = static_cast<char>(fragment[done + i]);
      used_ += n;
      done += n;
    }
    return;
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
  if (block_) {
    // The piece is the block's now; it goes out when the block is full.
    Settle();
    return ok_;
  }
  if (ok_ && used_ > 0) ok_ = file_.Write(bytes_, used_);
  used_ = 0;
  return ok_;
}

}  // namespace ohm
