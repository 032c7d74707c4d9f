/*
 * Adds the texts of the menu and dialog resources to a language file that is being written. The
 * numeric ids of a resource type are collected first; then each resource is loaded, read and
 * destroyed, with writer.Section set before its keys are written. Menus go through WalkMenuTexts,
 * the walk that translation uses too, so that both sides number the items alike. Dialogs are
 * created as windows, because their captions and control texts are read from the windows.
 */
#include "lang/resource_sections_win32.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "lang/menu_walk_win32.h"
#include "lang/translate_win32.h"

namespace ohm {

namespace {

// Section names are built from numeric ids, so resources named by a string are passed over.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
  if (IS_INTRESOURCE(name)) {
    reinterpret_cast<std::vector<WORD>*>(ids)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  }
  return TRUE;
}

// The enumeration calls back before it returns, so the address of the local vector is valid
// throughout.
std::vector<WORD> ResourceIds(LPCWSTR type) {
  std::vector<WORD> ids;
  EnumResourceNamesW(ResourceModule(), type, CollectId, reinterpret_cast<LONG_PTR>(&ids));
  return ids;
}

void WriteMenuItem(const MenuItemText& item, void* writer) {
  WriteIfAbsent(*static_cast<LanguageWriter*>(writer), DecimalText(item.Key), item.Label);
}

// FALSE leaves each message to the default dialog handling; the dialog exists only to be read.
INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

BOOL CALLBACK WriteControl(HWND control, LPARAM writer) {
  const int id = GetDlgCtrlID(control);
  wchar_t text[kResourceChars];
  wchar_t class_name[kNameChars];
  // A control needs a positive id to serve as its key and a text to translate. TRUE in these early
  // returns means going on with the next control.
  if (id <= 0 || GetWindowTextW(control, text, kResourceChars) <= 0) return TRUE;
  // A date picker's text is today's date, nothing to translate.
  if (GetClassNameW(control, class_name, kNameChars) > 0 && lstrcmpiW(class_name, L"sysdatetimepick32") == 0) {
    return TRUE;
  }
  WriteIfAbsent(*reinterpret_cast<LanguageWriter*>(writer), DecimalText(id), U(text));
  return TRUE;
}

void WriteMenus(LanguageWriter& writer) {
  for (WORD id : ResourceIds(RT_MENU)) {
    writer.Section = u"menu_" + DecimalText(id);
    HMENU menu = LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(id));
    if (!menu) continue;
    WalkMenuTexts(menu, WriteMenuItem, &writer);
    DestroyMenu(menu);
  }
}

void WriteDialogs(LanguageWriter& writer) {
  for (WORD id : ResourceIds(RT_DIALOG)) {
    // Checked before the window is created, so an excluded dialog gets no section at all.
    if (std::find(std::begin(ExcludedDialogs), std::end(ExcludedDialogs), id) != std::end(ExcludedDialogs)) {
      continue;
    }
    writer.Section = u"dialog_" + DecimalText(id);
    HWND dialog = CreateDialogParamW(ResourceModule(), MAKEINTRESOURCEW(id), nullptr, SilentDialogProc, 0);
    if (!dialog) continue;
    wchar_t caption[kResourceChars];
    if (GetWindowTextW(dialog, caption, kResourceChars) > 0) WriteIfAbsent(writer, u"caption", U(caption));
    // The enumeration also reaches children of child windows, and their texts go into the same
    // section.
    EnumChildWindows(dialog, WriteControl, reinterpret_cast<LPARAM>(&writer));
    DestroyWindow(dialog);
  }
}

}  // namespace

void WriteResourceSections(LanguageWriter& writer) {
  WriteMenus(writer);
  WriteDialogs(writer);
}

}  // namespace ohm
