/*
 * Turns a printf-style UTF-16 format and a list of typed arguments into text. Walk splits the
 * format into literal pieces and conversions; Run sends the pieces to a sink and hands each
 * conversion the next argument through Emit, which picks the rendering by the argument's type as
 * well as the conversion's kind. Both sinks offer Put and Fill, so the same templates serve a
 * fixed buffer and a growing string. FormatSignature uses Walk alone, to list a format's
 * conversions without any arguments.
 */
#include "core/format.h"

#include "core/fixed_decimal.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace ohm {

namespace {

constexpr int kMaxWidth = 1024;
constexpr int kMaxFloatPrecision = kMaxFixedDecimals;
constexpr int kDefaultFloatPrecision = 6;
constexpr std::size_t kFloatChars = kFixedDecimalChars;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

struct Conversion {
  bool left = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // -1: none given
  char16_t kind = 0;   // one of s d u X x f %
  std::size_t end = 0; // index just after the conversion
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// `pos` is at a '%'. False when what follows is not a conversion we know.
bool ParseConversion(TextView f, std::size_t pos, Conversion& c) {
  std::size_t i = pos + 1;
  for (; i < f.size(); ++i) {
    if (f[i] == u'-') {
      c.left = true;
    } else if (f[i] == u'0') {
      c.zero = true;
    } else {
      break;
    }
  }
  // Starts from 0 even when no digit follows, so "%.f" means precision 0 rather than none given.
  // The cap is applied at each digit, so out * 10 cannot overflow however long the number is.
  auto read_number = [&](int& out) {
    out = 0;
    for (; i < f.size() && IsDigit(f[i]); ++i) {
      const int next = out * 10 + (f[i] - u'0');
      out = next > kMaxWidth ? kMaxWidth : next;
    }
  };
  read_number(c.width);
  if (i < f.size() && f[i] == u'.') {
    ++i;
    read_number(c.precision);
  }
  if (i >= f.size()) return false;
  switch (f[i]) {
    case u's': case u'd': case u'u': case u'X': case u'x': case u'f': case u'%':
      c.kind = f[i];
      c.end = i + 1;
      return true;
    default:
      return false;
  }
}

// Calls literal(view) for the text between conversions and conversion(c) for
// each conversion other than %%. The formatter and the signature share it, so
// they cannot disagree about what a conversion is.
template <class Literal, class Convert>
void Walk(TextView f, Literal&& literal, Convert&& conversion) {
  std::size_t i = 0;
  while (i < f.size()) {
    const std::size_t pct = f.find(u'%', i);
    if (pct == TextView::npos) {
      literal(f.substr(i));
      return;
    }
    if (pct > i) literal(f.substr(i, pct - i));
    Conversion c;
    if (!ParseConversion(f, pct, c)) {
      // Only the percent sign is copied and the scan resumes right after it, so "%l%d" prints "%l"
      // and still converts the %d.
      literal(f.substr(pct, 1));
      i = pct + 1;
      continue;
    }
    i = c.end;
    if (c.kind == u'%') {
      literal(f.substr(c.end - 1, 1));
    } else {
      conversion(c);
    }
  }
}

// Writes into a caller's buffer, cutting at capacity - 1.
class BufferSink {
 public:
  // One unit of the capacity is kept for the terminator. length_ never exceeds room_, which keeps
  // the subtractions below from wrapping; with a capacity of 0 nothing is written, not even the
  // terminator.
  BufferSink(char16_t* buffer, std::size_t capacity)
      : buffer_(buffer), capacity_(capacity), room_(capacity ? capacity - 1 : 0) {}

