// The page of --watch fitted to the terminal: what a glance needs (each
// battery's name, state and percentage, its time left or to full) first,
// the rest while rows remain, and a last row that says how much is hidden.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ohm {

// `page` is the summary's text, lines ended by LF. The result has at most
// `rows` lines (rows of 0 or less: no limit), in the page's own order.
std::string FitWatchPage(std::string_view page, int rows);

}  // namespace ohm
