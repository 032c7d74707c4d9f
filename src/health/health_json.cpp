/*
 * Writes the histories as indented JSON, one object per battery with its identity, latest figures,
 * samples and forecast. HealthJson opens the document and calls Battery for each history that has
 * samples; the small helpers write a key with its value. What is not known is written as null
 * under its key, so the set of keys stays the same for every battery. Keys and values must
 * alternate in the order the calls are made, since the writer is fed as a stream.
 */
#include "health/health_json.h"

#include <cmath>

#include "core/civil_days.h"
#include "core/json_writer.h"
#include "health/health_history.h"
#include "res/version.h"

namespace ohm {

namespace {

void TextOrNull(JsonWriter& json, const char* key, const Text& text) {
  json.Key(key);
  if (text.empty()) {
    json.Null();
  } else {
    json.String(text);
  }
}

void DateValue(JsonWriter& json, std::int32_t day) {
  char date[10];
  IsoDateInto(day, date);
  // The buffer has no terminator, so its length is passed along.
  json.Ascii(std::string_view(date, sizeof date));
}

void Date(JsonWriter& json, const char* key, std::int32_t day) {
  json.Key(key);
  DateValue(json, day);
}

void Cycles(JsonWriter& json, std::int32_t cycles) {
  json.Key("cycle_count");
  // A negative count marks an unknown one; null keeps it from being read as a figure.
  if (cycles < 0) {
    json.Null();
  } else {
    json.Integer(cycles);
  }
}

// Needs a history with at least one sample, since the first and last are read without a check.
void Battery(JsonWriter& json, const BatteryHistory& history) {
  json.BeginObject();
  TextOrNull(json, "name", history.Battery.Name);
  TextOrNull(json, "manufacturer", history.Battery.Manufacturer);
  TextOrNull(json, "serial", history.Battery.Serial);
  TextOrNull(json, "chemistry", history.Chemistry);
  const HealthSample& first = history.Samples.front();
  // Samples run oldest first, so the last one gives the current capacity, health and cycle count.
  const HealthSample& last = history.Samples.back();
  Date(json, "first_date", first.Day);
  Date(json, "last_date", last.Day);
  json.Key("design_mwh");
  json.Integer(last.DesignMwh);
  json.Key("full_mwh");
  json.Integer(last.FullMwh);
  json.Key("health_percent");
  json.Tenths(HealthTenths(last));
  Cycles(json, last.CycleCount);
  json.Key("samples");
  json.BeginArray();
  for (const HealthSample& s : history.Samples) {
    json.BeginObject();
    Date(json, "date", s.Day);
    json.Key("design_mwh");
    json.Integer(s.DesignMwh);
    json.Key("full_mwh");
    json.Integer(s.FullMwh);
    Cycles(json, s.CycleCount);
    json.EndObject();
  }
  json.EndArray();
  const HealthForecast& f = history.Forecast;
  json.Key("forecast");
  json.BeginObject();
  json.Key("health80_date");
  // Date and wear are tested apart: a flat trend has a measured wear of 0 but no date.
  if (f.HasDate) {
    DateValue(json, f.Health80Day);
  } else {
    json.Null();
  }
  json.Key("wear_percent_per_year");
  if (f.HasWear) {
    // Rounds to the nearest hundredth. floor is needed for a negative wear, where the trend rises:
    // -1.258 becomes -125.3 and then -126, while a plain cast would give -125.
    json.Hundredths(static_cast<std::int64_t>(std::floor(f.WearPercentPerYear * 100 + 0.5)));
  } else {
    json.Null();
  }
  json.Key("reason");
  // The key function returns null when there is no reason to give, as for a forecast with a date.
  if (const char* reason = ForecastReasonKey(f.Reason)) {
    json.Ascii(reason);
  } else {
    json.Null();
  }
  json.EndObject();
  json.EndObject();
}

}  // namespace

// These strings go into the JSON as they stand, so rewording one changes the output for whoever
// reads it.
const char* ForecastReasonKey(ForecastReason reason) {
  switch (reason) {
    case ForecastReason::kNoMeasurableWear: return "no measurable wear";
    case ForecastReason::kNotEnoughHistory: return "not enough history yet";
    default: return nullptr;
  }
}

std::string HealthJson(const std::vector<BatteryHistory>& batteries) {
  JsonWriter json(JsonWriter::Layout::kIndented);
  json.BeginObject();
  json.Key("schema");
  json.Integer(1);
  json.Key("generator");
  // The two literals are joined at compile time, so OHM_VERSION_TEXT has to be a string literal.
  json.Ascii("ohmbrook " OHM_VERSION_TEXT);
  json.Key("batteries");
  json.BeginArray();
  for (const BatteryHistory& history : batteries) {
    // Without this test Battery would take the first and last of an empty vector. With no battery
    // left, the array is written empty.
    if (!history.Samples.empty()) Battery(json, history);
  }
  json.EndArray();
  json.EndObject();
  return json.Finish();
}

}  // namespace ohm
