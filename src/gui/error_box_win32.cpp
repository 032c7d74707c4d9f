#include "gui/error_box_win32.h"

#include "core/format.h"

namespace ohm {

namespace {

MessageBoxFunction g_message_box_hook = nullptr;

// Network errors have their texts in a module of their own.
bool IsNetworkError(DWORD code) { return code >= 2100 && code < 3000; }

}  // namespace

bool LookUpErrorText(DWORD code, Text& text) {
  text.clear();
  HMODULE network = nullptr;
  if (IsNetworkError(code)) network = LoadLibraryExW(L"netmsg.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER;
  if (network != nullptr) flags |= FORMAT_MESSAGE_FROM_HMODULE;
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(flags, network, code, LANG_USER_DEFAULT,
                                      reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  const bool found = length != 0 && message != nullptr;
  if (found && length < kErrorTextChars) text.assign(U(message), length);
  if (message != nullptr) LocalFree(message);
  if (network != nullptr) FreeLibrary(network);
  return found;
}

Text GetErrorText(DWORD code) {
  Text text;
  if (!LookUpErrorText(code, text)) text = u"Unknown Error";
  return text;
}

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
