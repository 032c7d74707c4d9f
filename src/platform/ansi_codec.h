// The 8-bit code page of reports and old files: the ANSI code page on
// Windows, UTF-8 on Linux.
#pragma once

#include <string>

#include "core/text.h"

namespace ohm {

class AnsiCodec {
 public:
  virtual ~AnsiCodec() = default;
  virtual std::string Encode(TextView text) = 0;
  virtual Text Decode(std::string_view bytes) = 0;
};

}  // namespace ohm
