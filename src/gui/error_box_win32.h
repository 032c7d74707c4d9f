// The message box that shows a system error, and the one road every message
// box of the program takes.
#pragma once

#include <windows.h>

#include "core/text.h"
#include "platform/win32/error_text_win32.h"

namespace ohm {

// "Error %d: %s" in a warning box titled "Error"; a code of 0 stands for the
// calling thread's last error.
void ShowErrorBox(DWORD code, HWND owner);

// Every message box of the program goes through ShowMessageBox, so that tests
// can take the text instead of waiting for a click. Null restores MessageBoxW.
using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
void SetMessageBoxHook(MessageBoxFunction hook);
int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace ohm
