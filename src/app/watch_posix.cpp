#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "app/alert_watch.h"
#include "app/battery_summary.h"
#include "app/json_export.h"
#include "app/resume_detector_posix.h"
#include "app/smoothed_snapshots_posix.h"
#include "app/stop_signals_posix.h"
#include "app/tool_loops_posix.h"
#include "app/watch_layout.h"
#include "battery/unix_text.h"
#include "lang/load_text.h"
#include "battery/battery_json.h"
#include "battery/estimator.h"
#include "platform/number_format.h"
#include "platform/platform.h"

namespace ohm {

namespace {

// Lines wider than the terminal are cut, not wrapped: a wrap would push the
// page's top off the screen.
constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";
constexpr char kLeaveScreen[] = "\x1b[?7h\x1b[?25h\x1b[?1049l";
// A resize redraws at once rather than at the next refresh.
constexpr std::int64_t kResizeCheckMs = 100;

constexpr std::uint32_t kHiddenLinesMark = 1640;  // "... %d more lines"

volatile std::sig_atomic_t g_resized = 0;
void OnResize(int) { g_resized = 1; }

winsize TerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
  return size;
}

// Waits the refresh interval in short steps; returns the key, or -1 after
// the interval, a stop or a resize.
int WaitForRefresh(std::int64_t milliseconds, int key_descriptor) {
  const std::int64_t deadline = MonotonicMilliseconds() + milliseconds;
  for (std::int64_t left = milliseconds; left > 0 && !StopRequested(); left = deadline - MonotonicMilliseconds()) {
    const int key = WaitForKeyOrStop(left < kResizeCheckMs ? left : kResizeCheckMs, key_descriptor);
    if (key >= 0) return key;
    if (g_resized) return -1;
  }
  return -1;
}
constexpr char kClearScreen[] = "\x1b[H\x1b[2J";

// Keys without echo and without waiting for a line end; Ctrl+C still signals.
class RawKeys {
 public:
  RawKeys() {
    active_ = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (!active_) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ~RawKeys() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;
  int Descriptor() const { return active_ ? STDIN_FILENO : -1; }

 private:
  termios saved_{};
  bool active_ = false;
};


int WatchLines(int seconds) {
  MachineSnapshot snapshot;
  SmoothedSnapshots reads;
  while (!StopRequested()) {
    reads.Read(snapshot);
    if (!WriteStandardOutput(MachineJson(snapshot, JsonWriter::Layout::kOneLine))) return 1;
    WaitForKeyOrStop(std::int64_t{seconds} * 1000, -1);
  }
  return 0;
}

// The alert that fired last, with the time of its read: the same conditions
// as --notify.
class AlertLine {
 public:
  explicit AlertLine(const AlertLevels& levels) : levels_(levels) {}
  void Update(const MachineSnapshot& snapshot, TextView time) {
    fired_.clear();
    watch_.Update(snapshot, levels_, fired_);
    if (fired_.empty()) return;
    const Alert& alert = fired_.back();
    // One line without ": ", which the fitted page keeps first.
    line_ = AlertSummary(alert);
    const Text body = AlertBody(alert);
    if (!body.empty()) line_ += u", " + body;
    if (!time.empty()) line_ += u" (" + Text(time) + u")";
  }
  const Text& Line() const { return line_; }

 private:
  AlertLevels levels_;
  AlertWatch watch_;
  std::vector<Alert> fired_;
  Text line_;
};

// The levels of a Linux machine, as --notify's.
constexpr int kLinuxLowPercent = 10;
constexpr int kLinuxCriticalPercent = 5;

int WatchScreen(int seconds, const AlertLevels& levels) {
  const bool colour = WantsColour(true, std::getenv("NO_COLOR"), std::getenv("TERM"));
  RawKeys keys;
  struct sigaction resize{};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
  if (!WriteStandardOutput(kEnterScreen)) return 1;
  MachineSnapshot snapshot;
  SmoothedSnapshots reads;
  AlertLine alerts(levels);
  int exit_code = 0;
  bool read_again = true;
  std::string text;
  while (!StopRequested()) {
    if (read_again) {
      reads.Read(snapshot);
      FileTime local;
      Text page;
      const Text time = SystemClock().UtcToLocal(snapshot.Time, local) ? FormatFileTime(local, kDateAndTime) : Text();
      alerts.Update(snapshot, time);
      if (!time.empty()) page = time + u"\n";
      if (!alerts.Line().empty()) page += alerts.Line() + u"\n";
      if (!page.empty()) page += u"\n";
      page += MachineSummary(snapshot, colour);
      text = UnixText(ToUtf8(page), false);
    }
    g_resized = 0;
    const winsize size = TerminalSize();
    std::string shown = FitWatchPage(text, size.ws_row, size.ws_col, LoadTextView(kHiddenLinesMark));
    // A line end on the last row would scroll the page up by one.
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    if (!WriteStandardOutput(kClearScreen + shown)) {
      exit_code = 1;
      break;
    }
    const int key = WaitForRefresh(std::int64_t{seconds} * 1000, keys.Descriptor());
    if (key == 'q' || key == 'Q') break;
    read_again = !g_resized;
  }
  WriteStandardOutput(kLeaveScreen);
  return exit_code;
}

}  // namespace

int RunWatch(AppState& state, const ToolOptions& options) {
  state.Log.SetupLogList(nullptr);
  state.Info.SetupInfoList(nullptr);
  ExchangeSettings(state, SettingsStore::Direction::Read);
  InstallStopSignals();
  if (!isatty(STDOUT_FILENO)) return WatchLines(options.WatchSeconds);
  return WatchScreen(options.WatchSeconds, AlertLevelsOf(state.Options, kLinuxLowPercent, kLinuxCriticalPercent));
}

}  // namespace ohm
