/*
 * Puts the texts of the language file into menus and dialogs and applies the right-to-left layout.
 * LoadTranslatedMenu and TranslateDialog set the shared section from the resource id, and the
 * callbacks then look up each item or control in it by key. Whatever has no translation keeps its
 * text from the resource. ApplyRtlLayout is separate from this and depends on the Rtl setting and
 * its flags.
 */
#include "lang/translate_win32.h"

#include "lang/language_settings.h"
#include "lang/menu_walk_win32.h"

namespace ohm {

namespace {

HMODULE g_resource_module = nullptr;

void TranslateMenuItem(const MenuItemText& item, void*) {
  LanguageValue value;
  if (!ReadLanguageValue(item.Key, value)) return;
  // A copy is needed because the label and the tail must form one terminated string for the menu
  // call.
  Text text(value.View());
  text += item.Tail;  // the shortcut text stays as the resource has it
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;  // id, submenu and state stay
  info.dwTypeData = const_cast<wchar_t*>(W(text));
  SetMenuItemInfoW(item.Menu, item.Position, TRUE, &info);
}

BOOL CALLBACK TranslateControl(HWND control, LPARAM) {
  LanguageValue value;
  // A control whose id has no value in the section is left alone. Controls that share an id get
  // the same text.
  if (ReadLanguageValue(GetDlgCtrlID(control), value)) SetWindowTextW(control, W(value.Chars));
  return TRUE;
}

void AddExStyle(HWND window, LONG bits) {
  SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | bits);
}

BOOL CALLBACK SetChildLayout(HWND child, LPARAM) {
  AddExStyle(child, WS_EX_LAYOUTRTL);
  return TRUE;
}

// Moves a child to the mirrored place in its parent, keeping its size and its top edge.
BOOL CALLBACK MirrorChild(HWND child, LPARAM) {
  HWND parent = GetParent(child);
  RECT rect;
  RECT client;
  if (!parent || !GetWindowRect(child, &rect) || !GetClientRect(parent, &client)) return TRUE;
  // The window rectangle is in screen coordinates; mapped as two points, it becomes relative to
  // the parent's client area.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  // The old gap on the right becomes the new left edge: in a client area 200 wide, a child from 10
  // to 60 moves to 140 and ends at 190.
  SetWindowPos(child, nullptr, client.right - rect.right - client.left, rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

}  // namespace

HMODULE ResourceModule() { return g_resource_module ? g_resource_module : GetModuleHandleW(nullptr); }

void SetResourceModule(HMODULE module) { g_resource_module = module; }

HMENU LoadTranslatedMenu(WORD menu_id) {
  HMENU menu = LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(menu_id));
  // A null menu is returned as it is, so the caller still has to check for it.
  if (!menu || !LanguageFileInUse()) return menu;
  SetLanguageSection(u"menu_", menu_id);
  WalkMenuTexts(menu, TranslateMenuItem, nullptr);
  return menu;
}

void TranslateDialog(HWND dialog, WORD template_id) {
  if (!LanguageFileInUse()) return;
  SetLanguageSection(u"dialog_", template_id);
  LanguageValue value;
  if (ReadLanguageValue(u"caption", value)) SetWindowTextW(dialog, W(value.Chars));
  EnumChildWindows(dialog, TranslateControl, 0);
}

void ApplyRtlLayout(HWND window, unsigned flags) {
  if (!Language().Rtl) return;
  if (flags & kRtlChildLayout) EnumChildWindows(window, SetChildLayout, 0);
  if (flags & kRtlMirrorChildren) EnumChildWindows(window, MirrorChild, 0);
  // Comes last: once the window has this style its client coordinates run from the right, and
  // MirrorChild would compute the places of its direct children in mirrored coordinates.
  AddExStyle(window, WS_EX_LAYOUTRTL);
}

}  // namespace ohm
