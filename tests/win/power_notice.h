// A power-setting notice as Windows lays it out: the setting's GUID, the
// length of the data, the data.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace ohm::test {

inline std::vector<BYTE> PowerNotice(const GUID& setting, const void* data, DWORD length) {
  std::vector<BYTE> bytes(offsetof(POWERBROADCAST_SETTING, Data) + length);
  auto* notice = reinterpret_cast<POWERBROADCAST_SETTING*>(bytes.data());
  notice->PowerSetting = setting;
  notice->DataLength = length;
  if (length) std::memcpy(notice->Data, data, length);
  return bytes;
}

inline std::vector<BYTE> PowerNotice(const GUID& setting, DWORD value) {
  return PowerNotice(setting, &value, sizeof value);
}

// The GUIDs as the SDK's headers spell them.
inline constexpr GUID kNoticeAcDcSource = {0x5D3E9A59, 0xE9D5, 0x4B00, {0xA6, 0xBD, 0xFF, 0x34, 0xFF, 0x51, 0x65, 0x48}};
inline constexpr GUID kNoticeBatteryPercentage = {
    0xA7AD8041, 0xB45A, 0x4CAE, {0x87, 0xA3, 0xEE, 0xCB, 0xB4, 0x68, 0xA9, 0xE1}};
inline constexpr GUID kNoticeConsoleDisplay = {0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}};
inline constexpr GUID kNoticeMonitorPowerOn = {0x02731015, 0x4510, 0x4526, {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};
inline constexpr GUID kNoticeActiveScheme = {0x31F9F286, 0x5084, 0x42FE, {0xB7, 0x20, 0x2B, 0x02, 0x64, 0x99, 0x37, 0x63}};
inline constexpr GUID kNoticeLowBatteryLevel = {
    0x8183BA9A, 0xE910, 0x48DA, {0x87, 0x69, 0x14, 0xAE, 0x6D, 0xC1, 0x17, 0x0A}};

}  // namespace ohm::test
