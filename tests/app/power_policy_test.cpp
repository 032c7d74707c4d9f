/*
 * Plays timed power events into PowerPolicy and compares the actions it asks for with a few short
 * words. OnEvent decides from the event, the options and what earlier events left behind, such as
 * whether the page is shown, whether the machine has slept and how old the last read is. AfterRead
 * takes the battery records themselves and says whether a low-battery row is due. Time is passed
 * in as a number and actions come back as data, so the tests need no window, timer or real
 * battery.
 */
#include "app/power_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battery/log_list.h"

namespace ohm {
namespace {

using K = PowerEventKind;

// The actions in a few words, in the order the window carries them out.
std::string Words(const PowerActions& a) {
  // An action that is not asked for adds no word, so an empty string means that the event changes
  // nothing. The checks below fix the word order which the expected strings must follow.
  std::string text;
  auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
  if (a.NoteResume) add("note");
  // The number is the kind of the logged event: in these tests 1 is the timed line, 2 a suspend, 3
  // a resume, 4 a critical resume and 5 a low battery. Zero means no line.
  if (a.LogEvent) add("log" + std::to_string(a.LogEvent));
  if (a.Read == BatteryRead::kQuiet) add("quiet");
  if (a.Read == BatteryRead::kPage) add("page");
  if (a.RowsFromLastRead) add("rows");
  if (a.InfoTimer != TimerChange::kKeep) add(a.InfoTimer == TimerChange::kStart ? "info+" : "info-");
  if (a.LogTimer != TimerChange::kKeep) add(a.LogTimer == TimerChange::kStart ? "logtimer+" : "logtimer-");
  if (a.MarkLowBatteryTold) add("told");
  if (a.ReadPlanLevel) add("plan");
  if (a.WriteMetrics) add("metrics");
  return text;
}

// One event and the words expected for it. AtMs is a 32-bit millisecond count, which may wrap to 0
// within a scenario.
struct Step {
  K Kind;
  std::uint32_t Value;
  std::uint32_t AtMs;
  const char* Actions;
};

struct Scenario {
  const char* Name;
  std::vector<Step> Steps;
};

// One policy runs through the whole scenario, so each expectation rests on the steps before it,
// and a step added in the middle can change the later ones. The trace names the scenario and the
// step that failed.
void Play(const Scenario& scenario, const AppOptions& options) {
  SCOPED_TRACE(scenario.Name);
  PowerPolicy policy;
  for (std::size_t i = 0; i < scenario.Steps.size(); ++i) {
    const Step& step = scenario.Steps[i];
    EXPECT_EQ(Words(policy.OnEvent({step.Kind, step.Value}, options, step.AtMs)), step.Actions) << "step " << i;
  }
}

TEST(PowerPolicyTest, ShownTheTimersReadHiddenOnlyTheLogAndAnnouncedChangesDo) {
  // A read counts as fresh for less than 1000 ms. A quiet read at 61000 still serves the page
  // shown at 61999, which takes its rows, but a showing 1000 ms after a read reads again. The age
  // is an unsigned difference, so it survives the wrap: from 0xFFFFFF00 to 0x100 is 0x200, or 512
  // ms, and still fresh, while 0x400 gives 1280 ms and a new read. Stopping is asked for once:
  // hiding a minimised window gives no second "info-".
  const Scenario scenarios[] = {
      {"shown",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},  // the start-up read is fresh
        {K::kInfoTick, 0, 10000, "page"},
        {K::kLogTick, 0, 60000, "log1"},
        {K::kStatusChange, 0, 61000, "page"}}},
      {"hidden to the tray",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kHidden, 0, 5000, "info-"},
        {K::kInfoTick, 0, 10000, ""},  // one already on its way
        {K::kLogTick, 0, 60000, "log1"},
        {K::kStatusChange, 0, 61000, "quiet"},
        {K::kShown, 0, 62000, "page info+"},
        {K::kShown, 0, 63000, ""}}},
      {"shown within a second of a quiet read",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kStatusChange, 0, 61000, "quiet"},
        {K::kShown, 0, 61999, "rows info+"},
        {K::kHidden, 0, 62000, "info-"},
        {K::kShown, 0, 62000, "page info+"}}},
      {"started hidden",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kLogTick, 0, 60000, "log1"},
        {K::kShown, 0, 3600000, "page info+"}}},
      {"minimised",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kMinimized, 0, 2000, "info-"},
        {K::kInfoTick, 0, 10000, ""},
        {K::kHidden, 0, 11000, ""},
        {K::kShown, 0, 12000, ""},  // still minimised
        {K::kRestored, 0, 13000, "page info+"},
        {K::kRestored, 0, 14000, ""}}},  // resized, not restored
      {"hidden and shown within a second of a read",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kInfoTick, 0, 10000, "page"},
        {K::kHidden, 0, 10400, "info-"},
        {K::kShown, 0, 10999, "info+"},
        {K::kHidden, 0, 11000, "info-"},
        {K::kShown, 0, 11000, "page info+"}}},
      {"the tick count wraps",
       {{K::kStarted, 0, 0xFFFFFF00u, "info- logtimer+"},
        {K::kShown, 0, 0x100, "info+"},
        {K::kHidden, 0, 0x200, "info-"},
        {K::kShown, 0, 0x400, "page info+"}}},
      {"announced values: the first is the start-up read's, repeats are no change",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kPercentChange, 64, 100, ""},
        {K::kSourceChange, 1, 100, ""},
        {K::kPercentChange, 64, 200, ""},
        {K::kPercentChange, 63, 90000, "quiet"},
        {K::kSourceChange, 1, 90000, ""},
        {K::kSourceChange, 0, 95000, "quiet"},
        {K::kShown, 0, 96000, "page info+"},
        {K::kPercentChange, 64, 97000, "page"},
        {K::kSourceChange, 2, 98000, "page"}}},
  };
  const AppOptions defaults;
  for (const Scenario& scenario : scenarios) Play(scenario, defaults);
}

