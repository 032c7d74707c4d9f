/*
 * Makes a folder by first recursing into its parent, stopping at an empty path or an existing one.
 */
#include "platform/make_folders.h"

#include "core/text_utils.h"

namespace ohm {

bool MakeFolders(Files& files, TextView folder) {
  if (folder.empty() || files.Exists(folder)) return true;
  const std::size_t name = FileNamePart(folder);
  if (name > 1 && !MakeFolders(files, folder.substr(0, name - 1))) return false;
  return files.CreateFolder(folder);
}

}  // namespace ohm
