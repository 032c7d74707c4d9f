// The 8-bit encoding of the Linux build is UTF-8.
#pragma once

#include "platform/ansi_codec.h"

namespace ohm {

class Utf8Codec final : public AnsiCodec {
 public:
  std::string Encode(TextView text) override { return ToUtf8(text); }
  Text Decode(std::string_view bytes) override { return FromUtf8(bytes); }
};

}  // namespace ohm
