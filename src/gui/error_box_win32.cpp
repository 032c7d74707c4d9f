#include "gui/error_box_win32.h"

#include "core/format.h"
#include "gui/dialog_colours_win32.h"
#include "gui/message_box_win32.h"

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
  // The system's box is light: a dark program shows its own where it can.
  if (ProgramDark()) {
    if (const int answer = ShowOwnMessageBox(owner, text, caption, type)) return answer;
  }
  return MessageBoxW(owner, text, caption, type);
}

}  // namespace ohm