// The metrics file is fresh from the start, after the options change and on
// every log tick, whether or not the log itself takes lines; a switch without
// a file, or a file switched off, writes nothing.
TEST(PowerPolicyTest, TheMetricsFileFollowsTheLogTimer) {
  // AutoUpdateLog is off to show that the metrics do not depend on it: the log tick still comes,
  // and the file is written with it. A suspend stops the timer and writes no metrics.
  AppOptions options;
  options.WriteMetricsFile = 1;
  options.MetricsFilename = u"m.prom";
  options.AutoUpdateLog = 0;
  Play({"metrics on",
        {{K::kStarted, 0, 0, "info- logtimer+ metrics"},
         {K::kLogTick, 0, 60000, "log1 metrics"},
         {K::kInfoTick, 0, 70000, ""},
         {K::kIntervalsSet, 0, 80000, "info- logtimer+ metrics"},
         {K::kSuspend, 0, 90000, "log2 info- logtimer-"}}},
       options);
  // The switch stays on here and the name is empty; the last case turns this round. Either one
  // alone must be enough to keep the word "metrics" away.
  options.MetricsFilename.clear();
  Play({"no file", {{K::kStarted, 0, 0, "info- logtimer+"}, {K::kLogTick, 0, 60000, "log1"}}}, options);
  options.MetricsFilename = u"m.prom";
  options.WriteMetricsFile = 0;
  Play({"off", {{K::kStarted, 0, 0, "info- logtimer+"}, {K::kLogTick, 0, 60000, "log1"}}}, options);
}

