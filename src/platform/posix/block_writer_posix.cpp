/*
 * Writes blocks to an output file on a second thread while the caller goes on working. Start fills
 * a single slot and sets busy_; Run writes the block and leaves the result in ok_ and error_;
 * Finish waits until busy_ clears and takes that result. With one slot, each Start needs a Finish
 * before the next, and the file and the bytes must stay valid until then.
 */
#include <pthread.h>

#include "platform/block_writer.h"
#include "platform/platform.h"

namespace ohm {

namespace {

class PosixBlockWriter final : public BlockWriter {
 public:
  bool Launch() {
    if (pthread_create(&thread_, nullptr, &PosixBlockWriter::Main, this) != 0) return false;
    launched_ = true;
    return true;
  }

  // Joining before the members go keeps the thread from using a dead object; without a launch
  // there is nothing to join.
  ~PosixBlockWriter() override {
    if (!launched_) return;
    pthread_mutex_lock(&mutex_);
    quit_ = true;  // a write under way is finished first
    pthread_cond_signal(&changed_);
    pthread_mutex_unlock(&mutex_);
    pthread_join(thread_, nullptr);
  }

  void Start(OutputFile& file, const void* bytes, std::size_t count) override {
    pthread_mutex_lock(&mutex_);
    file_ = &file;
    bytes_ = bytes;
    count_ = count;
    busy_ = true;
    pthread_cond_signal(&changed_);
    pthread_mutex_unlock(&mutex_);
  }

  bool Finish(int& error) override {
    pthread_mutex_lock(&mutex_);
    while (busy_) pthread_cond_wait(&changed_, &mutex_);
    const bool ok = ok_;
    error = error_;
    // The result is taken once: a Finish with no Start before it returns true and error 0.
    ok_ = true;
    error_ = 0;
    pthread_mutex_unlock(&mutex_);
    return ok;
  }

 private:
  static void* Main(void* self) {
    static_cast<PosixBlockWriter*>(self)->Run();
    return nullptr;
  }

  void Run() {
    pthread_mutex_lock(&mutex_);
    for (;;) {
      // The flags are tested under the lock before any wait, so a signal sent before this thread
      // first waits is not lost. Testing busy_ ahead of quit_ lets a pending block be written
      // before the thread ends.
      if (busy_) {
        OutputFile* file = file_;
        const void* bytes = bytes_;
        const std::size_t count = count_;
        pthread_mutex_unlock(&mutex_);
        const bool ok = file->Write(bytes, count);
        // The error code belongs to this thread: it is read here or never.
        const int error = ok ? 0 : FileSystem().LastError();
        pthread_mutex_lock(&mutex_);
        ok_ = ok;
        error_ = error;
        busy_ = false;
        pthread_cond_signal(&changed_);
      } else if (quit_) {
        break;
      } else {
        pthread_cond_wait(&changed_, &mutex_);
      }
    }
    pthread_mutex_unlock(&mutex_);
  }

  pthread_t thread_{};
  bool launched_ = false;
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  // Both ends wait on the one condition: one waits for work, the other for
  // its end, never both at once.
  pthread_cond_t changed_ = PTHREAD_COND_INITIALIZER;
  OutputFile* file_ = nullptr;
  const void* bytes_ = nullptr;
  std::size_t count_ = 0;
  bool busy_ = false;
  bool quit_ = false;
  bool ok_ = true;
  int error_ = 0;
};

}  // namespace

std::unique_ptr<BlockWriter> StartBlockWriter() {
  auto writer = std::make_unique<PosixBlockWriter>();
  if (!writer->Launch()) return nullptr;
  return writer;
}

}  // namespace ohm
