// What keyboard and screen-reader users rely on in a menu or a dialog: every
// item that can take an access key has one, no two share one, and every edit
// and combo box has a visible label right before it in z-order (the text a
// screen reader names it by). Each rule broken is one line of the result.
#pragma once

#include <windows.h>

#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"

namespace ohm::test {

// The character after a lone '&', upper-cased; 0 when there is none.
inline wchar_t AccessKeyOf(const std::wstring& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return static_cast<wchar_t>(std::towupper(text[i + 1]));
    ++i;
  }
  return 0;
}

inline std::string Utf8Of(const std::wstring& text) { return ToUtf8(reinterpret_cast<const char16_t*>(text.c_str())); }

// One level of a menu and, below it, each of its submenus.
inline void AddMenuFaults(HMENU menu, const std::string& where, std::vector<std::string>& faults) {
  std::map<wchar_t, std::wstring> keys;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
    item.dwTypeData = text;
    item.cch = 256;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) || (item.fType & MFT_SEPARATOR)) continue;
    std::wstring label(text);
    label = label.substr(0, label.find(L'\t'));  // not the shortcut after the tab
    const wchar_t key = AccessKeyOf(label);
    if (key == 0) {
      faults.push_back(where + ": \"" + Utf8Of(label) + "\" has no access key");
    } else if (!keys.emplace(key, label).second) {
      faults.push_back(where + ": \"" + Utf8Of(label) + "\" has the key of \"" + Utf8Of(keys[key]) + "\"");
    }
    if (item.hSubMenu) AddMenuFaults(item.hSubMenu, where + " > " + Utf8Of(label), faults);
  }
}

inline std::wstring ClassOf(HWND control) {
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  return name;
}

inline bool IsTextLabel(HWND control) {
  if (lstrcmpiW(ClassOf(control).c_str(), L"Static") != 0) return false;
  const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
  return (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) &&
         GetWindowTextLengthW(control) > 0;
}

// The dialog's visible controls in z-order. OK and Cancel are reached with
// Enter and Esc, a "..." button beside its box needs no letter of its own.
inline void AddDialogFaults(HWND dialog, const std::string& where, std::vector<std::string>& faults) {
  std::map<wchar_t, std::wstring> keys;
  HWND before = nullptr;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (!(style & WS_VISIBLE)) continue;  // templates of rows made at run time
    wchar_t buffer[512] = {};
    GetWindowTextW(control, buffer, 512);
    const std::wstring text(buffer);
    const std::wstring kind = ClassOf(control);
    const bool button = lstrcmpiW(kind.c_str(), L"Button") == 0 && (style & BS_TYPEMASK) != BS_GROUPBOX;
    const bool field = lstrcmpiW(kind.c_str(), L"Edit") == 0 || lstrcmpiW(kind.c_str(), L"ComboBox") == 0;
    const bool takes_prefix = button || (IsTextLabel(control) && !(style & SS_NOPREFIX));
    const wchar_t key = takes_prefix ? AccessKeyOf(text) : 0;
    const int id = GetDlgCtrlID(control);
    if (key != 0 && !keys.emplace(key, text).second) {
      faults.push_back(where + ": \"" + Utf8Of(text) + "\" has the key of \"" + Utf8Of(keys[key]) + "\"");
    }
    if (button && key == 0 && id != IDOK && id != IDCANCEL && text != L"...") {
      faults.push_back(where + ": \"" + Utf8Of(text) + "\" has no access key");
    }
    if (field) {
      if (!before || !IsTextLabel(before)) {
        faults.push_back(where + ": control " + std::to_string(id) + " has no label before it");
      } else if (!(style & ES_READONLY) || lstrcmpiW(kind.c_str(), L"ComboBox") == 0) {
        wchar_t label[512] = {};
        GetWindowTextW(before, label, 512);
        // A value that cannot be typed into needs a name, not a key to reach it.
        if (AccessKeyOf(label) == 0) faults.push_back(where + ": the label \"" + Utf8Of(label) + "\" has no access key");
      }
    }
    before = control;
  }
}

}  // namespace ohm::test
