/*
 * Turns the battery sections of a parsed INI document into the answers of a battery driver.
 * ReadDriverIni walks the entries, wraps each new battery section in a Section and passes it to
 * ReadBattery, which fills one level after another. Section looks its keys up by name and sends
 * numbers through ParseNumber, where a missing and a malformed value both come back as nullopt.
 * The reader of each level then decides whether that means a default, the driver's unknown value
 * or a failed level.
 */
#include "battery/driver_ini.h"

#include <cstddef>
#include <initializer_list>

// A test seam: the Windows release build leaves it out.
#if !defined(_WIN32) || OHMBROOK_TEST_HOOKS

namespace ohm {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  c = FoldAscii(c);
  return c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
}

// A decimal number with an optional minus sign, or 0x and hex digits, within
// [low, high]; nothing for anything else.
std::optional<std::int64_t> ParseNumber(TextView text, std::int64_t low, std::int64_t high) {
  // Checked after each digit, so that a long run of digits is turned away well before the 64-bit
  // value could overflow.
  constexpr std::int64_t kCeiling = std::int64_t{1} << 40;  // far beyond any 32-bit field
  bool negative = false;
  int base = 10;
  // A bare "0x" is too short for this branch and fails below as a decimal number, at the x. A
  // minus sign goes with decimal digits only, so "-0x10" fails as well.
  if (text.size() > 2 && text[0] == u'0' && FoldAscii(text[1]) == u'x') {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == u'-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Reached with nothing left when the text was empty or a lone minus sign.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t c : text) {
    const int digit = base == 16 ? HexDigit(c) : (IsDigit(c) ? c - u'0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > kCeiling) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// One section of the document, known by its name alone. It holds a reference and a view and copies
// nothing, so the document has to outlive it.
class Section {
 public:
  Section(const IniDocument& document, TextView name) : document_(document), name_(name) {}

  std::optional<TextView> Value(TextView key) const { return FindIniValue(document_, name_, key); }
  bool Has(TextView key) const { return Value(key).has_value(); }

  std::optional<std::int64_t> Number(TextView key, std::int64_t low, std::int64_t high) const {
    const std::optional<TextView> value = Value(key);
    return value ? ParseNumber(*value, low, high) : std::nullopt;
  }
  std::optional<std::uint32_t> Unsigned(TextView key) const {
    // The range is that of the 32-bit field, so the cast below loses nothing and a negative number
    // counts as malformed.
    const auto value = Number(key, 0, 0xFFFFFFFF);
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
  }
  std::uint32_t UnsignedOr(TextView key, std::uint32_t fallback) const { return Unsigned(key).value_or(fallback); }
  // WMI writes True and False; anything else is a clear bit.
  bool Flag(TextView key) const {
    const std::optional<TextView> value = Value(key);
    return value && EqualsNoCase(*value, u"True");
  }

 private:
  const IniDocument& document_;
  TextView name_;
};

// Four characters as the source shows them ("LiP" is three and a zero), or,
// as WMI gives it, the code packed little-endian into a number longer than
// four digits (1852787020 is "LIon").
void ReadChemistry(TextView text, char (&chemistry)[4]) {
  // Up to four characters are taken as text even when they are digits. Longer text that is no
  // number, such as "Li-ion", falls through to the loop and is cut to "Li-i".
  if (text.size() > 4) {
    if (const auto packed = ParseNumber(text, 0, 0xFFFFFFFF)) {
      // The lowest byte comes first: 1852787020 is 0x6E6F494C, giving 0x4C 'L', 0x49 'I', 0x6F 'o'
      // and 0x6E 'n'.
      for (int i = 0; i < 4; ++i) chemistry[i] = static_cast<char>((*packed >> (8 * i)) & 0xFF);
      return;
    }
  }
  // Shorter text leaves the remaining characters as they were, which is zero in the fresh record
  // that ReadInformation passes.
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i) {
    chemistry[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
  }
}

DriverInformation ReadInformation(const Section& section) {
  DriverInformation info;
  info.Capabilities = section.UnsignedOr(u"Capabilities", 0);
  // A number that does not fit the one-byte field is dropped and leaves the technology 0.
  if (const auto technology = section.Number(u"Technology", 0, 0xFF)) {
    info.Technology = static_cast<std::uint8_t>(*technology);
  }
  if (const auto chemistry = section.Value(u"Chemistry")) ReadChemistry(*chemistry, info.Chemistry);
  info.DesignedCapacity = section.UnsignedOr(u"DesignedCapacity", 0);
  info.FullChargedCapacity = section.UnsignedOr(u"FullChargedCapacity", 0);
  info.DefaultAlert1 = section.UnsignedOr(u"DefaultAlert1", 0);
  info.DefaultAlert2 = section.UnsignedOr(u"DefaultAlert2", 0);
  info.CriticalBias = section.UnsignedOr(u"CriticalBias", 0);
  info.CycleCount = section.UnsignedOr(u"CycleCount", 0);
  return info;
}

// WMI splits the signed rate into two magnitudes; the driver gives one
// number, negative while discharging.
std::int32_t ReadRate(const Section& section) {
  // The limits are symmetric so that a value can be negated within 32 bits, and so that no given
  // rate can equal kUnknownRate, which is one below the lowest.
  constexpr std::int64_t kLargest = 0x7FFFFFFF;
  const auto charge = section.Number(u"ChargeRate", -kLargest, kLargest);
  const auto discharge = section.Number(u"DischargeRate", -kLargest, kLargest);
  // A nonzero discharge wins over any charge rate and comes out negative whichever sign it was
  // written with: 12000 and -12000 both give -12000.
  if (discharge && *discharge != 0) return static_cast<std::int32_t>(*discharge < 0 ? *discharge : -*discharge);
  if (charge) return static_cast<std::int32_t>(*charge);
  // A discharge rate of 0 with no usable charge rate is a known rate of zero, not an unknown one.
  if (discharge) return 0;
  return kUnknownRate;
}

std::optional<DriverStatus> ReadStatus(const Section& section) {
  bool any = false;
  // Only the presence of a key counts here, so a status whose values are all malformed still
  // answers, with unknown values.
  for (TextView key : {u"RemainingCapacity", u"Voltage", u"ChargeRate", u"DischargeRate", u"PowerOnline",
                       u"Charging", u"Discharging", u"Critical"}) {
    any = any || section.Has(key);
  }
  if (!any) return std::nullopt;
  DriverStatus status;
  if (section.Flag(u"PowerOnline")) status.PowerState |= BATTERY_POWER_ON_LINE;
  if (section.Flag(u"Discharging")) status.PowerState |= BATTERY_DISCHARGING;
  if (section.Flag(u"Charging")) status.PowerState |= BATTERY_CHARGING;
  if (section.Flag(u"Critical")) status.PowerState |= BATTERY_CRITICAL;
  // Falls back to the unknown value because 0 would read as an empty battery.
  status.Capacity = section.UnsignedOr(u"RemainingCapacity", BATTERY_UNKNOWN_CAPACITY);
  status.Voltage = section.UnsignedOr(u"Voltage", BATTERY_UNKNOWN_VOLTAGE);
  status.Rate = ReadRate(section);
  return status;
}

// "2022-6-1" as a dump prints it, or the CIM form WMI gives ("20220601...").
std::optional<DriverDate> ReadDate(TextView text) {
  std::int64_t parts[3] = {};
  // "20220601..." becomes 20220601 and is split by division into 2022, 6 and 1. "2022-6-1" is
  // eight characters long too, but its dashes fail the parse and send it to the loop.
  const auto digits = text.size() >= 8 ? ParseNumber(text.substr(0, 8), 0, 99999999) : std::nullopt;
  if (digits) {
    parts[0] = *digits / 10000;
    parts[1] = *digits / 100 % 100;
    parts[2] = *digits % 100;
  } else {
    for (int i = 0; i < 3; ++i) {
      // The first two parts end at a dash and the last takes all the rest, so anything after the
      // day makes the date malformed.
      const std::size_t end = i < 2 ? text.find(u'-') : text.size();
      if (end == TextView::npos) return std::nullopt;
      const auto part = ParseNumber(text.substr(0, end), 0, 65535);
      if (!part) return std::nullopt;
      parts[i] = *part;
      text.remove_prefix(i < 2 ? end + 1 : end);
    }
  }
  // These ranges also make the casts into the 8-bit and 16-bit fields lossless.
  if (parts[0] < 1 || parts[0] > 65535 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) {
    return std::nullopt;
  }
  return DriverDate{static_cast<std::uint8_t>(parts[2]), static_cast<std::uint8_t>(parts[1]),
                    static_cast<std::uint16_t>(parts[0])};
}

// "0x35,0x33,0x00" when the firmware gave bytes rather than text: each byte
// one character, zeros included.
bool ReadByteList(TextView text, DriverText& out) {
  std::size_t count = 0;
  for (;;) {
    const std::size_t comma = text.find(u',');
    // Without a comma the position is npos, and substr then takes the whole rest as the last item.
    TextView item = text.substr(0, comma);
    while (!item.empty() && item.front() == u' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == u' ') item.remove_suffix(1);
    // An item is 0x with one or two digits. The size test comes first so that item[1] exists; an
    // empty item, as after a trailing comma, ends the attempt.
    if (item.size() < 3 || item.size() > 4 || FoldAscii(item[1]) != u'x') return false;
    const auto byte = ParseNumber(item, 0, 0xFF);
    if (!byte) return false;
    // Bytes beyond the buffer are still checked but not stored, so one bad item at the end rejects
    // a long list too.
    if (count < out.size()) out[count++] = static_cast<char16_t>(*byte);
    if (comma == TextView::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// The text as the driver's buffer holds it; one that fills the buffer is cut,
// as the driver's 512 bytes would cut it.
std::optional<DriverText> ReadText(const Section& section, TextView key) {
  const std::optional<TextView> value = section.Value(key);
  if (!value) return std::nullopt;
  DriverText text{};
  // A separate buffer, because ReadByteList may have stored some bytes before it meets an item it
  // rejects.
  DriverText bytes{};
  if (ReadByteList(*value, bytes)) return bytes;
  // Text that fills the buffer leaves no terminating zero, so a reader has to stop at the array's
  // size. A key with an empty value gives all zeros, unlike a missing key, which fails the level.
  for (std::size_t i = 0; i < value->size() && i < text.size(); ++i) text[i] = (*value)[i];
  return text;
}

// At least one digit has to follow the prefix: "Battery2" and "battery12" match, "battery" and
// "battery1a" do not.
bool IsBatterySection(TextView name) {
  constexpr TextView kPrefix = u"battery";
  if (name.size() <= kPrefix.size() || !EqualsNoCase(name.substr(0, kPrefix.size()), kPrefix)) return false;
  for (char16_t c : name.substr(kPrefix.size())) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

DriverBattery ReadBattery(const Section& section) {
  DriverBattery battery;
  battery.information = ReadInformation(section);
  battery.status = ReadStatus(section);
  // Without a fallback, unlike the estimated time below, so a missing or malformed temperature
  // leaves its level empty.
  battery.temperature = section.Unsigned(u"Temperature");
  battery.estimated_time = section.UnsignedOr(u"EstimatedRuntime", BATTERY_UNKNOWN_TIME);
  if (const auto date = section.Value(u"ManufactureDate")) battery.manufacture_date = ReadDate(*date);
  battery.device_name = ReadText(section, u"DeviceName");
  battery.manufacture_name = ReadText(section, u"ManufactureName");
  battery.serial_number = ReadText(section, u"SerialNumber");
  return battery;
}

}  // namespace

std::vector<DriverBattery> ReadDriverIni(const IniDocument& document) {
  std::vector<DriverBattery> batteries;
  std::vector<TextView> seen;
  for (const IniEntry& entry : document.entries) {
    if (!entry.is_section) continue;
    // A view into the document's text, not a copy; both `seen` and Section rely on that text
    // staying in place during the loop.
    const TextView name = TextView(document.text).substr(entry.name_start, entry.name_length);
    if (!IsBatterySection(name)) continue;
    bool repeated = false;
    for (TextView other : seen) repeated = repeated || EqualsNoCase(other, name);
    // Lookups go by section name, so reading a repeated one would list the same battery twice.
    if (repeated) continue;
    seen.push_back(name);
    batteries.push_back(ReadBattery(Section(document, name)));
  }
  return batteries;
}

}  // namespace ohm

#endif
