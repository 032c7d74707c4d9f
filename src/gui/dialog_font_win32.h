// Dialogs made in the system's message font: the template's fixed font is
// replaced at load, so that dialog units, and with them the layout, follow
// the font the user has.
#pragma once

#include <windows.h>

namespace ohm {

// The message font at the DPI as a dialog template says it: its face and
// points. False when the system gives none.
bool DialogMessageFont(int dpi, LOGFONTW& font, int& points);
// What the dialog manager makes of the message font at another DPI; the
// caller deletes it.
HFONT CreateDialogFont(int dpi);

// DialogBoxParamW and CreateDialogParamW on the module's template in the
// message font at the owner's DPI. A template that cannot be read so is used
// as it is.
INT_PTR RunDialogInMessageFont(HMODULE module, WORD template_id, HWND parent, DLGPROC procedure, LPARAM param);
HWND CreateDialogInMessageFont(HMODULE module, WORD template_id, HWND parent, DLGPROC procedure, LPARAM param);

}  // namespace ohm
