// The INI file of root\wmi key names turned into what the battery class
// driver answers: the six real machines, then malformed and odd values.
#include "battery/driver_ini.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/test_paths.h"

#if !defined(_WIN32) || OHMBROOK_TEST_HOOKS

namespace ohm {
namespace {

// Upper case without prefix or leading zeros, so a field left unknown stands out as FFFFFFFF.
std::string Hex(std::uint32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", v);
  return buffer;
}

// A string level: "fail", or the buffer's units up to the last nonzero one,
// zeros and control characters as \N.
std::string Describe(const std::optional<DriverText>& text) {
  if (!text) return "fail";
  // Trailing zeros are padding and are cut, but zeros between characters stay visible. An answered
  // empty text prints as a pair of quotes and can't be mistaken for a level that failed.
  std::size_t end = text->size();
  while (end > 0 && (*text)[end - 1] == 0) --end;
  std::string out = "\"";
  for (std::size_t i = 0; i < end; ++i) {
    const char16_t c = (*text)[i];
    // Units outside printable ASCII are written as their decimal value, so a tab between A and B
    // appears as A\9B, and the cast to char never loses bits.
    out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\" + std::to_string(c);
  }
  return out + "\"";
}

// Every level in one line, so that a case states the whole answer.
std::string Describe(const DriverBattery& b) {
  std::string out;
  if (!b.information) {
    out += "info fail";
  } else {
    const DriverInformation& i = *b.information;
    std::string chemistry;
    // The field is four bytes with no room for a terminator, so it is read by its size and not as
    // a C string. The packed 0x6E6F494C gives LIon, lowest byte first (4C is L), and LithiumIon is
    // cut to Lith.
    for (char c : i.Chemistry) chemistry += c ? std::string(1, c) : "\\0";
    out += "caps " + Hex(i.Capabilities) + " tech " + std::to_string(i.Technology) + " chem " + chemistry +
           " design " + std::to_string(i.DesignedCapacity) + " full " + std::to_string(i.FullChargedCapacity) +
           " alerts " + std::to_string(i.DefaultAlert1) + "/" + std::to_string(i.DefaultAlert2) + " bias " +
           std::to_string(i.CriticalBias) + " cycles " + std::to_string(i.CycleCount);
  }
  // Status fails as a whole when a section has none of its keys, whereas a section with nothing
  // but status keys still answers information, with zeros.
  if (!b.status) {
    out += " | status fail";
  } else {
    out += " | state " + std::to_string(b.status->PowerState) + " capacity " + Hex(b.status->Capacity) +
           " volts " + Hex(b.status->Voltage) + " rate " + std::to_string(b.status->Rate);
  }
  // Temperature and date are levels of their own, so a bad value such as month 13 makes the level
  // fail. The time differs: in the cases below a missing or malformed runtime is answered with
  // FFFFFFFF.
  out += " | temp " + (b.temperature ? std::to_string(*b.temperature) : "fail");
  out += " time " + (b.estimated_time ? Hex(*b.estimated_time) : "fail");
  out += " date " + (b.manufacture_date ? std::to_string(b.manufacture_date->Year) + "-" +
                                              std::to_string(b.manufacture_date->Month) + "-" +
                                              std::to_string(b.manufacture_date->Day)
                                        : "fail");
  out += " | name " + Describe(b.device_name) + " maker " + Describe(b.manufacture_name) + " serial " +
         Describe(b.serial_number);
  return out;
}

// Takes a text the whole way: decoded from UTF-8, parsed as INI, read as driver answers, then one
// line for each battery. Without a battery section the result is an empty vector.
std::vector<std::string> Read(const std::string& ini) {
  std::vector<std::string> batteries;
  for (const DriverBattery& b : ReadDriverIni(ParseIni(FromUtf8(ini)))) batteries.push_back(Describe(b));
  return batteries;
}

// Binary mode passes the fixture's bytes on unchanged, line ends included. A file that cannot be
// opened yields an empty string and no error, so the caller has to check.
std::string FixtureText(const std::string& machine) {
  std::ifstream in(ToUtf8(test::SourcePath(("tests/fixtures/windows-real/" + machine + "/battery.ini").c_str())),
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Case {
  const char* what;
  std::string ini;  // a fixture machine's name, or the text itself
  // Expected lines in file order: [battery2] before [Battery1] puts the design capacity of 2
  // first. The later [battery1] counts as a repeat, since the case of the name does not matter.
  std::vector<std::string> batteries;
};

TEST(DriverIni, RealMachinesAndOddValues) {
  // A malformed number does not spoil its neighbours: 4294967296 is one more than 32 bits hold and
  // leaves the full capacity at 0, and 99999999999 leaves the rate unknown. A byte list with a bad
  // or empty element, such as 0x41,,0x42, is kept as plain text, while 0x41, 0x07,0x42 becomes
  // three characters.
  const Case cases[] = {
      // Packed chemistry 0x6E6F494C, a cycle count of 0 passed on as 0, no status dump.
      {"asus-k52f", "asus-k52f",
       {"caps 0 tech 0 chem LIon design 48400 full 47157 alerts 0/0 bias 0 cycles 0 | status fail"
        " | temp fail time FFFFFFFF date fail | name \"K52F-44\" maker \"ASUSTek\" serial fail"}},
      // The full IOCTL dump: one signed rate from the split WMI pair.
      {"dell-latitude-5330", "dell-latitude-5330",
       {"caps 80000000 tech 1 chem LiP\\0 design 58003 full 40371 alerts 1748/5791 bias 0 cycles 363"
        " | state 2 capacity 9629 volts 3BE1 rate -32391 | temp fail time FAC date 2022-6-1"
        " | name \"DELL Y86WG26\" maker \"SMP\" serial \"9616\""}},
      // The name a list of bytes with zeros; on battery with no rate or voltage given.
      {"dell-inspiron-3525", "dell-inspiron-3525",
       {"caps 0 tech 0 chem Li-I design 40995 full 27866 alerts 0/0 bias 0 cycles 0"
        " | state 0 capacity 163D volts FFFFFFFF rate -2147483648 | temp fail time FFFFFFFF date fail"
        " | name \"532N\" maker \"COM\" serial \"1A06\""}},
      {"asus-rog-zephyrus-g14", "asus-rog-zephyrus-g14",
       {"caps 0 tech 0 chem LIon design 76000 full 66376 alerts 0/0 bias 0 cycles 0"
        " | state 1 capacity CDF2 volts FFFFFFFF rate -2147483648 | temp fail time FFFFFFFF date fail"
        " | name \"ASUS Battery\" maker \"ASUSTeK\" serial fail"}},
      {"lenovo-83jc", "lenovo-83jc",
       {"caps 0 tech 0 chem LiP\\0 design 60000 full 62370 alerts 0/0 bias 0 cycles 39"
        " | state 0 capacity DA0C volts FFFFFFFF rate -2147483648 | temp fail time FFFFFFFF date fail"
        " | name \"L23M4PK4\" maker \"SMP\" serial \"782\""}},
      // Status only: on AC, neither charging nor discharging, both rates 0.
      {"sisiya-ac-idle", "sisiya-ac-idle",
       {"caps 0 tech 0 chem \\0\\0\\0\\0 design 0 full 0 alerts 0/0 bias 0 cycles 0"
        " | state 1 capacity D770 volts 403F rate 0 | temp fail time FFFFFFFF date fail"
        " | name fail maker fail serial fail"}},
      {"padding kept, empty text answered, every flag, a charge rate, CIM date, temperature",
       "[battery1]\nSerialNumber=\"  541 \"\nManufactureName=\nDeviceName=\" A\tB \"\nPowerOnline=true\n"
       "Charging=TRUE\nDischarging=False\nCritical=True\nChargeRate=5000\nManufactureDate=20190315000000.000000+000\n"
       "Temperature=2982\nChemistry=LithiumIon\nCapabilities=0x40000000\n",
       {"caps 40000000 tech 0 chem Lith design 0 full 0 alerts 0/0 bias 0 cycles 0"
        " | state 13 capacity FFFFFFFF volts FFFFFFFF rate 5000 | temp 2982 time FFFFFFFF date 2019-3-15"
        " | name \" A\\9B \" maker \"\" serial \"  541 \""}},
      {"malformed values: field at 0 or unknown, own level failing",
       "[battery1]\nDesignedCapacity=-5\nFullChargedCapacity=4294967296\nTechnology=300\nCycleCount=12x\n"
       "RemainingCapacity=abc\nVoltage=12.5V\nDischargeRate=99999999999\nTemperature=warm\n"
       "EstimatedRuntime=-1\nManufactureDate=2022-13-1\nDeviceName=0x35,0xZZ\nSerialNumber=0x41,,0x42\n",
       {"caps 0 tech 0 chem \\0\\0\\0\\0 design 0 full 0 alerts 0/0 bias 0 cycles 0"
        " | state 0 capacity FFFFFFFF volts FFFFFFFF rate -2147483648 | temp fail time FFFFFFFF date fail"
        " | name \"0x35,0xZZ\" maker fail serial \"0x41,,0x42\""}},
      {"a discharge rate written signed, a control byte in a byte list",
       "[battery1]\nDischargeRate=-1200\nChargeRate=0\nDeviceName=0x41, 0x07,0x42\n",
       {"caps 0 tech 0 chem \\0\\0\\0\\0 design 0 full 0 alerts 0/0 bias 0 cycles 0"
        " | state 0 capacity FFFFFFFF volts FFFFFFFF rate -1200 | temp fail time FFFFFFFF date fail"
        " | name \"A\\7B\" maker fail serial fail"}},
      {"sections in file order; others, repeats and non-numbered ones skipped",
       "[General]\nDesignedCapacity=1\n[battery2]\nDesignedCapacity=2\n[batteryX]\nDesignedCapacity=3\n"
       "[Battery1]\nDesignedCapacity=4\n[battery1]\nDesignedCapacity=5\n[battery]\nDesignedCapacity=6\n",
       {"caps 0 tech 0 chem \\0\\0\\0\\0 design 2 full 0 alerts 0/0 bias 0 cycles 0 | status fail"
        " | temp fail time FFFFFFFF date fail | name fail maker fail serial fail",
        "caps 0 tech 0 chem \\0\\0\\0\\0 design 4 full 0 alerts 0/0 bias 0 cycles 0 | status fail"
        " | temp fail time FFFFFFFF date fail | name fail maker fail serial fail"}},
      {"no section, no battery", "DesignedCapacity=1\n", {}},
  };
  for (const Case& c : cases) {
    // The inline texts hold at least one '=' and the machine names none. A new inline case without
    // '=' would be taken for a fixture directory.
    const bool machine = c.ini.find('=') == std::string::npos;
    const std::string ini = machine ? FixtureText(c.ini) : c.ini;
    if (machine) {
      // Stops at a missing or empty fixture and names it, instead of reporting a confusing
      // mismatch against an INI without batteries.
      ASSERT_FALSE(ini.empty()) << c.what;
    }
    EXPECT_EQ(Read(ini), c.batteries) << c.what;
  }
}

TEST(DriverIni, LongTextFillsTheBufferWithoutTerminator) {
  // This is 44 units more than the buffer's 256, so the text is cut and no zero is left at its
  // end.
  const std::string name(300, 'N');
  const auto batteries = ReadDriverIni(ParseIni(FromUtf8("[battery1]\nDeviceName=" + name + "\n")));
  ASSERT_EQ(batteries.size(), 1u);
  ASSERT_TRUE(batteries[0].device_name);
  // The length goes along with data() because the buffer has no terminator; building the string
  // from the pointer alone would read past its end.
  EXPECT_EQ(std::u16string(batteries[0].device_name->data(), kBatteryTextChars), std::u16string(256, u'N'));
}

}  // namespace
}  // namespace ohm

#endif
