// Which bytes the Linux tool's report and log files get: Linux text (UTF-8
// without a byte-order mark, LF) unless the .cfg file asks for the Windows
// program's bytes with WindowsFileBytes=1.
#pragma once

namespace ohm {

bool WindowsFileBytesChosen();

}  // namespace ohm
