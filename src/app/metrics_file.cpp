/*
 * Passes the outcome of each metrics write to the problem record, on failure with path, error and
 * message text.
 */
#include "app/metrics_file.h"

#include "app/metrics_export.h"
#include "lang/load_text.h"

namespace ohm {

void MetricsFile::Write(TextView path, std::uint32_t interval_seconds) {
  const SaveResult result = SaveMachineMetrics(path, interval_seconds);
  if (result) {
    problem_.Succeeded();
  } else {
    problem_.Failed(path, result.Error, LoadTextView(1650));
  }
}

}  // namespace ohm
