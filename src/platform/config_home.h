// The base folders of a Linux user's settings and state, by the XDG rules.
#pragma once

#include "core/text.h"

namespace ohm {

// $XDG_CONFIG_HOME when it is an absolute path, otherwise .config in an
// absolute HOME; without trailing slashes. Empty when neither gives one (a
// relative path counts as none, as the rules say). Either value may be null.
Text XdgConfigHome(const char* xdg_config_home, const char* home);
// The same for $XDG_STATE_HOME and .local/state.
Text XdgStateHome(const char* xdg_state_home, const char* home);

}  // namespace ohm
