#include "gui/error_box_win32.h"

#include "core/format.h"

namespace ohm {

namespace {

MessageBoxFunction g_message_box_hook = nullptr;

}  // namespace

void ShowErrorBox(DWORD code, HWND owner) {
  if (code == 0) code = GetLastError();
  char16_t text[kErrorTextChars];
  // The code prints as Windows prints it with %d: HRESULT-style codes come out negative.
  FormatInto(text, kErrorTextChars, u"Error %d: %s", static_cast<std::int32_t>(code), GetErrorText(code));
  ShowMessageBox(owner, W(text), L"Error", MB_ICONWARNING | MB_OK);
}

void SetMessageBoxHook(MessageBoxFunction hook) { g_message_box_hook = hook; }

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  if (g_message_box_hook != nullptr) return g_message_box_hook(owner, text, caption, type);
  return MessageBoxW(owner, text, caption, type);
}

}  // namespace ohm
