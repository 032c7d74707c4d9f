// What the clipboard holds as UTF-16 text, for the tests that copy.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm::test {

inline Text ReadClipboardText(HWND owner) {
  Text text;
  if (!OpenClipboard(owner)) return u"<cannot open>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = U(p);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace ohm::test
