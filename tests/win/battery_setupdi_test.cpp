// The battery class access with a fake driver behind its function table.
#include <windows.h>
#include <winioctl.h>
#include <batclass.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "battery/battery_set.h"
#include "battery/win32/setupdi_battery_devices.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

// Puts a fake battery driver behind the function table of the device reader and checks the records
// that come out. A test fills a FakeDriver with batteries and with switches that make single calls
// fail. An index links the calls: enumeration stores it in the interface data, the detail call
// turns it into a path, opening turns the path into a handle, and device control finds the battery
// again from the handle. Wrong arguments are collected as faults, and the fixture ends each test
// by requiring no faults and no open list or handle.
constexpr GUID kBatteryGuid = {0x72631e54, 0x78a4, 0x11d0, {0xbc, 0xf7, 0x00, 0xaa, 0x00, 0xb7, 0xb3, 0x2a}};

// By default the battery opens, has a tag and answers each query, so a test switches off only the
// part it is about.
struct FakeBattery {
  std::wstring path;
  bool opens = true;
  bool has_tag = true;
  // Information levels that are answered with a failure.
  std::set<int> failing_levels;
  bool status_fails = false;
  BATTERY_INFORMATION info{};
  ULONG temperature = 0;
  ULONG estimated_time = 0;
  BATTERY_MANUFACTURE_DATE date{};
  // Full 256-character buffers, returned whole whatever the length of the text, so that a name
  // without a terminator can be served too.
  WCHAR name[256] = {};
  WCHAR manufacturer[256] = {};
  WCHAR serial[256] = {};
  BATTERY_STATUS status{};
};

// What the driver holds and what it saw.
struct FakeDriver {
  std::vector<FakeBattery> batteries;
  bool class_devs_fails = false;
  // Interface index -> error of SetupDiEnumDeviceInterfaces; 0 succeeds.
  std::vector<DWORD> enum_errors;
  // Interface indexes that enumerate normally but whose path cannot be read.
  std::set<DWORD> detail_fails;
  // Takes the place of the thread's last error; only a failing enumeration sets it.
  DWORD last_error = 0;
  // Up with each list handed out and down with each destroy. A leak leaves it above zero and a
  // double destroy below, so the one check for zero finds both.
  int lists_open = 0;
  int handles_open = 0;
  std::vector<std::string> faults;  // contract breaches seen by the driver
  std::vector<int> levels;          // information levels in the order asked
};

// The fake functions have fixed Windows signatures with no room for a context, so they reach the
// test's driver through this global. It is set only while a test runs.
FakeDriver* driver = nullptr;
// An arbitrary value that is compared and never dereferenced.
const HDEVINFO kFakeSet = reinterpret_cast<HDEVINFO>(0x5e7);

// Notes the breach and lets the call go on; the test fails at the end, in TearDown.
void Fault(const std::string& what) { driver->faults.push_back(what); }

// Handles are 0x100 plus the index, so 0x102 is the third battery. A value below 0x100 wraps round
// to a huge unsigned number, so the one comparison turns it away as well.
FakeBattery* BatteryOf(HANDLE handle) {
  const auto index = reinterpret_cast<std::uintptr_t>(handle) - 0x100;
  return index < driver->batteries.size() ? &driver->batteries[index] : nullptr;
}

