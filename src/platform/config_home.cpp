#include "platform/config_home.h"

#include <string_view>

#include "platform/file_name_bytes.h"

namespace ohm {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// "/" stays whole: it is a folder too.
std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // "/home/u//" becomes "/home/u". The view still points into the caller's string.
  return path;
}

Text XdgHome(const char* xdg_value, const char* home, const char* in_home) {
  if (IsAbsolute(xdg_value)) return FileNameFromBytes(WithoutTrailingSlashes(xdg_value));
  if (!IsAbsolute(home)) return Text();
  std::string_view base = WithoutTrailingSlashes(home);
  if (base == "/") base = "";
  return FileNameFromBytes(std::string(base) + in_home);
}

}  // namespace

Text XdgConfigHome(const char* xdg_config_home, const char* home) {
  return XdgHome(xdg_config_home, home, "/.config");
}

Text XdgStateHome(const char* xdg_state_home, const char* home) {
  return XdgHome(xdg_state_home, home, "/.local/state");
}

}  // namespace ohm
