#include "platform/win32/error_text_win32.h"

#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

// Network errors have their texts in a module of their own.
bool IsNetworkError(DWORD code) { return code >= 2100 && code < 3000; }

}  // namespace

bool LookUpErrorText(DWORD code, Text& text) {
  text.clear();
  HMODULE network = nullptr;
  if (IsNetworkError(code)) network = LoadSystemLibrary(L"netmsg.dll", LOAD_LIBRARY_AS_DATAFILE);
  // Without arguments to give, a message with inserts would fail as a whole.
  DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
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

}  // namespace ohm
