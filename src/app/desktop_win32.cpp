/*
 * Keeps one table of desktop functions, handed out by reference, so that a replacement holds until
 * the reset.
 */
#include "app/desktop_win32.h"

#include "support/save_dialog_win32.h"
#include "support/window_utils_win32.h"

namespace ohm {

namespace {
Desktop RealDesktop() { return Desktop{&ohm::OpenWithShell, &ohm::ChooseSaveFile}; }
Desktop services = RealDesktop();
}  // namespace

Desktop& DesktopServices() { return services; }
void ResetDesktopServices() { services = RealDesktop(); }

}  // namespace ohm
