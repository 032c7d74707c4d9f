// The page of --watch fitted to the terminal: what a glance needs (each
// battery's name, state and percentage, its time left or to full) first,
// the rest while rows remain, and a last row that says how much is hidden.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"

namespace ohm {

// `page` is the summary's text, lines ended by LF. The result has at most
// `rows` lines (0 or less: no limit) of at most `columns` characters (0 or
// less: no limit), in the page's own order; when lines are left out, the last
// is `hidden_mark` ("%d" the count).
std::string FitWatchPage(std::string_view page, int rows, int columns, TextView hidden_mark);

}  // namespace ohm
