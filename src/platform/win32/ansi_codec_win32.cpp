/*
 * Converts between UTF-16 and the CP_ACP code page with two calls each way: the first measures the
 * result, the second fills a string of exactly that size.
 */
#include "platform/win32/ansi_codec_win32.h"

#include <windows.h>

#include <climits>

namespace ohm {

std::string Win32AnsiCodec::Encode(TextView text) {
  // The Windows call takes an int length and treats zero as an error, so both cases end here.
  if (text.empty() || text.size() > INT_MAX) return std::string();
  const int length = static_cast<int>(text.size());
  // With an explicit length, no terminator is counted or written.
  const int size = WideCharToMultiByte(CP_ACP, 0, W(text.data()), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, W(text.data()), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

Text Win32AnsiCodec::Decode(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return Text();
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (size <= 0) return Text();
  Text text(static_cast<std::size_t>(size), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, W(text.data()), size);
  return text;
}

}  // namespace ohm