TEST(PowerPolicyTest, APageThatDoesNotRefreshItselfIsReadOnShowingOnlyForWhatItMissed) {
  const Scenario scenarios[] = {
      {"no power change while hidden",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kHidden, 0, 20000, "info-"},
        {K::kShown, 0, 90000, "info+"}}},
      {"plugged in while hidden",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kStatusChange, 0, 50000, "quiet"},
        {K::kShown, 0, 90000, "rows info+"},
        {K::kHidden, 0, 95000, "info-"},
        {K::kShown, 0, 99000, "info+"}}},
  };
  // Without self-refresh the age of the page does not matter: shown again after 70 seconds it is
  // not read. A power change while hidden leaves a quiet read behind, whose rows are taken at the
  // next showing even 40 seconds later, and only once, so the showing at 99000 adds none.
  AppOptions manual;
  manual.AutoRefreshBatInfo = 0;
  for (const Scenario& scenario : scenarios) Play(scenario, manual);
  // A refresh time of 0 must act just like the switch being off, so the same scenarios run again.
  AppOptions no_timer;
  no_timer.BatInfoRefreshTime = 0;
  for (const Scenario& scenario : scenarios) Play(scenario, no_timer);
}

TEST(PowerPolicyTest, OneWakeIsOneLoggedResumeAndEveryResumeRereadsAndRestartsTheTimers) {
  // The first sign of waking after a suspend logs the resume; a second one for the same wake
  // rereads and restarts the timers but adds no row. The next suspend makes a row possible again.
  // A display change counts as waking only if a suspend came before it and the display is not off:
  // value 2 at 9000 does, value 0 at 3000 does not, and the change to 1 at 2000 had no suspend
  // before it.
  const Scenario shown[] = {
      {"woken by the user",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kSuspend, 0, 1000, "log2 info- logtimer-"},
        {K::kResumeAutomatic, 0, 2000, "note log3 page info+ logtimer+"},
        {K::kResumeSuspend, 0, 2500, "note page info+ logtimer+"},
        {K::kSuspend, 0, 9000, "log2 info- logtimer-"},
        {K::kResumeSuspend, 0, 9500, "note log3 page info+ logtimer+"}}},
      {"critical",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kSuspend, 0, 1000, "log2 info- logtimer-"},
        {K::kResumeCritical, 0, 2000, "note log4 page info+ logtimer+"},
        {K::kResumeAutomatic, 0, 2500, "note page info+ logtimer+"}}},
      {"hidden: the page waits, the timed log goes on",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kSuspend, 0, 1000, "log2 info- logtimer-"},
        {K::kResumeAutomatic, 0, 2000, "note log3 quiet info- logtimer+"}}},
      {"Modern Standby: the display comes back before the resume",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kDisplayChange, 1, 20, ""},  // on registering
        {K::kDisplayChange, 0, 1000, ""},
        {K::kDisplayChange, 1, 2000, ""},  // the display alone, no sleep
        {K::kSuspend, 0, 3000, "log2 info- logtimer-"},
        {K::kDisplayChange, 0, 3000, ""},
        {K::kDisplayChange, 2, 9000, "note log3 page info+ logtimer+"},
        {K::kResumeAutomatic, 0, 12000, "note page info+ logtimer+"},
        {K::kDisplayChange, 1, 13000, ""}}},
  };
  const AppOptions defaults;
  for (const Scenario& scenario : shown) Play(scenario, defaults);

  // The gates hold back the rows and, for a suspend, the stopping of the timers.
  AppOptions quiet;
  // With the suspend gate closed the timers keep running, yet a resume must still ask for them to
  // start, and for a new read, since the gates for resumes hold back no more than the row.
  quiet.LogSuspend = 0;
  quiet.LogResume = 0;
  quiet.LogResumeCritical = 0;
  Play({"no power event logged",
       {{K::kStarted, 0, 0, "info- logtimer+"},
        {K::kShown, 0, 10, "info+"},
        {K::kSuspend, 0, 1000, ""},
        {K::kResumeAutomatic, 0, 2000, "note page info+ logtimer+"},
        {K::kSuspend, 0, 3000, ""},
        {K::kResumeCritical, 0, 4000, "note page info+ logtimer+"}}},
      quiet);
}

