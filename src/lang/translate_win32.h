// Menus and dialogs in the language of the language file, and the
// right-to-left layout it can ask for.
#pragma once

#include <windows.h>

namespace ohm {

// The module whose menus, dialogs and version the language code reads: the
// executable unless a test points it at another image.
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);

// Loads the menu and replaces the texts that the language file translates.
// The caller owns the menu.
HMENU LoadTranslatedMenu(WORD menu_id);

// Replaces the caption and control texts that the language file translates.
void TranslateDialog(HWND dialog, WORD template_id);

inline constexpr unsigned kRtlMirrorChildren = 1;  // mirror the children's positions
inline constexpr unsigned kRtlChildLayout = 2;     // give the children the right-to-left style
// Does nothing unless the language file asks for right-to-left.
void ApplyRtlLayout(HWND window, unsigned flags);

}  // namespace ohm
