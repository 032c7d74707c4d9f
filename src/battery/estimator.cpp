#include "battery/estimator.h"

#include <cmath>
#include <cstdlib>

namespace ohm {

namespace {

constexpr double kMsPerHour = 3600000.0;

bool IsRelativeRecord(const BatteryRecord& record) { return (record.Capabilities & BATTERY_CAPACITY_RELATIVE) != 0; }

bool HasDriverRate(const BatteryRecord& record) {
  return record.Rate != kUnknownRate && record.Rate != 0 && !IsRelativeRecord(record);
}

double DriverMilliwatts(const BatteryRecord& record) {
  return HasDriverRate(record) ? std::fabs(static_cast<double>(record.Rate)) : 0.0;
}

bool PlausibleMilliwatts(double milliwatts) {
  return milliwatts >= kMinPlausibleMilliwatts && milliwatts <= kMaxPlausibleMilliwatts;
}

// Charge units serve when the source gives them, unless its rate is a power
// with no current beside it.
bool UsesChargeUnits(const BatteryRecord& record) {
  return record.HasChargeUnits && record.ChargeFullMicroAh > 0 && (record.CurrentMicroA > 0 || !HasDriverRate(record));
}

// 1 charging, -1 discharging, 0 neither.
int DirectionOf(const BatteryRecord& record) {
  if (record.PowerState & BATTERY_CHARGING) return 1;
  if (record.PowerState & BATTERY_DISCHARGING) return -1;
  return 0;
}

constexpr std::uint32_t kStateBits = BATTERY_POWER_ON_LINE | BATTERY_CHARGING | BATTERY_DISCHARGING;

// The amounts of one battery, or of several summed, in one unit: µAh against
// µA, or mWh (relative units) against mW (relative units per hour).
struct Amounts {
  double Now = 0;
  double Full = 0;
  double Target = 0;      // full, or the charge limit's share of it
  double SignedRate = 0;  // per hour, positive while charging; 0 = none
  double Milliwatts = -1; // the rate's magnitude as power; negative when unknown
  bool Known = false;     // the amounts could be read
  bool Held = false;
};

double TargetOf(const BatteryRecord& record, double full) {
  const std::uint8_t limit = record.ChargeLimitPercent;
  return limit > 0 && limit < 100 ? full * limit / 100.0 : full;
}

// The amounts of a record without a rate.
Amounts AmountsOf(const BatteryRecord& record, bool charge_units) {
  Amounts amounts;
  amounts.Held = IsHeld(record);
  if (charge_units) {
    amounts.Now = record.ChargeNowMicroAh;
    amounts.Full = record.ChargeFullMicroAh;
  } else {
    if (record.Capacity == BATTERY_UNKNOWN_CAPACITY || record.FullChargedCapacity == 0) return amounts;
    amounts.Now = record.Capacity;
    amounts.Full = record.FullChargedCapacity;
  }
  if (amounts.Now > amounts.Full) amounts.Now = amounts.Full;
  amounts.Target = TargetOf(record, amounts.Full);
  amounts.Known = amounts.Full > 0;
  return amounts;
}

// A rate magnitude in the record's units as power: only a voltage turns a
// current into one, and relative units have none.
double MilliwattsOf(const BatteryRecord& record, bool charge_units, double rate) {
  if (IsRelativeRecord(record)) return -1;
  if (!charge_units) return rate;
  if (record.Voltage == 0 || record.Voltage == BATTERY_UNKNOWN_VOLTAGE) return -1;
  return rate * record.Voltage / 1e6;
}

// The driver's rate magnitude in the record's units, 0 when it has none.
double DriverRate(const BatteryRecord& record, bool charge_units) {
  if (!HasDriverRate(record)) return 0;
  return charge_units ? static_cast<double>(record.CurrentMicroA) : DriverMilliwatts(record);
}

// The same when it is plausible, else 0.
double PlausibleDriverRate(const BatteryRecord& record, bool charge_units) {
  return PlausibleMilliwatts(DriverMilliwatts(record)) ? DriverRate(record, charge_units) : 0;
}

std::uint32_t SecondsUpTo(double hours, std::uint32_t limit) {
  const double rounded = std::floor(hours * 3600.0 + 0.5);
  if (!(rounded > 0) || rounded > limit) return 0;
  return static_cast<std::uint32_t>(rounded);
}

Estimate FromAmounts(const Amounts& amounts, EstimateBasis basis) {
  Estimate estimate;
  if (!amounts.Known) {
    estimate.Held = amounts.Held;
    return estimate;
  }
  const double rate = std::fabs(amounts.SignedRate);
  if (amounts.Held || rate == 0 || (amounts.Milliwatts >= 0 && !PlausibleMilliwatts(amounts.Milliwatts))) {
    estimate.Held = amounts.Held;
    return estimate;
  }
  if (amounts.SignedRate < 0) {
    estimate.TimeToEmptySeconds = SecondsUpTo(amounts.Now / rate, kMaxTimeToEmptySeconds);
    estimate.FullDischargeSeconds = SecondsUpTo(amounts.Full / rate, kMaxTimeToEmptySeconds);
  } else {
    const double missing = amounts.Target - amounts.Now;
    if (missing > 0) estimate.TimeToFullSeconds = SecondsUpTo(missing / rate, kMaxTimeToFullSeconds);
    estimate.FullChargeSeconds = SecondsUpTo(amounts.Target / rate, kMaxTimeToFullSeconds);
  }
  const bool any = estimate.TimeToEmptySeconds || estimate.TimeToFullSeconds;
  estimate.Basis = any ? basis : EstimateBasis::kNone;
  return estimate;
}

// Sums batteries into one: energies (or charges) and signed rates. Charge
// units serve only when every battery has them; relative batteries have no
// energy to add, so a set with one has no summed time.
class Summer {
 public:
  explicit Summer(bool charge_units) : charge_units_(charge_units) {}

