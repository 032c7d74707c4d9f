/*
 * Fills and runs the About box. OnInitDialog sets the texts, decides whether the translator's name
 * is a link, and gives the link controls their font and keyboard handling. After that DialogProc
 * colours the links, shows the hand cursor over them and opens them. Mouse clicks go through
 * LinkAt and keyboard use through WM_COMMAND, and both end in OpenLink. translator_link_ must be
 * settled before those messages can treat the name as a link.
 */
#include "gui/about_dialog_win32.h"

#include <utility>

#include "gui/colour_mode_win32.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dpi_win32.h"
#include "gui/keyboard_link_win32.h"
#include "gui/link_address.h"
#include "gui/window_utils_win32.h"
#include "lang/language_settings.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {
constexpr wchar_t kCaption[] = L"Ohmbrook";
}  // namespace

AboutDialog::AboutDialog(Text about_text, Text web_address)
    : DialogBase(IDD_ABOUT), about_text_(std::move(about_text)), web_address_(std::move(web_address)) {
  if (about_text_.size() > kTextChars) about_text_.resize(kTextChars);
  if (web_address_.size() > kTextChars) web_address_.resize(kTextChars);
}

AboutDialog::~AboutDialog() { ReleaseLinkFont(); }

// Clearing the handle makes a second call harmless, so both OnInitDialog and the destructor can
// use it.
void AboutDialog::ReleaseLinkFont() {
  if (link_font_) DeleteObject(link_font_);
  link_font_ = nullptr;
}

void AboutDialog::OnInitDialog() {
  HWND dialog = Window();
  const LanguageSettings& language = Language();
  // With no translator named, the label and the name are both hidden rather than left empty.
  if (language.TranslatorName.empty()) {
    ShowWindow(GetDlgItem(dialog, IDC_ABOUT_TRANSLATION_LABEL), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_ABOUT_TRANSLATOR), SW_HIDE);
  } else {
    SetDlgItemTextW(dialog, IDC_ABOUT_TRANSLATOR, W(language.TranslatorName));
  }
  // Whatever address a language file gives, only a web or mail address is ever opened.
  translator_link_ = !language.TranslatorName.empty() && IsWebOrMailAddress(language.TranslatorUrl);
  SetWindowTextW(dialog, kCaption);
  SetDlgItemTextW(dialog, IDC_ABOUT_TEXT, W(about_text_));
  SetDlgItemTextW(dialog, IDC_ABOUT_WEB, W(web_address_));
  // Frees the font of an earlier showing of the same object before its handle is replaced.
  ReleaseLinkFont();
  // The links are in the dialog's own face and size.
  link_font_ = CreateLinkFontLike(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  SendDlgItemMessageW(dialog, IDC_ABOUT_WEB, WM_SETFONT, reinterpret_cast<WPARAM>(link_font_), FALSE);
  if (translator_link_)
    SendDlgItemMessageW(dialog, IDC_ABOUT_TRANSLATOR, WM_SETFONT, reinterpret_cast<WPARAM>(link_font_), FALSE);
  // The links are reached with Tab and opened with Enter, as well as clicked.
  MakeKeyboardLink(GetDlgItem(dialog, IDC_ABOUT_WEB), true);
  if (translator_link_) MakeKeyboardLink(GetDlgItem(dialog, IDC_ABOUT_TRANSLATOR), true);
  CenterWindow(dialog);
}

int AboutDialog::LinkAt(POINT point) const {
  // Takes client coordinates. Hidden children are skipped, so a hidden translator line is never
  // hit.
  HWND child = ChildWindowFromPointEx(Window(), point, CWP_SKIPINVISIBLE);
  // A point over no child gives the dialog itself, one outside it gives null.
  if (!child || child == Window()) return 0;
  const int id = GetDlgCtrlID(child);
  if (id == IDC_ABOUT_WEB) return id;
  if (id == IDC_ABOUT_TRANSLATOR && translator_link_) return id;
  return 0;
}

// An id of 0 opens nothing, so the result of LinkAt can be passed unchecked. translator_link_ is
// not tested here: callers must have done that.
void AboutDialog::OpenLink(int link) {
  if (link == IDC_ABOUT_WEB) OpenWithShell(Window(), web_address_);
  if (link == IDC_ABOUT_TRANSLATOR) OpenWithShell(Window(), Language().TranslatorUrl);
}

INT_PTR AboutDialog::DialogProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return FALSE;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      // Other static controls, and a translator's name that is no link, are left to the handling
      // outside this procedure.
      if (id != IDC_ABOUT_WEB && !(id == IDC_ABOUT_TRANSLATOR && translator_link_)) return FALSE;
      auto dc = reinterpret_cast<HDC>(wparam);
      HBRUSH dark = DialogControlColours(message, dc);
      // Set after DialogControlColours, so that the text is drawn without its own background box
      // whatever that call chose.
      SetBkMode(dc, TRANSPARENT);
      if (dark) {
        SetTextColor(dc, ProgramScheme().Link);
        return reinterpret_cast<INT_PTR>(dark);
      }
      // High contrast takes the system's own link colour, since a fixed dark blue could be
      // unreadable on the user's background.
      SetTextColor(dc, ReadColourEnvironment().HighContrast ? GetSysColor(COLOR_HOTLIGHT) : kLinkColour);
      // A system brush belongs to Windows and must not be deleted, so handing it out with each
      // message leaks nothing.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_MOUSEMOVE: {
      // The halves are signed: without the cast to short, -1 would be read as 65535.
      const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (!LinkAt(point)) return FALSE;
      SetCursor(LoadCursorW(ResourceModule(), MAKEINTRESOURCEW(IDC_POINTING_HAND)));
      // TRUE marks the message as handled while the pointer is over a link.
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      const int link = LinkAt(point);
      OpenLink(link);
      return link ? TRUE : FALSE;
    }
    case WM_COMMAND:
      // Only notification code 0, which is a click for static controls and buttons, goes on; other
      // notifications from the controls are ignored.
      if (HIWORD(wparam) != 0) return FALSE;
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        // The dialog's result is the id of the button, IDOK or IDCANCEL.
        EndDialog(Window(), LOWORD(wparam));
        return TRUE;
      }
      // A link opened with the keyboard.
      if (LOWORD(wparam) == IDC_ABOUT_WEB || (LOWORD(wparam) == IDC_ABOUT_TRANSLATOR && translator_link_)) {
        OpenLink(LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace ohm