HDEVINFO WINAPI FakeClassDevs(const GUID* guid, PCWSTR enumerator, HWND parent, DWORD flags) {
  if (!IsEqualGUID(*guid, kBatteryGuid) || enumerator || parent || flags != (DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) {
    Fault("class devs arguments");
  }
  if (driver->class_devs_fails) return INVALID_HANDLE_VALUE;
  // Counted only on success: a caller that got INVALID_HANDLE_VALUE has nothing to destroy.
  ++driver->lists_open;
  return kFakeSet;
}

BOOL WINAPI FakeEnum(HDEVINFO set, PSP_DEVINFO_DATA device, const GUID* guid, DWORD index,
                     PSP_DEVICE_INTERFACE_DATA data) {
  if (set != kFakeSet || device || !IsEqualGUID(*guid, kBatteryGuid) || data->cbSize != sizeof *data) {
    Fault("enum arguments");
  }
  // The end is tested before the error table, so an entry there cannot hide the end of the list.
  if (index >= driver->batteries.size()) {
    driver->last_error = ERROR_NO_MORE_ITEMS;
    return FALSE;
  }
  // The table may be shorter than the battery list; indexes past its end succeed.
  if (index < driver->enum_errors.size() && driver->enum_errors[index] != 0) {
    driver->last_error = driver->enum_errors[index];
    return FALSE;
  }
  // The caller passes this structure on to the detail call, which takes the index out again.
  data->Reserved = index;
  return TRUE;
}

BOOL WINAPI FakeDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail,
                       DWORD size, PDWORD required, PSP_DEVINFO_DATA device) {
  // The buffer is 1024 bytes, but cbSize must be that of the fixed structure, as SetupAPI demands.
  if (set != kFakeSet || size != 1024 || detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) || device) {
    Fault("detail arguments");
  }
  const auto index = static_cast<DWORD>(data->Reserved);
  if (driver->detail_fails.count(index)) return FALSE;
  const std::wstring& path = driver->batteries[index].path;
  // The terminator is copied too: "d0" takes 3 characters, 6 bytes.
  std::memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
  *required = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                                 (path.size() + 1) * sizeof(WCHAR));
  return TRUE;
}

BOOL WINAPI FakeDestroy(HDEVINFO set) {
  if (set != kFakeSet) Fault("destroy arguments");
  --driver->lists_open;
  return TRUE;
}

HANDLE WINAPI FakeOpen(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                       DWORD attributes, HANDLE template_file) {
  if (access != (GENERIC_READ | GENERIC_WRITE) || share != (FILE_SHARE_READ | FILE_SHARE_WRITE) || security ||
      disposition != OPEN_EXISTING || attributes != FILE_ATTRIBUTE_NORMAL || template_file) {
    Fault("open arguments");
  }
  // The path must match exactly. A battery that does not open is passed over, so its path ends in
  // INVALID_HANDLE_VALUE like an unknown one.
  for (std::size_t i = 0; i < driver->batteries.size(); ++i) {
    if (driver->batteries[i].path == path && driver->batteries[i].opens) {
      ++driver->handles_open;
      return reinterpret_cast<HANDLE>(0x100 + i);
    }
  }
  return INVALID_HANDLE_VALUE;
}

// The output buffer must have exactly the size of the value. Any other size is a fault and a
// failed call, with the buffer and the returned count left alone.
bool Answer(const void* value, DWORD size, LPVOID out, DWORD out_size, LPDWORD returned) {
  if (out_size != size) {
    Fault("output size " + std::to_string(out_size) + " for " + std::to_string(size));
    return false;
  }
  std::memcpy(out, value, size);
  *returned = size;
  return true;
}

