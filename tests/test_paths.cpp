/*
 * Turns paths relative to the source or build folder into full native ones.
 */
#include "test_paths.h"

namespace ohm::test {

namespace {
Text Native(const char* root, const char* relative) {
  Text path = FromUtf8(root);
  path += u'/';
  path += FromUtf8(relative);
#ifdef _WIN32
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  // On Windows, /src and a/b become Z:\src\a\b.
  path.insert(0, u"Z:");
#endif
  return path;
}
}  // namespace

Text SourcePath(const char* relative) { return Native(OHM_SOURCE_DIR, relative); }
Text BinaryPath(const char* relative) { return Native(OHM_BINARY_DIR, relative); }

}  // namespace ohm::test