  void Put(const char16_t* s, std::size_t n) {
    if (full_) return;
    const std::size_t take = n < room_ - length_ ? n : room_ - length_;
    // move, not copy: an argument may view the buffer itself.
    std::char_traits<char16_t>::move(buffer_ + length_, s, take);
    length_ += take;
    if (take < n) {
      // Once a piece has been cut, later ones are dropped whole. Without the flag a short piece
      // could slip into the unit freed by the next line, leaving a gap in the middle of the text.
      full_ = true;
      // When nothing of this piece fits, the last unit may come from an earlier Put, so a pair
      // split over two pieces is not left half written either.
      if (length_ > 0 && IsHighSurrogate(buffer_[length_ - 1]) && IsLowSurrogate(s[take])) --length_;
    }
  }
  void Fill(char16_t c, std::size_t n) {
    if (full_) return;
    const std::size_t take = n < room_ - length_ ? n : room_ - length_;
    std::char_traits<char16_t>::assign(buffer_ + length_, take, c);
    length_ += take;
    if (take < n) full_ = true;
  }
  std::size_t Finish() {
    if (capacity_ != 0) buffer_[length_] = 0;
    return length_;
  }

 private:
  char16_t* buffer_;
  std::size_t capacity_;
  std::size_t room_;
  std::size_t length_ = 0;
  bool full_ = false;
};

class TextSink {
 public:
  explicit TextSink(Text& out) : out_(out) {}
  void Put(const char16_t* s, std::size_t n) { out_.append(s, n); }
  void Fill(char16_t c, std::size_t n) { out_.append(n, c); }

 private:
  Text& out_;
};

std::size_t Pad(const Conversion& c, std::size_t length) {
  const auto width = static_cast<std::size_t>(c.width);
  return width > length ? width - length : 0;
}

template <class Sink>
void EmitText(Sink& sink, const Conversion& c, TextView text) {
  std::size_t n = text.size();
  if (c.precision >= 0 && n > static_cast<std::size_t>(c.precision)) {
    n = static_cast<std::size_t>(c.precision);
    // n is below text.size() here, so text[n] exists. With precision 1, a text that starts with a
    // surrogate pair prints nothing but padding.
    if (n > 0 && IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n])) --n;
  }
  const std::size_t pad = Pad(c, n);
  if (!c.left) sink.Fill(u' ', pad);
  sink.Put(text.data(), n);
  if (c.left) sink.Fill(u' ', pad);
}

// A number as sign, `zeros` leading zeros and its body, padded to the width;
// `zero_pad` lets the '0' flag fill the width with zeros after the sign.
template <class Sink>
void EmitNumber(Sink& sink, const Conversion& c, bool negative, std::size_t zeros,
                const char16_t* body, std::size_t n, bool zero_pad) {
  // -42 under "%06d" has length 3, so pad is 3 and becomes zeros after the sign: -00042. Under
  // "%-06d" the same pad goes to the right as blanks.
  std::size_t pad = Pad(c, (negative ? 1 : 0) + zeros + n);
  if (zero_pad && c.zero && !c.left) {
    zeros += pad;
    pad = 0;
  }
  if (!c.left) sink.Fill(u' ', pad);
  if (negative) sink.Put(u"-", 1);
  sink.Fill(u'0', zeros);
  sink.Put(body, n);
  if (c.left) sink.Fill(u' ', pad);
}

template <class Sink>
void EmitInteger(Sink& sink, const Conversion& c, bool negative, std::uint64_t magnitude) {
  const bool hex = c.kind == u'X' || c.kind == u'x';
  const char16_t* digit_chars = c.kind == u'x' ? u"0123456789abcdef" : u"0123456789ABCDEF";
  const unsigned base = hex ? 16 : 10;
  // Filled from the end, since the division yields the lowest digit first; the largest 64-bit
  // value needs 20 decimal digits.
  char16_t digits[24];
  std::size_t start = sizeof digits / sizeof digits[0];
  if (!(magnitude == 0 && c.precision == 0)) {
    do {
      digits[--start] = digit_chars[magnitude % base];
      magnitude /= base;
    } while (magnitude != 0);
  }
  const std::size_t n = sizeof digits / sizeof digits[0] - start;
  const auto precision = static_cast<std::size_t>(c.precision < 0 ? 0 : c.precision);
  // 5 under "%06.3d" has one digit, so the precision adds two zeros; a given precision turns the
  // '0' flag off, and three blanks fill the width.
  EmitNumber(sink, c, negative, precision > n ? precision - n : 0, digits + start, n,
             c.precision < 0);
}

