/*
 * Builds the plain-text battery report and decides whether it may use colour. MachineSummary
 * writes the batteries, the AC supply and the peripherals in that order into one Text, with
 * WriteBattery and WritePeripheral appending their parts. Unknown values travel as empty texts or
 * zeros, and the helpers mostly drop them instead of printing a placeholder. Colour is a flag
 * passed down to Painted, so both forms share one path.
 */
#include "app/battery_summary.h"

#include <algorithm>
#include <array>

#include "app/labelled_block.h"
#include "battery/battery_set.h"
#include "battery/info_format.h"
#include "core/format.h"
#include "lang/load_text.h"
#include "settings/app_options.h"

namespace ohm {

namespace {

constexpr std::uint32_t kNoBattery = 1460;
constexpr std::uint32_t kStateLabel = 1461;
constexpr std::uint32_t kEnergyLabel = 1462;
constexpr std::uint32_t kHealthLabel = 1463;
constexpr std::uint32_t kRateLabel = 1464;
constexpr std::uint32_t kVoltageLabel = 1465;
constexpr std::uint32_t kCyclesLabel = 1466;
constexpr std::uint32_t kTemperatureLabel = 1467;
constexpr std::uint32_t kTimeLeftLabel = 1468;
constexpr std::uint32_t kTimeToFullLabel = 1469;
constexpr std::uint32_t kCapacitiesFormat = 1470;
constexpr std::uint32_t kFullWord = 1471;
constexpr std::uint32_t kNotChargingWord = 1472;
constexpr std::uint32_t kChargeLabel = 1473;
constexpr std::uint32_t kOnlineWord = 1474;
constexpr std::uint32_t kOfflineWord = 1475;
constexpr std::uint32_t kDevicesTitle = 1476;
constexpr std::uint32_t kDriverRateWords = 1477;
constexpr std::uint32_t kSmoothedRateWords = 1478;
constexpr std::uint32_t kCapacityChangeWords = 1479;
constexpr std::uint32_t kUnknownOnBatteryWords = 1480;
constexpr std::uint32_t kUnknownNotChargingWords = 1481;
constexpr std::uint32_t kAcPowerTitle = 1250;
constexpr std::uint32_t kDischargingWord = 1251;
constexpr std::uint32_t kChargingWord = 1252;

// Terminal escape sequences. Painted ends each painted stretch with kReset, so a colour cannot run
// on into the text after it.
constexpr char16_t kBold[] = u"\x1b[1m";
constexpr char16_t kGreen[] = u"\x1b[32m";
constexpr char16_t kYellow[] = u"\x1b[33m";
constexpr char16_t kRed[] = u"\x1b[31m";
constexpr char16_t kReset[] = u"\x1b[0m";

const char16_t* StateWord(ChargeState state) {
  switch (state) {
    case ChargeState::kCharging: return LoadText(kChargingWord);
    case ChargeState::kDischarging: return LoadText(kDischargingWord);
    case ChargeState::kFull: return LoadText(kFullWord);
    case ChargeState::kNotCharging: return LoadText(kNotChargingWord);
    // An unknown state gives an empty word, which the callers leave out together with its comma.
    default: return u"";
  }
}

// The kernel's state; one the tool derived where the kernel knew none says so.
const char16_t* RecordStateWord(const BatteryRecord& record, double percent) {
  const ChargeState state = RecordChargeState(record, percent);
  // Only the two states that can be inferred have their own wording; any other falls through to
  // the plain word.
  if (record.StatusInferred) {
    if (state == ChargeState::kDischarging) return LoadText(kUnknownOnBatteryWords);
    if (state == ChargeState::kNotCharging) return LoadText(kUnknownNotChargingWords);
  }
  return StateWord(state);
}

// "name, maker, chemistry" of what is known.
Text JoinKnown(std::initializer_list<Text> parts) {
  Text text;
  for (const Text& part : parts) {
    // Skipping empty parts before adding the separator avoids doubled or leading commas: an empty
    // name, a maker and a chemistry give "maker, chemistry".
    if (part.empty()) continue;
    if (!text.empty()) text += u", ";
    text += part;
  }
  return text;
}

Text Painted(TextView text, const char16_t* colour, bool on) {
  if (!on) return Text(text);
  return Text(colour) + Text(text) + kReset;
}

const char16_t* PercentColour(double percent) {
  // 50 is still green and 20 still yellow; 19.9 is red.
  if (percent >= 50.0) return kGreen;
  return percent >= 20.0 ? kYellow : kRed;
}

// A capacity in Wh, or in Ah when the options ask for it: a charge-based
// battery's own µAh, else the energy at the present voltage.
Text Capacity(std::uint32_t milliwatt_hours, std::uint32_t micro_amp_hours, const BatteryRecord& record,
              bool in_amp_hours) {
  // Zero stands for unknown, and the empty result lets the caller choose what to show.
  if (milliwatt_hours == 0) return Text();
  if (in_amp_hours && record.ChargeBased) {
    if (micro_amp_hours == 0) return Text();
    return Decimal(micro_amp_hours / 1e6, 2) + u" Ah";
  }
  // Milliwatt-hours over millivolts give ampere-hours: 48000 mWh at 12000 mV is 4.00 Ah. The
  // caller asks for ampere-hours only when the voltage is known or the battery is charge-based,
  // and the latter has returned above, so this never divides by zero.
  if (in_amp_hours) return Decimal(milliwatt_hours / static_cast<double>(record.Voltage), 2) + u" Ah";
  return Decimal(milliwatt_hours / 1000.0, 1) + u" Wh";
}

// "hh:mm:ss (what it rests on)".
Text TimeWithBasis(std::uint32_t seconds, EstimateBasis basis) {
  Text text = FormatDuration(seconds);
  // A basis without words of its own leaves the brackets out.
  std::uint32_t words = 0;
  if (basis == EstimateBasis::kDriverRate) words = kDriverRateWords;
  if (basis == EstimateBasis::kSmoothedRate) words = kSmoothedRateWords;
  if (basis == EstimateBasis::kCapacityChange) words = kCapacityChangeWords;
  if (words != 0) text += Text(u" (") + LoadText(words) + u")";
  return text;
}

void WriteBattery(Text& out, const Text& id, const BatteryRecord& record, const Estimate& estimate, bool colour) {
  const bool relative = IsRelative(record);
  const double percent = CapacityPercent(record);
  Text title = id;
  Text chemistry = ChemistryName(record.Chemistry);
  while (!chemistry.empty() && chemistry.back() == u' ') chemistry.pop_back();
  // The trailing spaces of the chemistry are cut first, so that they neither show at the end of
  // the title nor make a blank name look known.
  Text known = JoinKnown({DriverText(record.DeviceName), DriverText(record.ManufactureName), chemistry});
  if (!known.empty()) title += u": " + known;
  out += Painted(title, kBold, colour);
  out += u'\n';

  Block block(out);
  Text state = RecordStateWord(record, percent);
  if (percent >= 0.0) {
    if (!state.empty()) state += u", ";
    state += Painted(FormatPercent(percent), PercentColour(percent), colour);
  }
  block.Add(kStateLabel, state);

  // A relative battery's capacities are not in mWh, so energy, health and rate are left out; its
  // percentage, voltage and times still show.
  if (!relative) {
    const bool voltage_known = record.Voltage != 0 && record.Voltage != BATTERY_UNKNOWN_VOLTAGE;
    // Falls back to watt-hours when the option asks for ampere-hours but there is neither a
    // voltage to convert with nor a charge reading.
    const bool amp_hours = ProcessOptions().ShowCapacityInmAh != 0 && (voltage_known || record.ChargeBased);
    // The unknown marker becomes 0, or it would be printed as a huge capacity.
    const std::uint32_t now = record.Capacity == BATTERY_UNKNOWN_CAPACITY ? 0 : record.Capacity;
    Text values[] = {Capacity(now, record.ChargeNowMicroAh, record, amp_hours),
                     Capacity(record.FullChargedCapacity, record.ChargeFullMicroAh, record, amp_hours),
                     Capacity(record.DesignedCapacity, record.ChargeDesignMicroAh, record, amp_hours)};
    // The line appears when at least one of the three values is known, and the others then show as
    // "?", which keeps each value in its place in the format.
    if (!values[0].empty() || !values[1].empty() || !values[2].empty()) {
      for (Text& value : values) {
        if (value.empty()) value = u"?";
      }
      block.Add(amp_hours ? kChargeLabel : kEnergyLabel,
                Format(LoadText(kCapacitiesFormat), values[0], values[1], values[2]));
    }
    // Both capacities must be known, which also rules out a division by zero. 45000 of 50000 mWh
    // gives 90%; a battery that holds more than its design goes above 100. The 100.0 makes the
    // product floating point, so it cannot overflow 32 bits.
    if (record.DesignedCapacity != 0 && record.FullChargedCapacity != 0) {
      block.Add(kHealthLabel, FormatPercent(record.FullChargedCapacity * 100.0 / record.DesignedCapacity));
    }
    if (record.Rate != kUnknownRate) {
      Text rate = Decimal(record.Rate / 1000.0, 1) + u" W";
      // A rate of unknown direction carries no word for one.
      if (record.Rate != 0 && !record.RateDirectionUnknown) {
        rate += u" (";
        // The sign carries the direction: above zero charges, below zero discharges. A rate of 0
        // has no word.
        rate += LoadText(record.Rate > 0 ? kChargingWord : kDischargingWord);
        rate += u')';
      }
      block.Add(kRateLabel, rate);
    }
  }
  if (record.Voltage != BATTERY_UNKNOWN_VOLTAGE && record.Voltage != 0) {
    block.Add(kVoltageLabel, Decimal(record.Voltage / 1000.0, 2) + u" V");
  }
  if (record.CycleCount != 0) block.Add(kCyclesLabel, UnsignedText(record.CycleCount));
  block.Add(kTemperatureLabel, FormatTemperature(record.Temperature));
  // At most one time is shown, and time to empty wins if both are set.
  if (estimate.TimeToEmptySeconds != 0) {
    block.Add(kTimeLeftLabel, TimeWithBasis(estimate.TimeToEmptySeconds, estimate.Basis));
  } else if (estimate.TimeToFullSeconds != 0) {
    block.Add(kTimeToFullLabel, TimeWithBasis(estimate.TimeToFullSeconds, estimate.Basis));
  }
  block.Write();
}

void WritePeripheral(Text& out, const PeripheralBattery& device) {
  Text line = device.Manufacturer;
  if (!line.empty() && !device.Name.empty()) line += u' ';
  line += device.Name;
  // An exact percentage is preferred to the coarse level word.
  Text level = device.Percent >= 0 ? DecimalText(device.Percent) + u"%" : device.Level;
  // Only full or not full is passed on as the level: 100% or the word "Full" gives 100.0, and
  // everything else, an unknown level included, gives 0.0.
  const ChargeState state =
      ChargeStateOf(device.PowerState, device.Percent == 100 || device.Level == u"Full" ? 100.0 : 0.0);
  out += u"  ";
  out += device.Id;
  out += u": ";
  out += JoinKnown({line, level, StateWord(state)});
  out += u'\n';
}

}  // namespace

Text MachineSummary(const MachineSnapshot& snapshot, bool colour) {
  Text out;
  if (snapshot.Batteries.empty()) {
    out += LoadText(kNoBattery);
    out += u'\n';
  }
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) {
    if (i != 0) out += u'\n';
    // Ids and Estimates are indexed alongside Batteries without a check, so the snapshot must hold
    // an entry in each for every battery.
    WriteBattery(out, snapshot.Ids[i], snapshot.Batteries[i], snapshot.Estimates[i], colour);
  }
  if (snapshot.Ac != AcState::kUnknown) {
    // The blank line separates the supply from a battery's block; after the "no battery" line it
    // is left out.
    if (!snapshot.Batteries.empty()) out += u'\n';
    out += LoadText(kAcPowerTitle);
    out += u": ";
    out += LoadText(snapshot.Ac == AcState::kOnline ? kOnlineWord : kOfflineWord);
    out += u'\n';
  }
  if (!snapshot.Peripherals.empty()) {
    out += u'\n';
    out += Painted(LoadText(kDevicesTitle), kBold, colour);
    out += u'\n';
    for (const PeripheralBattery& device : snapshot.Peripherals) WritePeripheral(out, device);
  }
  return out;
}

// Both strings may be null. An empty no_color counts as not set, and a missing term does not stop
// colour; only the exact name "dumb" does.
bool WantsColour(bool is_terminal, const char* no_color, const char* term) {
  if (!is_terminal) return false;
  if (no_color != nullptr && *no_color != '\0') return false;
  return term == nullptr || std::string_view(term) != "dumb";
}

}  // namespace ohm
