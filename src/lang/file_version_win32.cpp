#include "lang/file_version_win32.h"

#include <windows.h>

#include <vector>

#include "core/format.h"
#include "core/text_utils.h"

namespace ohm {

namespace {

bool QueryText(std::vector<char>& block, const Text& name, TextView& value) {
  void* data = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), W(name), &data, &length) || data == nullptr) return false;
  const auto* chars = static_cast<const char16_t*>(data);
  std::size_t size = 0;
  while (size < length && chars[size] != u'\0') ++size;  // length may count the terminator
  value = TextView(chars, size);
  return true;
}

}  // namespace

std::optional<Text> ReadFileVersion(TextView path) {
  const Text file(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(W(file), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(W(file), 0, size, block.data())) return std::nullopt;

  Text table = u"040904E4";
  void* data = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &data, &length) && data &&
      length >= 4) {
    const auto* pair = static_cast<const WORD*>(data);
    const Text found = Format(u"%4.4X%4.4X", pair[0], pair[1]);
    TextView probe;
    if (QueryText(block, u"\\StringFileInfo\\" + found + u"\\", probe)) table = found;
  }
  TextView value;
  if (!QueryText(block, u"\\StringFileInfo\\" + table + u"\\FileVersion", value)) return std::nullopt;
  return Text(TrimBlanks(CopyBounded(value)));
}

}  // namespace ohm
