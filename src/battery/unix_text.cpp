/*
 * Normalizes text in one pass, after converting UTF-16 input to UTF-8 and dropping a leading mark.
 */
#include "battery/unix_text.h"

#include "platform/text_encoding.h"

namespace ohm {

std::string UnixText(std::string_view bytes, bool utf16) {
  const std::string decoded = utf16 ? ToUtf8(DecodeText(bytes, TextEncoding::Utf16Le)) : std::string();
  std::string_view in = utf16 ? std::string_view(decoded) : bytes;
  if (in.starts_with("\xEF\xBB\xBF")) in.remove_prefix(3);
  std::string out;
  out.reserve(in.size());
  std::size_t blanks = 0;  // spaces held back until the line goes on
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == ' ') {
      ++blanks;
      continue;
    }
    // The CR of a CRLF is skipped without touching the held blanks, so the LF after it still
    // discards them. Blanks pending at the end of the input are dropped too.
    if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') continue;
    if (c != '\n') out.append(blanks, ' ');
    blanks = 0;
    out += c;
  }
  return out;
}

}  // namespace ohm
