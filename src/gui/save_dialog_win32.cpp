#include "gui/save_dialog_win32.h"

#include <commdlg.h>

#include <cstddef>

namespace ohm {

namespace {

// The structure as Windows 2000 defined it, without the trailing members that
// later versions added; 76 bytes in the 32-bit build.
constexpr DWORD kOpenFileNameSize = offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR);
static_assert(sizeof(void*) != 4 || kOpenFileNameSize == 76);

SaveFileHook save_file_hook = nullptr;

}  // namespace

void SetSaveFileHook(SaveFileHook hook) { save_file_hook = hook; }

bool ChooseSaveFile(HWND owner, TextView filter, TextView title, TextView default_extension, Text& path,
                    int* filter_index, bool confirm_overwrite) {
  if (save_file_hook) {
    return save_file_hook(owner, filter, title, default_extension, path, filter_index, confirm_overwrite);
  }
  // The dialog reads the filter up to its double zero: make sure there is one.
  Text filter_list(filter);
  filter_list.append(2, u'\0');
  const Text title_text(title);
  const Text extension(default_extension);

  wchar_t file[kPathChars] = {};
  path.copy(U(file), (path.size() < kPathChars - 1 ? path.size() : kPathChars - 1));

  OPENFILENAMEW ofn{};
  ofn.lStructSize = kOpenFileNameSize;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = W(filter_list);
  ofn.nFilterIndex = filter_index != nullptr ? static_cast<DWORD>(*filter_index) : 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = kPathChars;
  ofn.lpstrTitle = title_text.empty() ? nullptr : W(title_text);
  ofn.Flags = (confirm_overwrite ? OFN_OVERWRITEPROMPT : 0) | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER;
  ofn.lpstrDefExt = extension.empty() ? nullptr : W(extension);
  if (!GetSaveFileNameW(&ofn)) return false;

  path.assign(U(file));
  if (filter_index != nullptr) *filter_index = static_cast<int>(ofn.nFilterIndex);
  return true;
}

}  // namespace ohm
