#include "app/captured_report.h"

namespace ohm {

namespace {

class BufferOutput final : public OutputFile {
 public:
  explicit BufferOutput(std::string& bytes) : bytes_(bytes) { bytes_.clear(); }
  bool Write(const void* bytes, std::size_t count) override {
    bytes_.append(static_cast<const char*>(bytes), count);
    return true;
  }
  std::uint64_t Size() override { return bytes_.size(); }

 private:
  std::string& bytes_;
};

}  // namespace

std::unique_ptr<OutputFile> CapturedReport::StandardOutput() { return std::make_unique<BufferOutput>(bytes_); }
std::unique_ptr<OutputFile> CapturedReport::CreateForWrite(TextView) { return std::make_unique<BufferOutput>(bytes_); }

}  // namespace ohm
