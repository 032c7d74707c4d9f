#include "gui/dialog_font_win32.h"

#include "core/text.h"
#include "gui/dialog_template.h"
#include "gui/dpi_win32.h"

namespace ohm {

namespace {

// Room for the program's largest template and more; one that does not fit is
// made as it is.
constexpr std::size_t kTemplateBytes = 8192;

// One for the process, which makes its windows on one thread: the dialog
// manager reads a template only while it makes the dialog's controls, before
// any code of the dialog could make another. Not on the stack, which may be
// short when the crash report comes.
struct TemplateCopy {
  alignas(4) std::uint8_t Bytes[kTemplateBytes];
  std::size_t Size = 0;
};
TemplateCopy g_copy;

// The template in the message font; Size 0 when it cannot be made.
void CopyInMessageFont(HMODULE module, WORD template_id, HWND parent, TemplateCopy& copy) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(template_id), RT_DIALOG);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  LOGFONTW font{};
  int points = 0;
  if (!bytes || !DialogMessageFont(parent ? WindowDpi(parent) : SystemDpi(), font, points)) return;
  const DialogFont face{U(font.lfFaceName), points, static_cast<int>(font.lfWeight), font.lfItalic != 0};
  copy.Size = ReplaceDialogFont({bytes, SizeofResource(module, found)}, face, copy.Bytes);
}

}  // namespace

bool DialogMessageFont(int dpi, LOGFONTW& font, int& points) {
  if (!MessageLogFont(dpi, font)) return false;
  points = FontPointsFromHeight(static_cast<int>(font.lfHeight), dpi);
  return points > 0 && font.lfFaceName[0] != 0;
}

HFONT CreateDialogFont(int dpi) {
  LOGFONTW font{};
  int points = 0;
  if (!DialogMessageFont(dpi, font, points)) return nullptr;
  // As the dialog manager makes a template's font: from whole points.
  font.lfHeight = -MulDiv(points, dpi, 72);
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

namespace {

// The template in the message font, in the one copy; null: use the resource.
const DLGTEMPLATE* TemplateInMessageFont(HMODULE module, WORD template_id, HWND parent) {
  TemplateCopy& copy = g_copy;
  copy.Size = 0;
  CopyInMessageFont(module, template_id, parent, copy);
  return copy.Size ? reinterpret_cast<const DLGTEMPLATE*>(copy.Bytes) : nullptr;
}

}  // namespace

INT_PTR RunDialogInMessageFont(HMODULE module, WORD template_id, HWND parent, DLGPROC procedure, LPARAM param) {
  const DLGTEMPLATE* adjusted = TemplateInMessageFont(module, template_id, parent);
  if (!adjusted) return DialogBoxParamW(module, MAKEINTRESOURCEW(template_id), parent, procedure, param);
  return DialogBoxIndirectParamW(module, adjusted, parent, procedure, param);
}

HWND CreateDialogInMessageFont(HMODULE module, WORD template_id, HWND parent, DLGPROC procedure, LPARAM param) {
  const DLGTEMPLATE* adjusted = TemplateInMessageFont(module, template_id, parent);
  if (!adjusted) return CreateDialogParamW(module, MAKEINTRESOURCEW(template_id), parent, procedure, param);
  return CreateDialogIndirectParamW(module, adjusted, parent, procedure, param);
}

}  // namespace ohm