  void Add(const BatteryRecord& record, double rate_in_own_units, bool own_charge_units, EstimateBasis basis) {
    ++count_;
    if (IsRelativeRecord(record)) relative_ = true;
    held_ += IsHeld(record) ? 1 : 0;
    if (DirectionOf(record) != 0) moving_ = true;
    const Amounts amounts = AmountsOf(record, charge_units_);
    if (!amounts.Known) {
      unknown_ = true;
      return;
    }
    sum_.Now += amounts.Now;
    sum_.Full += amounts.Full;
    sum_.Target += amounts.Target;
    double rate = rate_in_own_units;
    if (own_charge_units && !charge_units_) rate = std::fmax(0.0, MilliwattsOf(record, true, rate));
    const int direction = DirectionOf(record);
    if (rate <= 0 || direction == 0) return;
    sum_.SignedRate += direction * rate;
    const double milliwatts = MilliwattsOf(record, charge_units_, rate);
    if (milliwatts >= 0) {
      milliwatts_ += direction * milliwatts;
    } else {
      power_unknown_ = true;
    }
    if (basis == EstimateBasis::kCapacityChange || weakest_ == EstimateBasis::kNone) {
      weakest_ = basis;
    } else if (basis == EstimateBasis::kDriverRate && weakest_ == EstimateBasis::kSmoothedRate) {
      weakest_ = basis;
    }
  }

  Estimate Result() const {
    Estimate none;
    none.Held = count_ > 0 && !moving_ && held_ > 0;
    if (count_ == 0 || relative_ || unknown_ || none.Held) return none;
    Amounts sum = sum_;
    sum.Known = true;
    sum.Milliwatts = power_unknown_ ? -1 : std::fabs(milliwatts_);
    return FromAmounts(sum, weakest_);
  }

