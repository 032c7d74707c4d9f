// The system's text for an error code, and the message box that shows it.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

inline constexpr std::size_t kErrorTextChars = 1024;

// The system's message for the code, line end included; false when there is
// none. A message of 1,024 characters or more gives true and an empty text.
bool LookUpErrorText(DWORD code, Text& text);
// The same, with "Unknown Error" when the system has no message.
Text GetErrorText(DWORD code);

// "Error %d: %s" in a warning box titled "Error"; a code of 0 stands for the
// calling thread's last error.
void ShowErrorBox(DWORD code, HWND owner);

// Every message box of the program goes through ShowMessageBox, so that tests
// can take the text instead of waiting for a click. Null restores MessageBoxW.
using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
void SetMessageBoxHook(MessageBoxFunction hook);
int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace ohm
