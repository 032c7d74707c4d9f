#include "app/metrics_file.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

constexpr const char16_t* kProm = u"/srv/textfile/ohmbrook.prom";

// The window's metrics file: a failure names the file and the system's words
// once, the next write that gets through clears it, and the file then holds
// the exposition text.
TEST(MetricsFileTest, AFailureIsSaidOnceAndClearedByTheNextWrite) {
  FakePlatform platform;
  platform.files.error_messages[13] = u"Access is denied.\r\n";
  platform.files.FailReplace(kProm, 13);
  MetricsFile metrics;
  metrics.Write(kProm, 60);
  EXPECT_EQ(metrics.Problem().Sentence(),
            Text(u"The metrics file /srv/textfile/ohmbrook.prom cannot be written: Access is denied."));
  const std::uint32_t started = metrics.Problem().Generation();
  metrics.Write(kProm, 60);
  EXPECT_EQ(metrics.Problem().Generation(), started);

  platform.files.ClearFailures();
  metrics.Write(kProm, 60);
  EXPECT_TRUE(metrics.Problem().Sentence().empty());
  EXPECT_EQ(metrics.Problem().Generation(), started + 1);
  // The log timer's interval goes with it, for the alert on a file gone stale.
  EXPECT_NE(platform.files.Contents(kProm).find("\nohmbrook_update_interval_seconds 60\n"), std::string::npos);
}

}  // namespace
}  // namespace ohm
