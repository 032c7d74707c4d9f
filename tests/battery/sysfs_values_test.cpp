/*
 * Checks the helpers that turn battery attribute text and numbers in millionths into integers,
 * thousandths, fixed-size text fields and four-byte codes. The tests share no state: most walk a
 * table of inputs and name the failing one. Where a helper fills a buffer, the test puts junk
 * there first, so a position left unwritten shows up.
 */
#include "battery/sysfs_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "core/text.h"

namespace ohm {
namespace {

TEST(BatterySysfsValues, ParsesDecimalIntegersOnly) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const struct {
    std::string_view text;
    bool ok;
    std::int64_t value;
  } cases[] = {
      {"42\n", true, 42},
      {"  -7 \n", true, -7},
      {"+5", true, 5},
      {"9223372036854775807", true, kMax},
      {"-9223372036854775808", true, kMin},
      {"9223372036854775808", false, 0},
      {"99999999999999999999", false, 0},
      {"-99999999999999999999", false, 0},
      {"", false, 0},
      {"\n", false, 0},
      {"-", false, 0},
      {"abc", false, 0},
      {"12x", false, 0},
      {"1 2", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    EXPECT_EQ(ParseSysfsInteger(c.text, value), c.ok) << '"' << c.text << '"';
    // The value is compared only on success, so the zeros in the rejected rows promise nothing
    // about the output after a failure.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

TEST(BatterySysfsValues, ConvertsMillionthsRoundingHalvesAway) {
  EXPECT_EQ(MicroToMilli(1499), 1);
  EXPECT_EQ(MicroToMilli(1500), 2);
  EXPECT_EQ(MicroToMilli(-1500), -2);
  // The exact quotient ends in 775.808, so it rounds away from zero to 776. Negating this input,
  // or subtracting 500 before dividing, would overflow.
  EXPECT_EQ(MicroToMilli(std::numeric_limits<std::int64_t>::min()), -9223372036854776);

  std::int64_t milli = 0;
  // A product of two millionths is divided by 10^9 to give thousandths: 50,160,000,000,000 becomes
  // 50160.
  ASSERT_TRUE(MicroProductToMilli(4400000, 11400000, milli));  // 4.4 Ah at 11.4 V
  EXPECT_EQ(milli, 50160);
  ASSERT_TRUE(MicroProductToMilli(1, 500000000, milli));
  EXPECT_EQ(milli, 1);
  // Refused because the product itself exceeds 64 signed bits, although the divided result would
  // fit.
  EXPECT_FALSE(MicroProductToMilli(std::numeric_limits<std::int64_t>::max(), 2, milli));
  EXPECT_FALSE(MicroProductToMilli(-1, 2, milli));
}

TEST(BatterySysfsValues, TextIsCutWholeAndTerminated) {
  // Room for five units and the terminator: "abc" plus a surrogate pair fills it exactly, while
  // "abcd" leaves room for only half a pair.
  char16_t field[6];
  const struct {
    std::string_view utf8;
    Text expected;
  } cases[] = {
      {"abc", u"abc"},
      {"abcdefgh", u"abcde"},
      {"abcd\xF0\x9F\x94\x8B", u"abcd"},  // a pair that would not fit whole is left out
      {"abc\xF0\x9F\x94\x8B", u"abc\U0001F50B"},
      {"", u""},
  };
  for (const auto& c : cases) {
    std::fill(std::begin(field), std::end(field), u'#');
    CopySysfsText(c.utf8, field, std::size(field));
    EXPECT_EQ(TextView(field), c.expected) << c.utf8;
    EXPECT_EQ(field[std::size(field) - 1], 0);
  }
}

TEST(BatterySysfsValues, ChemistryCodes) {
  const struct {
    std::string_view technology;
    std::string code;
  } cases[] = {
      {"Li-ion\n", "LION"}, {"li-ion", "LION"}, {"Li-poly", "LiP "}, {"NiMH", "NiMH"},
      {"NiCd", "NiCd"},     {"LiFe", "LiFe"},   {"LiMn", "LiMn"},   {"Unknown", std::string(4, '\0')},
      {"", std::string(4, '\0')},
  };
  for (const auto& c : cases) {
    char chemistry[4] = {'x', 'x', 'x', 'x'};
    ChemistryCode(c.technology, chemistry);
    // The length is given because the code has no terminator, and an unknown technology yields
    // four zero bytes that would otherwise read as an empty string.
    EXPECT_EQ(std::string(chemistry, 4), c.code) << c.technology;
  }
}

// A supply's uevent names each attribute in upper case after POWER_SUPPLY_;
// a name that only begins another, or a line of another kind, is no match.
TEST(BatterySysfsValues, FindsAnAttributeInTheUeventText) {
  // The last line has no line feed, so the end of the text must end its value too.
  constexpr std::string_view kUevent =
      "DEVTYPE=power_supply\n"
      "POWER_SUPPLY_NAME=BAT0\n"
      "POWER_SUPPLY_STATUS=Not charging\n"
      "POWER_SUPPLY_VOLTAGE_MIN_DESIGN=11400000\n"
      "POWER_SUPPLY_VOLTAGE_NOW=12652000\r\n"
      "POWER_SUPPLY_MODEL_NAME=\n"
      "POWER_SUPPLY_USB_TYPE=[C] PD PD_PPS";
  const struct {
    std::string_view name;
    bool found;
    std::string_view value;
  } cases[] = {
      {"status", true, "Not charging"},
      {"voltage_min_design", true, "11400000"},
      {"voltage_now", true, "12652000\r"},
      {"model_name", true, ""},
      {"usb_type", true, "[C] PD PD_PPS"},
      {"voltage_min", false, ""},
      {"voltage", false, ""},
      {"devtype", false, ""},
      {"capacity", false, ""},
  };
  for (const auto& c : cases) {
    // The preset tells an empty value that was found, as for model_name, from an output never
    // written.
    std::string_view value = "unset";
    EXPECT_EQ(FindUeventValue(kUevent, c.name, value), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.name;
    }
  }
  std::string_view value;
  EXPECT_FALSE(FindUeventValue("", "status", value));
  EXPECT_FALSE(FindUeventValue("POWER_SUPPLY_STATUS", "status", value));
}

}  // namespace
}  // namespace ohm
