// A day of a two-battery machine written by the log page's own writer: the two
// batteries of the two_batteries tree, logged every five minutes from 07:00
// to 21:00 local time, on AC until 09:00 and again from 19:00, the bay pack
// drained first, a suspend from 12:30 to 13:45 and a low-battery event.
#pragma once

#include <string>

#include "platform/fake/fake_platform.h"

namespace ohm {

// The bytes of the log file in the format (2 tab-delimited, 4 comma-delimited),
// with the clock and files of the fakes.
std::string WriteTwoBatteryDayLog(FakePlatform& platform, int format);

}  // namespace ohm