TEST(PowerPolicyTest, LowBatteryAtThePlansLevelAndTheSystemsOwnReport) {
  BatteryRecord battery;
  battery.FullChargedCapacity = 50000;
  battery.PowerState = BATTERY_DISCHARGING;
  AppOptions options;
  PowerPolicy policy;
  // The plan's level is a percentage of the full charge: 20 % of 50000 is 10000, so 10500 is quiet
  // and 9900 is reported once.
  policy.SetPlanLevel(20);  // 10,000 mWh
  battery.Capacity = 10500;
  EXPECT_EQ(policy.AfterRead({&battery, 1}, options), 0);
  battery.Capacity = 9900;  // above a tenth of the full charge, below the plan's level
  EXPECT_EQ(policy.AfterRead({&battery, 1}, options), kLogLowBattery);
  EXPECT_EQ(policy.AfterRead({&battery, 1}, options), 0);

  // Until a plan level is set, the watch's own tenth applies: 9900 is above 5000 and stays quiet,
  // and 5000 itself is reported.
  PowerPolicy unknown_plan;
  EXPECT_EQ(unknown_plan.AfterRead({&battery, 1}, options), 0);
  battery.Capacity = 5000;
  EXPECT_EQ(unknown_plan.AfterRead({&battery, 1}, options), kLogLowBattery);

  // Told by the system: the broadcast's row, and no second one from the watch.
  PowerPolicy told;
  told.SetPlanLevel(20);
  battery.Capacity = 9000;
  EXPECT_EQ(Words(told.OnEvent({K::kLowBatteryBroadcast}, options, 0)), "log5 told");
  // OnEvent has no battery records, so it can only ask for the marking; the caller does it with
  // the records it holds. Without this call, 9000 against a level of 10000 would give a second
  // row.
  told.MarkLowBatteryTold({&battery, 1});
  EXPECT_EQ(told.AfterRead({&battery, 1}, options), 0);

  options.LogLowBattery = 0;
  // The gate holds back the row but not the marking.
  EXPECT_EQ(Words(told.OnEvent({K::kLowBatteryBroadcast}, options, 0)), "told");
  PowerPolicy ungated;
  ungated.SetPlanLevel(20);
  // 9000 is below the level of 10000, so it is the closed gate that makes this 0.
  EXPECT_EQ(ungated.AfterRead({&battery, 1}, options), 0);
  EXPECT_EQ(Words(ungated.OnEvent({K::kPlanChange}, options, 0)), "plan");
}

// Reads of the batteries in an hour of steady state, by the policy's own
// actions: a page read and a logged event each read once.
int ReadsPerHour(bool shown, const AppOptions& options) {
  // The start and the showing are not counted, which leaves the steady state. Both intervals are
  // used as divisors below, so the options passed in must not have a 0 there.
  PowerPolicy policy;
  int reads = 0;
  // One event that asks for a page read and also logs counts as two reads.
  auto count = [&reads](const PowerActions& a) { reads += (a.Read != BatteryRead::kNone) + (a.LogEvent != 0); };
  policy.OnEvent({K::kStarted}, options, 0);
  if (shown) policy.OnEvent({K::kShown}, options, 0);
  for (std::uint32_t second = 1; second <= 3600; ++second) {
    const std::uint32_t now = second * 1000;
    // Ticks are sent even when hidden, where the policy itself has to turn them into nothing.
    if (second % options.BatInfoRefreshTime == 0) count(policy.OnEvent({K::kInfoTick}, options, now));
    if (second % options.LogInfoTime == 0) count(policy.OnEvent({K::kLogTick}, options, now));
  }
  return reads;
}

TEST(PowerPolicyTest, HiddenWithDefaultSettingsReadsOncePerLogInterval) {
  const AppOptions defaults;
  // Over 3600 seconds a 10-second page refresh gives 360 reads and a 60-second log interval gives
  // 60; hidden, the log's reads alone remain.
  EXPECT_EQ(ReadsPerHour(true, defaults), 360 + 60);
  EXPECT_EQ(ReadsPerHour(false, defaults), 60);
}

}  // namespace
}  // namespace ohm
