// The ANSI code page of Windows.
#pragma once

#include "platform/ansi_codec.h"

namespace ohm {

class Win32AnsiCodec final : public AnsiCodec {
 public:
  std::string Encode(TextView text) override;
  Text Decode(std::string_view bytes) override;
};

}  // namespace ohm
