#include "app/tool_messages_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_name_bytes.h"

namespace ohm {

int SayFileError(TextView path, int error) {
  // Bytes as given: a name that is no UTF-8 is shown as the shell passed it.
  const std::string what = path.empty() ? std::string("standard output") : FileNameBytes(path);
  std::fprintf(stderr, "ohmbrook: %s: %s\n", what.c_str(), std::strerror(error != 0 ? error : EIO));
  return 1;
}

int SayStandardOutputError() { return SayFileError(TextView(), errno); }

int SayUsageError(std::string_view problem) {
  std::fprintf(stderr, "ohmbrook: %.*s\nTry 'ohmbrook --help' for more information.\n",
               static_cast<int>(problem.size()), problem.data());
  return 2;
}

int SayProblem(std::string_view problem, int exit_code) {
  std::fprintf(stderr, "ohmbrook: %.*s\n", static_cast<int>(problem.size()), problem.data());
  return exit_code;
}

}  // namespace ohm
