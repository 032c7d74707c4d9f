#include <windows.h>

#include "platform/block_writer.h"
#include "platform/platform.h"

namespace ohm {

namespace {

// Two auto-reset events pass the block to and fro; each is a full barrier, so
// the fields they guard need no lock.
class Win32BlockWriter final : public BlockWriter {
 public:
  bool Launch() {
    work_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!work_ || !done_) return false;
    thread_ = CreateThread(nullptr, 0, &Win32BlockWriter::Main, this, 0, nullptr);
    return thread_ != nullptr;
  }

  ~Win32BlockWriter() override {
    if (thread_) {
      int error = 0;
      Finish(error);
      quit_ = true;
      SetEvent(work_);
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
    }
    if (work_) CloseHandle(work_);
    if (done_) CloseHandle(done_);
  }

  void Start(OutputFile& file, const void* bytes, std::size_t count) override {
    file_ = &file;
    bytes_ = bytes;
    count_ = count;
    busy_ = true;
    SetEvent(work_);
  }

  bool Finish(int& error) override {
    if (busy_) {
      WaitForSingleObject(done_, INFINITE);
      busy_ = false;
    }
    const bool ok = ok_;
    error = error_;
    ok_ = true;
    error_ = 0;
    return ok;
  }

 private:
  static DWORD WINAPI Main(void* self) {
    static_cast<Win32BlockWriter*>(self)->Run();
    return 0;
  }

  void Run() {
    for (;;) {
      WaitForSingleObject(work_, INFINITE);
      if (quit_) return;
      ok_ = file_->Write(bytes_, count_);
      // The error code belongs to this thread: it is read here or never.
      error_ = ok_ ? 0 : FileSystem().LastError();
      SetEvent(done_);
    }
  }

  HANDLE work_ = nullptr;
  HANDLE done_ = nullptr;
  HANDLE thread_ = nullptr;
  OutputFile* file_ = nullptr;
  const void* bytes_ = nullptr;
  std::size_t count_ = 0;
  bool busy_ = false;  // the caller's own: a block was handed over and not waited for
  bool quit_ = false;
  bool ok_ = true;
  int error_ = 0;
};

}  // namespace

std::unique_ptr<BlockWriter> StartBlockWriter() {
  auto writer = std::make_unique<Win32BlockWriter>();
  if (!writer->Launch()) return nullptr;
  return writer;
}

}  // namespace ohm
