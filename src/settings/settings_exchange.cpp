/*
 * Carries the options, the window placement and the column layout between memory and a
 * SettingsStore. The same functions load and save: the store's Sync calls work in the direction it
 * was opened for, and Saving() is asked where the two need different steps. The placement travels
 * as raw bytes, which DecodePlacement and EncodePlacement turn into numbers and back.
 * RestorableRectangle then decides whether a decoded placement still fits the screen.
 */
#include "settings/settings_exchange.h"

#include <algorithm>
#include <vector>

#include "itemlist/item_list.h"

namespace ohm {

namespace {

// `index` counts numbers, not bytes: 7, the left edge, starts at byte 28. The bytes are put
// together lowest first whatever the machine's own order, so F6 FF FF FF gives -10. Each is
// widened to unsigned before the shift, since a high byte of 80 or more would not fit a signed int
// when shifted by 24.
std::int32_t Int32At(const WindowPlacementBytes& bytes, std::size_t index) {
  const std::uint8_t* p = bytes.data() + index * 4;
  return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                                   (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24));
}

// The inverse of Int32At, with the same byte order. Going through unsigned makes the shifts plain
// for negative values too: -10 is stored as F6 FF FF FF.
void PutInt32(WindowPlacementBytes& bytes, std::size_t index, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes[index * 4 + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

PlacementFields DecodePlacement(const WindowPlacementBytes& bytes) {
  PlacementFields f;
  // The order is that of the WINDOWPLACEMENT structure and must match the table in
  // EncodePlacement; swapping two entries in one of them would misread placements already stored.
  std::int32_t* fields[] = {&f.Length, &f.Flags, &f.ShowCmd, &f.MinX, &f.MinY, &f.MaxX,
                            &f.MaxY,   &f.Left,  &f.Top,     &f.Right, &f.Bottom};
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = Int32At(bytes, i);
  return f;
}

WindowPlacementBytes EncodePlacement(const PlacementFields& f) {
  WindowPlacementBytes bytes{};
  const std::int32_t fields[] = {f.Length, f.Flags, f.ShowCmd, f.MinX, f.MinY, f.MaxX,
                                 f.MaxY,   f.Left,  f.Top,     f.Right, f.Bottom};
  for (std::size_t i = 0; i < std::size(fields); ++i) PutInt32(bytes, i, fields[i]);
  return bytes;
}

// Asks that enough of the window is on the screen to be seen and grabbed. On a screen from 0,0 to
// 1920,1080 a left edge of 1899 passes and 1900 does not, while the top may lie up to 10 above the
// screen. A placement of all zeros fails at the first test, its width being 0.
bool IsUsablePlacement(const PlacementFields& p, const ScreenArea& screen) {
  // 64-bit sums: hand-edited numbers must not overflow the checks.
  const std::int64_t left = p.Left, top = p.Top, right = p.Right, bottom = p.Bottom;
  return right - left > 20 && bottom - top > 20 && right > std::int64_t{screen.X0} + 5 &&
         top >= std::int64_t{screen.Y0} - 10 && left + 20 < screen.Right && top + 20 < screen.Bottom &&
         p.ShowCmd != 0;
}

std::optional<WindowRectangle> RestorableRectangle(const PlacementFields& p, const ScreenArea& screen) {
  if (!IsUsablePlacement(p, screen)) return std::nullopt;
  // Only the upper end needs a limit, as the check above has ensured more than 20 each way. Edges
  // at -2000000000 and 2000000000 pass that check, but their distance of 4000000000 does not fit
  // 32 bits and becomes INT32_MAX.
  auto size = [](std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(high - low, INT32_MAX));
  };
  return WindowRectangle{p.Left, p.Top, size(p.Left, p.Right), size(p.Top, p.Bottom)};
}

// The strings are the names in the stored settings, so renaming one abandons the values users
// already have. A new option needs a line here to outlast the run.
void ExchangeOptions(AppOptions& o, SettingsStore& store, const AppOptions& defaults) {
  store.SyncFlag(u"ShowGridLines", o.ShowGridLines, defaults.ShowGridLines);
  store.SyncInt(u"SaveFilterIndex", o.SaveFilterIndex, defaults.SaveFilterIndex);
  store.SyncFlag(u"ShowInfoTip", o.ShowInfoTip, defaults.ShowInfoTip);
  store.SyncInt(u"DisplayMode", o.DisplayMode, defaults.DisplayMode);
  store.SyncInt(u"BatInfoRefreshTime", o.BatInfoRefreshTime, defaults.BatInfoRefreshTime);
  store.SyncInt(u"LogInfoTime", o.LogInfoTime, defaults.LogInfoTime);
  store.SyncFlag(u"AutoRefreshBatInfo", o.AutoRefreshBatInfo, defaults.AutoRefreshBatInfo);
  store.SyncFlag(u"AutoUpdateLog", o.AutoUpdateLog, defaults.AutoUpdateLog);
  store.SyncFlag(u"TrayIcon", o.TrayIcon, defaults.TrayIcon);
  store.SyncFlag(u"MarkOddEvenRows", o.MarkOddEvenRows, defaults.MarkOddEvenRows);
  store.SyncFlag(u"LogSuspend", o.LogSuspend, defaults.LogSuspend);
  store.SyncFlag(u"LogResume", o.LogResume, defaults.LogResume);
  store.SyncFlag(u"LogResumeCritical", o.LogResumeCritical, defaults.LogResumeCritical);
  store.SyncFlag(u"LogLowBattery", o.LogLowBattery, defaults.LogLowBattery);
  store.SyncFlag(u"StartAsHidden", o.StartAsHidden, defaults.StartAsHidden);
  store.SyncFlag(u"AutoScrollDown", o.AutoScrollDown, defaults.AutoScrollDown);
  store.SyncFlag(u"AddLogLinesToFile", o.AddLogLinesToFile, defaults.AddLogLinesToFile);
  store.SyncText(u"LogFilename", o.LogFilename, u"", kPathChars);
  store.SyncInt(u"LogFileFormat", o.LogFileFormat, defaults.LogFileFormat);
  store.SyncFlag(u"AlwaysOnTop", o.AlwaysOnTop, defaults.AlwaysOnTop);
  store.SyncFlag(u"ShowCapacityInmAh", o.ShowCapacityInmAh, defaults.ShowCapacityInmAh);
  store.SyncInt(u"EstimateMethod", o.EstimateMethod, defaults.EstimateMethod);
  store.SyncInt(u"DarkMode", o.DarkMode, defaults.DarkMode);
  // ReadMachineDefaults can change the defaults of this flag and of the file name below, so they
  // must come from `defaults` and not from a fresh AppOptions.
  store.SyncFlag(u"WriteMetricsFile", o.WriteMetricsFile, defaults.WriteMetricsFile);
  store.SyncText(u"MetricsFilename", o.MetricsFilename, defaults.MetricsFilename, kPathChars);
  store.SyncFlag(u"AlertLow", o.AlertLow, defaults.AlertLow);
  store.SyncFlag(u"AlertCritical", o.AlertCritical, defaults.AlertCritical);
  store.SyncInt(u"AlertChargedPercent", o.AlertChargedPercent, defaults.AlertChargedPercent);
  store.SyncFlag(u"AlertLimitReached", o.AlertLimitReached, defaults.AlertLimitReached);
  store.SyncFlag(u"KeepBatteryHistory", o.KeepBatteryHistory, defaults.KeepBatteryHistory);
}

void ExchangeWindowPlacement(WindowPlacementBytes& placement, SettingsStore& store) {
  // Clears what the caller had before a load, so old bytes cannot pass for a stored placement;
  // IsUsablePlacement refuses zeros. When saving, the bytes are the data to write and must stay.
  if (!store.Saving()) placement.fill(0);
  store.SyncBinary(u"WinPos", placement.data(), placement.size());
}

// Either key may be null, which leaves that half out.
void ExchangeColumnSettings(ItemList& list, SettingsStore& store, const char16_t* layout_key,
                            const char16_t* sort_key) {
  ColumnLayout& layout = list.Layout();
  // Must precede the packing below, which takes its numbers from the layout's entries.
  if (store.Saving()) layout.Capture();
  bool layout_read = false;
  if (layout_key) {
    auto entries = layout.Entries();
    // Four bytes a column, width then position, each 16 bits with the low byte first: width 120 at
    // position 3 is 78 00 03 00.
    std::vector<std::uint8_t> bytes(entries.size() * 4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      auto width = static_cast<std::uint16_t>(entries[i].Width);
      auto position = static_cast<std::uint16_t>(entries[i].Position);
      bytes[i * 4 + 0] = static_cast<std::uint8_t>(width);
      bytes[i * 4 + 1] = static_cast<std::uint8_t>(width >> 8);
      bytes[i * 4 + 2] = static_cast<std::uint8_t>(position);
      bytes[i * 4 + 3] = static_cast<std::uint8_t>(position >> 8);
    }
    // Stays false after a save, even a successful one, so the entries are not rewritten and Apply
    // is not called.
    layout_read = store.SyncBinary(layout_key, bytes.data(), bytes.size()) && !store.Saving();
    if (layout_read) {
      // Kept because the entries are overwritten in place before their plausibility can be judged.
      std::vector<ColumnLayoutEntry> before(entries.begin(), entries.end());
      for (std::size_t i = 0; i < entries.size(); ++i) {
        // The cast to 16 bits brings the sign back: FF FF is 65535 as an int and -1 as an entry.
        entries[i].Width = static_cast<std::int16_t>(bytes[i * 4] | (bytes[i * 4 + 1] << 8));
        entries[i].Position = static_cast<std::int16_t>(bytes[i * 4 + 2] | (bytes[i * 4 + 3] << 8));
      }
      // Without a control nothing would reject a layout that stacks its columns
      // at the left; keep the one there was, as the control would.
      if (!list.Control() && !layout.IsPlausible()) std::copy(before.begin(), before.end(), entries.begin());
    }
  }
  if (sort_key) {
    // SyncInt needs a 32-bit variable to work on, so the sort code passes through a local and goes
    // back to the list only on a load.
    auto code = static_cast<std::int32_t>(list.CurrentSortCode());
    store.SyncInt(sort_key, code, static_cast<std::int32_t>(list.DefaultSortCode()));
    if (!store.Saving()) list.SetCurrentSortCode(static_cast<SortCode>(code));
  }
  // Waits until the entries are final, including the case where the earlier ones were put back.
  if (layout_read) layout.Apply();
}

}  // namespace ohm