template <class Sink>
void EmitFloat(Sink& sink, const Conversion& c, double value) {
  int precision = c.precision < 0 ? kDefaultFloatPrecision : c.precision;
  if (precision > kMaxFloatPrecision) precision = kMaxFloatPrecision;
  char narrow[kFloatChars];
  // The text has no terminator; the returned count marks its end.
  const char* end = narrow + FormatFixedDecimal(value, precision, narrow);
  // The sign is read from the text, not from value < 0, so negative zero keeps its minus. It is
  // split off so that zeros can go after it: -3.14159 under "%08.2f" gives -0003.14.
  const bool negative = narrow[0] == '-';
  char16_t wide[kFloatChars];
  std::size_t n = 0;
  for (const char* p = narrow + (negative ? 1 : 0); p != end; ++p) {
    wide[n++] = static_cast<char16_t>(static_cast<unsigned char>(*p));
  }
  // Infinity and NaN are padded with blanks, never zeros.
  EmitNumber(sink, c, negative, 0, wide, n, std::isfinite(value));
}

std::int64_t SaturateToSigned(double v) {
  if (std::isnan(v)) return 0;
  // The limits are 2^63 and -2^63, both exact as doubles. The largest int64 is not, so the upper
  // test is >= against the first value out of range, while -2^63 itself still converts. Casting a
  // double outside the range would be undefined behaviour.
  if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (v < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

std::uint64_t SaturateToUnsigned(double v) {
  if (std::isnan(v) || v <= 0) return 0;
  if (v >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

// A signed value as %u and %X see it: two's complement in its own width.
std::uint64_t AsUnsigned(const FormatArg& arg) {
  const std::int64_t v = arg.signed_value();
  // The argument is held widened to 64 bits, so the upper half has to go: -2 from an int prints
  // 4294967294 under %u, not a 20-digit number.
  if (v < 0 && arg.bytes() == 4) return static_cast<std::uint32_t>(v);
  return static_cast<std::uint64_t>(v);
}

template <class Sink>
void Emit(Sink& sink, const Conversion& c, const FormatArg& arg);

// A number under %s: its natural text, then treated as text.
template <class Sink>
void EmitNumberAsText(Sink& sink, const Conversion& c, const FormatArg& arg) {
  // Width, flags and precision stay out of this first pass and apply only to the finished text:
  // 3.5 under "%.3s" becomes "3.500000", then "3.5". The kind set here is never 's', so Emit does
  // not come back to this function.
  Conversion natural;
  natural.kind = arg.type() == FormatArg::Type::Signed     ? u'd'
                 : arg.type() == FormatArg::Type::Unsigned ? u'u'
                                                           : u'f';
  char16_t text[kFloatChars];
  BufferSink local(text, kFloatChars);
  Emit(local, natural, arg);
  const std::size_t n = local.Finish();
  EmitText(sink, c, TextView(text, n));
}

template <class Sink>
void Emit(Sink& sink, const Conversion& c, const FormatArg& arg) {
  using Type = FormatArg::Type;
  if (arg.type() == Type::Text) {
    Conversion as_text = c;
    // For a number kind the precision means digits, not a length limit, so "%.2d" prints a text
    // argument whole.
    if (c.kind != u's') as_text.precision = -1;
    EmitText(sink, as_text, arg.text());
    return;
  }
  switch (c.kind) {
    case u's':
      EmitNumberAsText(sink, c, arg);
      return;
    case u'd':
      // Kept apart from the signed path, where values above the int64 maximum would turn negative.
      if (arg.type() == Type::Unsigned) {
        EmitInteger(sink, c, false, arg.unsigned_value());
      } else {
        const std::int64_t v =
            arg.type() == Type::Signed ? arg.signed_value() : SaturateToSigned(arg.double_value());
        // Negated in unsigned arithmetic: the minimum has no positive counterpart.
        EmitInteger(sink, c, v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
      }
      return;
    case u'u':
    case u'X':
    case u'x':
      EmitInteger(sink, c, false,
                  arg.type() == Type::Unsigned ? arg.unsigned_value()
                  : arg.type() == Type::Signed ? AsUnsigned(arg)
                                               : SaturateToUnsigned(arg.double_value()));
      return;
    case u'f':
      EmitFloat(sink, c,
                arg.type() == Type::Double   ? arg.double_value()
                : arg.type() == Type::Signed ? static_cast<double>(arg.signed_value())
                                             : static_cast<double>(arg.unsigned_value()));
      return;
    default:
      return;
  }
}

template <class Sink>
void Run(Sink& sink, TextView format, FormatArgs args) {
  std::size_t next = 0;
  Walk(
      format, [&](TextView literal) { sink.Put(literal.data(), literal.size()); },
      [&](const Conversion& c) {
        // An argument is used up only by a conversion that Walk reports, so %% takes none. "%d-%d"
        // with the single argument 7 prints "7-".
        if (next < args.size()) Emit(sink, c, args[next++]);
      });
}

// True when the format or a text argument lies in the storage of `out`,
// which appending may move.
bool ViewsInto(const Text& out, TextView format, FormatArgs args) {
  // std::less orders pointers into unrelated storage, which the built-in < does not promise.
  const std::less<const char16_t*> before;
  const char16_t* first = out.data();
  // The whole capacity counts, not just the current length, plus one unit for the terminator.
  const char16_t* last = out.data() + out.capacity() + 1;
  auto inside = [&](TextView t) {
    return !t.empty() && !before(t.data(), first) && before(t.data(), last);
  };
  if (inside(format)) return true;
  for (const FormatArg& arg : args) {
    if (arg.type() == FormatArg::Type::Text && inside(arg.text())) return true;
  }
  return false;
}

FormatKind KindOf(char16_t c) {
  switch (c) {
    case u'd': return FormatKind::Signed;
    case u'u': return FormatKind::Unsigned;
    case u'X':
    case u'x': return FormatKind::Hex;
    case u'f': return FormatKind::Float;
    default: return FormatKind::Text;
  }
}

}  // namespace

std::size_t VFormatInto(char16_t* buffer, std::size_t capacity, TextView format, FormatArgs args) {
  BufferSink sink(buffer, capacity);
  Run(sink, format, args);
  return sink.Finish();
}

void VAppendFormat(Text& out, TextView format, FormatArgs args) {
  // The result is built in full before out changes, because growing out could free the storage the
  // views still read. With out holding "ab", appending "%s%s" with out given twice leaves
  // "ababab".
  if (ViewsInto(out, format, args)) {
    Text copy;
    TextSink sink(copy);
    Run(sink, format, args);
    out += copy;
    return;
  }
  TextSink sink(out);
  Run(sink, format, args);
}

// Literal pieces are ignored, and an unknown conversion counts as literal: "%5d of %s%%" gives
// Signed, Text.
std::vector<FormatKind> FormatSignature(TextView format) {
  std::vector<FormatKind> kinds;
  Walk(
      format, [](TextView) {}, [&](const Conversion& c) { kinds.push_back(KindOf(c.kind)); });
  return kinds;
}

// Order and number both count: "%s %d" differs from "%d %s", while "%08X" matches "%x" because
// both are Hex.
bool SameConversions(TextView a, TextView b) { return FormatSignature(a) == FormatSignature(b); }

}  // namespace ohm
