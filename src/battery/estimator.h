// Time to empty and time to full from a battery's rate: the driver's rate when
// it is plausible, otherwise the capacity change between reads; smoothed over
// real time, aware of the charge limit, and never an absurd value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battery/battery_record.h"

namespace ohm {

enum class EstimateBasis : std::uint8_t { kNone, kDriverRate, kSmoothedRate, kCapacityChange };

struct Estimate {
  std::uint32_t TimeToEmptySeconds{};  // 0 = none
  std::uint32_t TimeToFullSeconds{};   // 0 = none (to the charge limit when one is known)
  EstimateBasis Basis{};               // kNone when both are 0
  bool Held{};                         // on AC, not charging, below 100 %: no time to full
  // What a full battery lasts at this rate, and what charging from empty (to
  // the limit) takes; 0 = none. The information page's two total rows.
  std::uint32_t FullDischargeSeconds{};
  std::uint32_t FullChargeSeconds{};
};

// Rates outside these bounds are a driver's placeholder or noise.
inline constexpr std::uint32_t kMinPlausibleMilliwatts = 100;
inline constexpr std::uint32_t kMaxPlausibleMilliwatts = 300000;
inline constexpr std::uint32_t kMaxTimeToEmptySeconds = 48 * 3600;
inline constexpr std::uint32_t kMaxTimeToFullSeconds = 20 * 3600;
// The exponential average halves the weight of a reading every this long.
inline constexpr std::uint64_t kRateHalfLifeMs = 120000;
// Until the average holds this much time, the first read's rate stands.
inline constexpr std::uint64_t kSmoothingWarmUpMs = 60000;

// On AC, neither charging nor discharging, below 100 %.
bool IsHeld(const BatteryRecord& record);

// From this read's own rate alone (the one-shot Linux summary and JSON).
Estimate EstimateFirstRead(const BatteryRecord& record);
// Several batteries as one: summed energies (or charges) and summed rates.
Estimate EstimateFirstRead(const BatteryRecord* records, std::size_t count);

// The smoothed estimator over successive reads (info page, --watch, --log).
// Batteries are matched by position, as the battery set matches them.
class SmoothedEstimator {
 public:
  // monotonic_ms: a monotonic clock; resumed: the machine resumed since the last call.
  void Update(const BatteryRecord* records, std::size_t count, std::uint64_t monotonic_ms, bool resumed);
  Estimate ForBattery(std::size_t index) const;
  Estimate ForAll() const;  // summed

  // One battery's running state.
  struct Track {
    BatteryRecord Last;           // the latest read
    std::uint64_t LastMs = 0;
    bool ChargeUnits = false;     // rates in µA against µAh, else mW against mWh
    double FirstRate = 0;         // the first read's plausible driver rate, 0 when none
    double LastRate = 0;          // the latest driver rate, 0 when none
    double WeightedSum = 0;       // the exponential average's numerator ...
    double Weight = 0;            // ... and denominator, in ms
    std::uint64_t DataMs = 0;     // time the average covers
    bool FromCapacity = false;    // the average's readings are capacity changes
    bool HasAnchor = false;       // capacity change is measured from here
    double AnchorAmount = 0;
    std::uint64_t AnchorMs = 0;
  };

 private:
  std::vector<Track> tracks_;
};

}  // namespace ohm
