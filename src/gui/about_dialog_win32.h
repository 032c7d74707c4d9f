// The About box: the program's name, the about text, the maker's web address
// as a link, and the translator named by the language file.
#pragma once

#include <windows.h>

#include "core/text.h"
#include "gui/dialog_base_win32.h"

namespace ohm {

class AboutDialog : public DialogBase {
 public:
  static constexpr COLORREF kLinkColour = 0xC00000;  // dark blue
  static constexpr std::size_t kTextChars = 255;

  // Both texts are cut to 255 characters.
  AboutDialog(Text about_text, Text web_address);
  // Frees the link font: the window and its controls are gone by then.
  ~AboutDialog() override;

  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void OnInitDialog();
  // The link under the client point: 1004, 1006 when the translator's name is a link, or 0.
  int LinkAt(POINT point) const;
  void OpenLink(int link);
  void ReleaseLinkFont();

  Text about_text_;
  Text web_address_;
  // Only a web or mail address from the language file makes the name a link.
  bool translator_link_ = false;
  HFONT link_font_ = nullptr;
};

}  // namespace ohm