BOOL WINAPI FakeIoControl(HANDLE handle, DWORD code, LPVOID in, DWORD in_size, LPVOID out, DWORD out_size,
                          LPDWORD returned, LPOVERLAPPED overlapped) {
  FakeBattery* battery = BatteryOf(handle);
  if (!battery || overlapped) {
    Fault("io control handle");
    return FALSE;
  }
  // An arbitrary number that the later queries must bring back, which shows that the reader passes
  // on the tag it was given.
  const ULONG tag = 0x7a9;
  switch (code) {
    case IOCTL_BATTERY_QUERY_TAG:
      // The input is a wait time; zero means that the call does not wait for a battery to appear.
      if (in_size != sizeof(ULONG) || *static_cast<ULONG*>(in) != 0) Fault("tag input");
      return battery->has_tag && Answer(&tag, sizeof tag, out, out_size, returned);
    case IOCTL_BATTERY_QUERY_INFORMATION: {
      const auto* query = static_cast<BATTERY_QUERY_INFORMATION*>(in);
      // Three fields of 4 bytes each: tag, level and rate.
      if (in_size != 12 || query->BatteryTag != tag || query->AtRate != 0) Fault("information input");
      const int level = query->InformationLevel;
      // Recorded before the failure check, so a level that fails still counts as asked.
      driver->levels.push_back(level);
      if (battery->failing_levels.count(level)) {
        std::memset(out, 0xCD, out_size);  // a failing driver may still scribble
        return FALSE;
      }
      switch (level) {
        case BatteryInformation: return Answer(&battery->info, 36, out, out_size, returned);
        case BatteryTemperature: return Answer(&battery->temperature, 4, out, out_size, returned);
        case BatteryEstimatedTime: return Answer(&battery->estimated_time, 4, out, out_size, returned);
        case BatteryDeviceName: return Answer(battery->name, 512, out, out_size, returned);
        case BatteryManufactureDate: return Answer(&battery->date, 4, out, out_size, returned);
        case BatteryManufactureName: return Answer(battery->manufacturer, 512, out, out_size, returned);
        case BatterySerialNumber: return Answer(battery->serial, 512, out, out_size, returned);
      }
      Fault("level " + std::to_string(level));
      return FALSE;
    }
    case IOCTL_BATTERY_QUERY_STATUS: {
      const auto* wait = static_cast<BATTERY_WAIT_STATUS*>(in);
      // Five fields of 4 bytes. Apart from the tag they must be zero, and with a zero Timeout the
      // status comes back at once.
      if (in_size != 20 || wait->BatteryTag != tag || wait->Timeout || wait->PowerState || wait->LowCapacity ||
          wait->HighCapacity) {
        Fault("status input");
      }
      return !battery->status_fails && Answer(&battery->status, 16, out, out_size, returned);
    }
  }
  Fault("io control code");
  return FALSE;
}

BOOL WINAPI FakeClose(HANDLE handle) {
  if (!BatteryOf(handle)) Fault("close handle");
  --driver->handles_open;
  return TRUE;
}

DWORD WINAPI FakeLastError() { return driver->last_error; }

// The entries stand in the order of the table's fields. The last is the real Windows function, so
// dates are judged by the system's own calendar.
const BatteryApi kFakeApi = {FakeClassDevs, FakeEnum,   FakeDetail,    FakeDestroy,           FakeOpen,
                             FakeIoControl, FakeClose, FakeLastError, ::SystemTimeToFileTime};

// The values are nonzero and differ from one another, so a swapped field shows up and a zero in a
// record can only mean a query that gave nothing.
FakeBattery FullBattery(const wchar_t* path) {
  FakeBattery b;
  b.path = path;
  b.info = {0x80000000, 1, {}, {'L', 'I', 'O', 'N'}, 57000, 51300, 2565, 1000, 200, 123};
  // Tenths of a kelvin: 3037 is 303.7 K, about 30.5 degrees Celsius. The estimated time below is
  // in seconds, so 7200 is two hours.
  b.temperature = 3037;
  b.estimated_time = 7200;
  b.date = {14, 3, 2021};
  wcscpy(b.name, L"DELTA-57");
  wcscpy(b.manufacturer, L"Ohm Cells");
  wcscpy(b.serial, L"00412");
  // The rate is negative because the battery is discharging.
  b.status = {BATTERY_DISCHARGING, 30780, 11850, -9250};
  return b;
}

class BatteryWin32Test : public ::testing::Test {
 protected:
  void SetUp() override { driver = &fake; }
  void TearDown() override {
    EXPECT_EQ(fake.lists_open, 0);
    EXPECT_EQ(fake.handles_open, 0);
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(fake.faults.empty()) << fake.faults.front();
    driver = nullptr;
  }
  void Refresh() { RefreshBatterySet(set, devices, clock); }

  FakeDriver fake;
  SetupDiBatteryDevices devices{kFakeApi};
  FakeClock clock;
  BatterySet set;
};

