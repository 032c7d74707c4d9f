// An output file whose bytes go to a string the caller holds, so that they can
// be looked at or converted before they reach their real place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace ohm {

class MemoryOutput final : public OutputFile {
 public:
  // A file starts empty and knows its size; a stream goes on after what the
  // string holds and, like a pipe, has no size.
  enum class Kind { kFile, kStream };

  explicit MemoryOutput(std::string& bytes, Kind kind = Kind::kFile) : bytes_(bytes), kind_(kind) {
    if (kind_ == Kind::kFile) bytes_.clear();
  }
  bool Write(const void* bytes, std::size_t count) override {
    bytes_.append(static_cast<const char*>(bytes), count);
    return true;
  }
  std::uint64_t Size() override { return kind_ == Kind::kFile ? bytes_.size() : 0; }

 private:
  std::string& bytes_;
  Kind kind_;
};

}  // namespace ohm
