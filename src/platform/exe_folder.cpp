/*
 * Cuts the executable's path just before the separator in front of its file name.
 */
#include "platform/exe_folder.h"

#include "core/text_utils.h"
#include "platform/platform.h"

namespace ohm {

Text GetExeFolder() {
  Text path = FileSystem().ExecutablePath();
  const std::size_t name = FileNamePart(path);
  // The index is that of the name's first character: for "/opt/ohm" it is 5, and 4 characters
  // remain.
  if (name != 0) path.resize(name - 1);
  return path;
}

}  // namespace ohm