TEST_F(BatteryWin32Test, ReadsEveryLevelInOrderIntoTheRecord) {
  fake.batteries.push_back(FullBattery(L"\\\\?\\acpi#pnp0c0a#1#{72631e54}"));
  clock.tick = 4242;
  Refresh();

  ASSERT_EQ(CurrentCount(set), 1u);
  const BatteryRecord& r = *CurrentRecord(set, 0);
  // The numbers are the Windows information levels in the order asked; 1 (granularity) and 7
  // (unique id) are not queried.
  EXPECT_EQ(fake.levels, (std::vector<int>{0, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(r.Capabilities, 0x80000000u);
  EXPECT_EQ(r.Technology, 1);
  // The chemistry is four characters with no terminator, so the length has to be given.
  EXPECT_EQ(std::string(r.Chemistry, 4), "LION");
  EXPECT_EQ(r.DesignedCapacity, 57000u);
  EXPECT_EQ(r.FullChargedCapacity, 51300u);
  EXPECT_EQ(r.DefaultAlert1, 2565u);
  EXPECT_EQ(r.DefaultAlert2, 1000u);
  EXPECT_EQ(r.CriticalBias, 200u);
  EXPECT_EQ(r.CycleCount, 123u);
  EXPECT_EQ(r.Temperature, 3037u);
  EXPECT_EQ(r.EstimatedTime, 7200u);
  EXPECT_EQ(TextView(r.DeviceName), u"DELTA-57");
  EXPECT_EQ(TextView(r.ManufactureName), u"Ohm Cells");
  EXPECT_EQ(TextView(r.SerialNumber), u"00412");
  EXPECT_EQ(r.Day, 14);
  EXPECT_EQ(r.Month, 3);
  EXPECT_EQ(r.Year, 2021);
  // Midnight of 14 March 2021 in units of 100 nanoseconds since 1601.
  EXPECT_EQ(r.ManufactureDate.Value(), 132601536000000000u);
  EXPECT_EQ(r.PowerState, static_cast<std::uint32_t>(BATTERY_DISCHARGING));
  EXPECT_EQ(r.Capacity, 30780u);
  EXPECT_EQ(r.Voltage, 11850u);
  EXPECT_EQ(r.Rate, -9250);
  EXPECT_EQ(r.QueryTick, 4242u);
}

TEST_F(BatteryWin32Test, DevicesWithoutBatteryOrInformationAreLeftOut) {
  fake.batteries.push_back(FullBattery(L"cannot-open"));
  fake.batteries.back().opens = false;
  fake.batteries.push_back(FullBattery(L"no-tag"));
  fake.batteries.back().has_tag = false;
  fake.batteries.push_back(FullBattery(L"no-information"));
  fake.batteries.back().failing_levels = {BatteryInformation};
  fake.batteries.push_back(FullBattery(L"good"));
  // The other batteries keep 30780, so this capacity shows which one came through.
  fake.batteries.back().status.Capacity = 1234;
  Refresh();

  ASSERT_EQ(CurrentCount(set), 1u);
  EXPECT_EQ(CurrentRecord(set, 0)->Capacity, 1234u);
}

TEST_F(BatteryWin32Test, FailedQueriesLeaveTheirFieldsZeroAndAFailedStatusUnknown) {
  // -1 stands for the status query.
  const std::pair<int, const char*> levels[] = {
      {BatteryTemperature, "temperature"},    {BatteryEstimatedTime, "estimated time"},
      {BatteryDeviceName, "device name"},     {BatteryManufactureDate, "manufacture date"},
      {BatteryManufactureName, "manufacturer"}, {BatterySerialNumber, "serial number"},
      {-1, "status"},
  };
  // Each round fails one query only. The comparisons below work both ways: a field must be empty
  // when its own query failed and filled when another one did.
  for (const auto& [level, name] : levels) {
    SCOPED_TRACE(name);
    fake.batteries = {FullBattery(L"bat")};
    if (level < 0) {
      fake.batteries[0].status_fails = true;
    } else {
      fake.batteries[0].failing_levels = {level};
    }
    BatteryRecord r;
    // Read still succeeds, because only a failure to open, to give a tag or to answer the
    // information level drops a battery.
    ASSERT_TRUE(devices.Read(u"bat", r));
    EXPECT_EQ(r.Temperature == 0, level == BatteryTemperature);
    EXPECT_EQ(r.EstimatedTime == 0, level == BatteryEstimatedTime);
    EXPECT_EQ(TextView(r.DeviceName).empty(), level == BatteryDeviceName);
    EXPECT_EQ(r.ManufactureDate.Value() == 0 && r.Year == 0 && r.Month == 0 && r.Day == 0,
              level == BatteryManufactureDate);
    EXPECT_EQ(TextView(r.ManufactureName).empty(), level == BatteryManufactureName);
    EXPECT_EQ(TextView(r.SerialNumber).empty(), level == BatterySerialNumber);
    // A failed status gives the "unknown" values rather than zeros, since a capacity of 0 would
    // read as an empty battery.
    const bool status_unknown = r.PowerState == 0 && r.Capacity == BATTERY_UNKNOWN_CAPACITY &&
                                r.Voltage == BATTERY_UNKNOWN_VOLTAGE && r.Rate == kUnknownRate;
    EXPECT_EQ(status_unknown, level < 0);
    EXPECT_EQ(r.DesignedCapacity, 57000u);  // the information level succeeded
  }
}

TEST_F(BatteryWin32Test, DriverValuesPassThroughGuarded) {
  FakeBattery b = FullBattery(L"bat");
  b.status.Voltage = BATTERY_UNKNOWN_VOLTAGE;
  // The unknown rate is an unsigned constant with the top bit set; as a LONG it is the lowest
  // negative number, not a real discharge rate.
  b.status.Rate = static_cast<LONG>(BATTERY_UNKNOWN_RATE);
  std::fill(std::begin(b.name), std::end(b.name), L'N');  // no terminator at all
  std::fill(std::begin(b.serial), std::end(b.serial), L'S');
  b.date = {30, 2, 2020};  // no such day: the raw date stays, no file time
  fake.batteries = {b};

  BatteryRecord r;
  ASSERT_TRUE(devices.Read(u"bat", r));
  EXPECT_EQ(r.Voltage, BATTERY_UNKNOWN_VOLTAGE);
  EXPECT_EQ(r.Rate, kUnknownRate);
  // Of the 256 characters 255 are kept, and the last place goes to the terminator.
  EXPECT_EQ(TextView(r.DeviceName), Text(255, u'N'));
  EXPECT_EQ(TextView(r.SerialNumber), Text(255, u'S'));
  EXPECT_EQ(r.Day, 30);
  EXPECT_EQ(r.ManufactureDate.Value(), 0u);
}

TEST_F(BatteryWin32Test, EnumerationSkipsFailedIndexesAndStopsAtTheEndOrTen) {
  struct Case {
    const char* name;
    int batteries;
    std::vector<DWORD> enum_errors;
    std::set<DWORD> detail_fails;
    std::vector<std::wstring> listed;
  };
  // In the second case index 1 fails to enumerate and index 2 has no path, so d0 and d3 are
  // listed: one bad index does not end the search. In the third, twelve devices give d0 to d9.
  const Case cases[] = {
      {"no more items ends it", 3, {}, {}, {L"d0", L"d1", L"d2"}},
      {"other failures skip the index", 4, {0, ERROR_INVALID_PARAMETER}, {2}, {L"d0", L"d3"}},
      {"at most ten", 12, {}, {}, {L"d0", L"d1", L"d2", L"d3", L"d4", L"d5", L"d6", L"d7", L"d8", L"d9"}},
      {"none", 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the batteries of the previous case are removed first.
    fake.batteries.clear();
    for (int i = 0; i < c.batteries; ++i) fake.batteries.push_back(FullBattery((L"d" + std::to_wstring(i)).c_str()));
    fake.enum_errors = c.enum_errors;
    fake.detail_fails = c.detail_fails;
    std::vector<Text> paths;
    devices.ListDevices(paths);
    std::vector<std::wstring> listed;
    for (const Text& p : paths) listed.emplace_back(W(p));
    EXPECT_EQ(listed, c.listed);
  }

  // No list is handed out here, so destroying one would bring a fault and a count below zero in
  // TearDown.
  fake.class_devs_fails = true;
  std::vector<Text> paths;
  devices.ListDevices(paths);
  EXPECT_TRUE(paths.empty());
}

}  // namespace
}  // namespace ohm
