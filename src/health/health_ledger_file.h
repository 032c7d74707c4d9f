// The battery history on disk: where it lives, and reads and appends that
// hold the file's lock, so that the window, the loops and the exports of
// one user never write between another's read and append.
#pragma once

#include <span>

#include "health/health_ledger.h"
#include "platform/files.h"

namespace ohm {

inline constexpr TextView kLedgerFileName = u"battery-history.tsv";

// OHMBROOK_STATE_DIR when set; else beside a portable settings file (one
// beside the program); else the user's state folder. Empty when none is known.
Text LedgerPath(Files& files);

struct LedgerOutcome {
  bool Ok = true;
  int Error = 0;              // the system's code when not Ok
  std::size_t Appended = 0;   // lines written
  std::size_t Skipped = 0;    // entries the ledger already had, or that record nothing
};

// A missing file is an empty ledger.
bool ReadLedger(Files& files, TextView path, Ledger& ledger, int& error);

enum class LedgerMerge : std::uint8_t {
  kRecord,  // reads of now: DecideRecord says which make a line
  kImport,  // a report's periods: each plausible one that HasPeriod does not find
};

// Under the lock: reads the file, keeps what the mode lets in and appends it
// with one write (after a line end that ends a torn last line). Makes the
// folder when needed. `after`, when given, receives the ledger as written;
// for a record that may be its last lines alone, each battery's last among them.
LedgerOutcome MergeIntoLedger(Files& files, TextView path, std::span<const LedgerEntry> entries, LedgerMerge mode,
                              Ledger* after = nullptr);

}  // namespace ohm
