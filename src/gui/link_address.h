// Which addresses the program hands to the shell when a link is clicked.
#pragma once

#include "core/text.h"

namespace ohm {

// True for a web or mail address: "http://", "https://" or "mailto:" in any
// case, followed by something, without blanks, control characters or quotes.
// The shell runs whatever else it is given (a program, a file: address, a
// script), so a text from a language file that anyone may hand out is opened
// only when this holds.
bool IsWebOrMailAddress(TextView address);

}  // namespace ohm
