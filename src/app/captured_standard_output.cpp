#include "app/captured_standard_output.h"

namespace ohm {

namespace {

class BufferOutput final : public OutputFile {
 public:
  explicit BufferOutput(std::string& bytes) : bytes_(bytes) {}
  bool Write(const void* bytes, std::size_t count) override {
    bytes_.append(static_cast<const char*>(bytes), count);
    return true;
  }
  std::uint64_t Size() override { return 0; }  // a stream, as the real one is

 private:
  std::string& bytes_;
};

}  // namespace

std::unique_ptr<OutputFile> CapturedStandardOutput::StandardOutput() { return std::make_unique<BufferOutput>(bytes_); }

}  // namespace ohm
