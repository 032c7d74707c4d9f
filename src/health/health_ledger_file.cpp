#include "health/health_ledger_file.h"

#include <memory>

#include "core/text_utils.h"
#include "platform/make_folders.h"

namespace ohm {

namespace {

// Years of four batteries' days are well under a megabyte.
constexpr std::size_t kMaxLedgerBytes = 64u << 20;
constexpr int kFileNotFound = 2;  // ENOENT and ERROR_FILE_NOT_FOUND alike

Text InFolder(Text folder) {
  if (folder.empty()) return folder;
  AppendPathSeparator(folder);
  folder += kLedgerFileName;
  return folder;
}

void AddLine(Ledger& ledger, const LedgerEntry& entry) {
  int index = FindLedgerBattery(ledger, entry.Battery);
  if (index < 0) {
    index = static_cast<int>(ledger.Batteries.size());
    LedgerBattery battery;
    battery.Battery = entry.Battery;
    battery.Chemistry = entry.Chemistry;
    battery.Key = LedgerKeyOf(entry.Battery);
    ledger.Batteries.push_back(std::move(battery));
  }
  LedgerLine line;
  line.Battery = static_cast<std::uint32_t>(index);
  line.Sample = {entry.Day, entry.DesignMwh, entry.FullMwh, entry.CycleCount};
  ledger.Lines.push_back(line);
}

}  // namespace

Text LedgerPath(Files& files) {
  Text own = files.StateFolderOverride();
  if (!own.empty()) return InFolder(std::move(own));
  const Text exe = files.ExecutablePath();
  if (!exe.empty() && files.Exists(ReplaceExtension(exe, u".cfg"))) {
    const std::size_t name = FileNamePart(exe);
    return name > 0 ? InFolder(exe.substr(0, name - 1)) : InFolder(Text(u"."));
  }
  return InFolder(files.UserStateFolder());
}

bool ReadLedger(Files& files, TextView path, Ledger& ledger, int& error) {
  std::string bytes;
  if (!files.ReadFile(path, bytes, kMaxLedgerBytes)) {
    error = files.LastError();
    if (error != kFileNotFound && files.Exists(path)) return false;
    bytes.clear();
  }
  ParseLedger(bytes, ledger);
  error = 0;
  return true;
}

LedgerOutcome MergeIntoLedger(Files& files, TextView path, std::span<const LedgerEntry> entries, LedgerMerge mode,
                              Ledger* after) {
  LedgerOutcome outcome;
  const std::size_t name = FileNamePart(path);
  if (name > 1 && !MakeFolders(files, path.substr(0, name - 1))) {
    outcome.Ok = false;
    outcome.Error = files.LastError();
    return outcome;
  }
  std::unique_ptr<LockedFile> file = files.OpenLocked(path);
  std::string bytes;
  if (!file || !file->ReadAll(bytes, kMaxLedgerBytes)) {
    outcome.Ok = false;
    outcome.Error = files.LastError();
    return outcome;
  }
  Ledger ledger;
  ParseLedger(bytes, ledger);

  std::string out;
  if (ledger.TornEnd) out += '\n';
  if (ledger.Empty) out += kLedgerHeader;
  const std::size_t prefix = out.size();
  for (const LedgerEntry& entry : entries) {
    const HealthSample now{entry.Day, entry.DesignMwh, entry.FullMwh, entry.CycleCount};
    const int battery = FindLedgerBattery(ledger, entry.Battery);
    const bool keep = mode == LedgerMerge::kRecord
                          ? DecideRecord(LastSampleOf(ledger, battery), now) == RecordDecision::kRecord
                          : PlausibleSample(now) && !HasSampleOn(ledger, battery, entry.Day);
    if (!keep) {
      ++outcome.Skipped;
      continue;
    }
    AppendLedgerLine(entry, out);
    AddLine(ledger, entry);
    ++outcome.Appended;
  }
  if (out.size() > prefix && !file->Append(out.data(), out.size())) {
    outcome.Ok = false;
    outcome.Error = files.LastError();
    outcome.Appended = 0;
    if (after != nullptr) ParseLedger(bytes, ledger);
  }
  if (after != nullptr) *after = std::move(ledger);
  return outcome;
}

}  // namespace ohm
