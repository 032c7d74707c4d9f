// Process preparation of the Windows program before any road is taken.
#pragma once

namespace ohm {

// Loads the common control classes; on failure tells the user and returns false.
bool LoadCommonControls();
// File access to missing drives never brings up a system error box.
void SetQuietErrorMode();

}  // namespace ohm
