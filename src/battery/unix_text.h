// Report and log bytes as the Linux tool writes them: UTF-8 without a
// byte-order mark, lines ended by LF, no blanks at the end of a line.
#pragma once

#include <string>
#include <string_view>

namespace ohm {

// `bytes` are UTF-16LE (with or without the mark) when utf16, else UTF-8
// (the ANSI code page of the Linux build).
std::string UnixText(std::string_view bytes, bool utf16);

}  // namespace ohm