 private:
  bool charge_units_;
  std::size_t count_ = 0;
  std::size_t held_ = 0;
  bool moving_ = false;
  bool relative_ = false;
  bool unknown_ = false;
  bool power_unknown_ = false;
  Amounts sum_;
  double milliwatts_ = 0;
  EstimateBasis weakest_ = EstimateBasis::kNone;
};

}  // namespace

bool IsHeld(const BatteryRecord& record) {
  if (!(record.PowerState & BATTERY_POWER_ON_LINE) || DirectionOf(record) != 0) return false;
  if (record.HasReportedPercent) return record.ReportedPercent < 100;
  return record.Capacity != BATTERY_UNKNOWN_CAPACITY && record.FullChargedCapacity != 0 &&
         record.Capacity < record.FullChargedCapacity;
}

Estimate EstimateFirstRead(const BatteryRecord& record) {
  const bool charge_units = UsesChargeUnits(record);
  Amounts amounts = AmountsOf(record, charge_units);
  amounts.SignedRate = DirectionOf(record) * PlausibleDriverRate(record, charge_units);
  amounts.Milliwatts = DriverMilliwatts(record);
  return FromAmounts(amounts, EstimateBasis::kDriverRate);
}

Estimate EstimateFirstRead(const BatteryRecord* records, std::size_t count) {
  bool charge_units = count > 0;
  for (std::size_t i = 0; i < count; ++i) charge_units = charge_units && UsesChargeUnits(records[i]);
  Summer summer(charge_units);
  for (std::size_t i = 0; i < count; ++i) {
    const bool own = UsesChargeUnits(records[i]);
    summer.Add(records[i], PlausibleDriverRate(records[i], own), own, EstimateBasis::kDriverRate);
  }
  return summer.Result();
}

namespace {

using Track = SmoothedEstimator::Track;

void RestartAverage(Track& track) {
  track.WeightedSum = 0;
  track.Weight = 0;
  track.DataMs = 0;
}

void Restart(Track& track, const BatteryRecord& record, std::uint64_t now_ms) {
  track.ChargeUnits = UsesChargeUnits(record);
  track.FirstRate = PlausibleDriverRate(record, track.ChargeUnits);
  track.LastRate = DriverMilliwatts(record) <= kMaxPlausibleMilliwatts ? DriverRate(record, track.ChargeUnits) : 0;
  RestartAverage(track);
  track.FromCapacity = false;
  track.HasAnchor = false;
  const Amounts amounts = AmountsOf(record, track.ChargeUnits);
  if (amounts.Known) {
    track.HasAnchor = true;
    track.AnchorAmount = amounts.Now;
    track.AnchorMs = now_ms;
  }
}

// One reading that held for `span_ms` enters the exponential average; older
// ones lose half their weight per half-life of real time.
void AddReading(Track& track, double rate, std::uint64_t span_ms) {
  const double decay = std::exp2(-static_cast<double>(span_ms) / static_cast<double>(kRateHalfLifeMs));
  track.WeightedSum = track.WeightedSum * decay + rate * static_cast<double>(span_ms);
  track.Weight = track.Weight * decay + static_cast<double>(span_ms);
  track.DataMs += span_ms;
}

// Without a driver rate: the change since the anchor, once the amount has
// moved the way the battery goes.
void AddCapacityChange(Track& track, const BatteryRecord& record, std::uint64_t now_ms) {
  const Amounts amounts = AmountsOf(record, track.ChargeUnits);
  if (!amounts.Known) return;
  if (!track.HasAnchor) {
    track.HasAnchor = true;
    track.AnchorAmount = amounts.Now;
    track.AnchorMs = now_ms;
    return;
  }
  const double change = amounts.Now - track.AnchorAmount;
  if (change == 0 || now_ms <= track.AnchorMs) return;
  const int direction = DirectionOf(record);
  if (direction == 0 || (change > 0) != (direction > 0)) {
    track.AnchorAmount = amounts.Now;
    track.AnchorMs = now_ms;
    return;
  }
  if (!track.FromCapacity) {
    RestartAverage(track);
    track.FromCapacity = true;
  }
  const std::uint64_t span = now_ms - track.AnchorMs;
  AddReading(track, std::fabs(change) / (static_cast<double>(span) / kMsPerHour), span);
  track.AnchorAmount = amounts.Now;
  track.AnchorMs = now_ms;
}

// The rate that a track's estimate rests on, in its own units, and its basis.
double TrackRate(const Track& track, EstimateBasis& basis) {
  basis = EstimateBasis::kNone;
  if (track.FromCapacity) {
    if (track.Weight <= 0) return 0;
    basis = EstimateBasis::kCapacityChange;
    return track.WeightedSum / track.Weight;
  }
  if (track.DataMs >= kSmoothingWarmUpMs && track.Weight > 0) {
    basis = EstimateBasis::kSmoothedRate;
    return track.WeightedSum / track.Weight;
  }
  basis = EstimateBasis::kDriverRate;
  if (track.FirstRate > 0) return track.FirstRate;
  return track.Weight > 0 ? track.WeightedSum / track.Weight : 0;
}

}  // namespace

void SmoothedEstimator::Update(const BatteryRecord* records, std::size_t count, std::uint64_t monotonic_ms,
                               bool resumed) {
  const std::size_t known = tracks_.size() < count ? tracks_.size() : count;
  tracks_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    Track& track = tracks_[i];
    const BatteryRecord& record = records[i];
    const bool restart = resumed || i >= known || monotonic_ms < track.LastMs ||
                         (record.PowerState & kStateBits) != (track.Last.PowerState & kStateBits) ||
                         track.ChargeUnits != UsesChargeUnits(record);
    if (restart) {
      Restart(track, record, monotonic_ms);
    } else {
      // A trickle enters the average and pulls it down to nothing; a rate
      // beyond any battery's is a glitch and stays out.
      const double driver = DriverRate(record, track.ChargeUnits);
      if (driver > 0) {
        if (track.FromCapacity) {
          RestartAverage(track);
          track.FromCapacity = false;
        }
        if (DriverMilliwatts(record) <= kMaxPlausibleMilliwatts) {
          // The rate between two reads is taken to move evenly from one to the other.
          const double mean = track.LastRate > 0 ? (track.LastRate + driver) / 2 : driver;
          AddReading(track, mean, monotonic_ms - track.LastMs);
          track.LastRate = driver;
        }
      } else if (!HasDriverRate(record)) {
        AddCapacityChange(track, record, monotonic_ms);
      }
    }
    track.Last = record;
    track.LastMs = monotonic_ms;
  }
}

Estimate SmoothedEstimator::ForBattery(std::size_t index) const {
  if (index >= tracks_.size()) return Estimate();
  const Track& track = tracks_[index];
  EstimateBasis basis;
  const double rate = TrackRate(track, basis);
  Amounts amounts = AmountsOf(track.Last, track.ChargeUnits);
  amounts.SignedRate = DirectionOf(track.Last) * rate;
  amounts.Milliwatts = MilliwattsOf(track.Last, track.ChargeUnits, rate);
  return FromAmounts(amounts, basis);
}

Estimate SmoothedEstimator::ForAll() const {
  bool charge_units = !tracks_.empty();
  for (const Track& track : tracks_) charge_units = charge_units && track.ChargeUnits;
  Summer summer(charge_units);
  for (const Track& track : tracks_) {
    EstimateBasis basis;
    const double rate = TrackRate(track, basis);
    summer.Add(track.Last, rate, track.ChargeUnits, basis);
  }
  return summer.Result();
}

}  // namespace ohm
