/*
 * Keeps a non-owning pointer to the installed options, which must outlive its use; null brings
 * back the defaults.
 */
#include "settings/app_options.h"

namespace ohm {

namespace {
const AppOptions* g_process_options = nullptr;
}

const AppOptions& ProcessOptions() {
  static const AppOptions defaults;
  return g_process_options ? *g_process_options : defaults;
}

void SetProcessOptions(const AppOptions* options) { g_process_options = options; }

}  // namespace ohm
