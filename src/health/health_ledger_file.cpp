/*
 * Finds where the ledger lives, reads it, and merges new entries into it while holding the locked
 * file. A merge reads only as much as its mode needs, tests each entry against the ledger in
 * memory and collects the kept lines for a single append. Kept entries join the ledger in memory
 * at once, so later entries of the same call are judged against them too.
 */
#include "health/health_ledger_file.h"

#include <algorithm>
#include <memory>

#include "core/text_utils.h"
#include "platform/make_folders.h"

namespace ohm {

namespace {

// Years of four batteries' days are well under a megabyte.
constexpr std::size_t kMaxLedgerBytes = 64u << 20;
constexpr int kFileNotFound = 2;  // ENOENT and ERROR_FILE_NOT_FOUND alike
// Some 150 lines: weeks of four batteries' days.
constexpr std::size_t kTailBytes = 8192;

// An empty folder stays empty, so that "no place known" reaches the caller instead of a bare file
// name.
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
  line.Sample = SampleOf(entry);
  ledger.Lines.push_back(line);
}

// A record needs each battery's last line alone: the file's end holds it
// in all but a history that a battery left long ago, and a process of the
// tool reads a few kilobytes rather than years. An import asks of every day.
bool ReadForMerge(LockedFile& file, std::span<const LedgerEntry> entries, LedgerMerge mode, std::string& bytes,
                  Ledger& ledger) {
  bool whole = true;
  if (mode == LedgerMerge::kRecord) {
    // A tail that is the whole file is parsed below without a second read. A partial one serves
    // only if it has a line of every entry's battery.
    if (!file.ReadTail(bytes, kTailBytes, whole)) return false;
    if (!whole) {
      // The tail starts inside a line.
      const std::size_t first = bytes.find('\n');
      ParseLedger(first == std::string::npos ? std::string_view() : std::string_view(bytes).substr(first + 1), ledger);
      // The parse may have been given no bytes at all, yet the file has some; left as empty, it
      // would get a second header in its middle.
      ledger.Empty = false;
      // A battery absent from the tail may be new or may have an older line further up; only the
      // whole file can tell.
      if (first != std::string::npos && std::none_of(entries.begin(), entries.end(), [&](const LedgerEntry& e) {
            return FindLedgerBattery(ledger, e.Battery) < 0;
          })) {
        return true;
      }
    }
  }
  if (mode != LedgerMerge::kRecord || !whole) {
    if (!file.ReadAll(bytes, kMaxLedgerBytes)) return false;
  }
  ParseLedger(bytes, ledger);
  return true;
}

}  // namespace

Text LedgerPath(Files& files) {
  Text own = files.StateFolderOverride();
  if (!own.empty()) return InFolder(std::move(own));
  const Text exe = files.ExecutablePath();
  if (!exe.empty() && files.Exists(ReplaceExtension(exe, u".cfg"))) {
    const std::size_t name = FileNamePart(exe);
    // Cuts the separator before the file name as well, since InFolder adds one; a bare program
    // name means the current folder.
    return name > 0 ? InFolder(exe.substr(0, name - 1)) : InFolder(Text(u"."));
  }
  return InFolder(files.UserStateFolder());
}

bool ReadLedger(Files& files, TextView path, Ledger& ledger, int& error) {
  std::string bytes;
  if (!files.ReadFile(path, bytes, kMaxLedgerBytes)) {
    error = files.LastError();
    // Some other code can also mean a missing file, as when its folder is missing, so only a file
    // that exists and cannot be read is a failure.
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
  Ledger ledger;
  if (!file || !ReadForMerge(*file, entries, mode, bytes, ledger)) {
    outcome.Ok = false;
    outcome.Error = files.LastError();
    return outcome;
  }

  std::string out;
  if (ledger.TornEnd) out += '\n';
  if (ledger.Empty) out += kLedgerHeader;
  // Marks the end of the repair and the header: if no entry is kept, `out` has not grown past it
  // and the file is not touched.
  const std::size_t prefix = out.size();
  // Taken before the loop, because AddLine makes Lines grow and HasPeriod must tell old lines from
  // those of this import.
  const std::size_t earlier = ledger.Lines.size();
  for (const LedgerEntry& entry : entries) {
    const HealthSample now = SampleOf(entry);
    const int battery = FindLedgerBattery(ledger, entry.Battery);
    const bool keep = mode == LedgerMerge::kRecord
                          ? DecideRecord(LastSampleOf(ledger, battery), now) == RecordDecision::kRecord
                          : PlausibleSample(now) && !HasPeriod(ledger, battery, now, earlier);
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
    // Saved before the read below, which could replace the system's last error. That read is
    // needed because the ledger in memory already holds lines that the failed append may not have
    // written.
    outcome.Error = files.LastError();
    outcome.Appended = 0;
    if (after != nullptr) ReadForMerge(*file, entries, mode, bytes, ledger);
  }
  if (after != nullptr) *after = std::move(ledger);
  return outcome;
}

}  // namespace ohm
