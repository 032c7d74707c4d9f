/*
 * Turns stop signals into a flag and offers a wait that ends on time, on a key or on that flag.
 * The handler only sets g_stop; WaitForKeyOrStop checks it on each turn of its loop.
 */
#include "app/stop_signals_posix.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace ohm {

namespace {

// The type that a signal handler may portably write.
volatile sig_atomic_t g_stop = 0;

void OnStopSignal(int) { g_stop = 1; }

std::int64_t Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  // 2 s and 345678901 ns give 2345; the rest is cut off.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return g_stop != 0; }

std::int64_t MonotonicMilliseconds() { return Milliseconds(CLOCK_MONOTONIC); }
std::int64_t WallMilliseconds() { return Milliseconds(CLOCK_REALTIME); }

int WaitForKeyOrStop(std::int64_t milliseconds, int key_descriptor) {
  const std::int64_t deadline = MonotonicMilliseconds() + milliseconds;
  while (!StopRequested()) {
    // Worked out anew each turn, so an interrupted poll does not lengthen the wait.
    const std::int64_t left = deadline - MonotonicMilliseconds();
    if (left <= 0) return -1;
    pollfd watched{key_descriptor, POLLIN, 0};
    // Without a descriptor poll watches nothing and merely sleeps.
    const int ready = poll(&watched, key_descriptor >= 0 ? 1 : 0, static_cast<int>(left));
    if (ready > 0 && (watched.revents & POLLIN)) {
      unsigned char key = 0;
      if (read(key_descriptor, &key, 1) == 1) return key;
      key_descriptor = -1;  // the end of the input
    }
    // A closed or broken key source must not spin: wait out the time without it.
    if (ready > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL))) key_descriptor = -1;
    // An interrupted poll goes round again, where the loop condition sees a stop.
    if (ready < 0 && errno != EINTR) return -1;
  }
  return -1;
}

}  // namespace ohm
