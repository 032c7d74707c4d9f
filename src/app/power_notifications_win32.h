// Windows' power messages as the power policy's events, and the power-setting
// registrations that bring a plug, a level change or the display's return
// within a second rather than at the next timer.
#pragma once

#include <windows.h>

#include <array>

#include "app/power_policy.h"

namespace ohm {

// The event of a WM_POWERBROADCAST; kNone for what the policy has no use for
// and for a setting notice whose data is missing or short.
PowerEvent PowerBroadcastEvent(WPARAM event, LPARAM data);

// The registrations of one window; undone at the latest when it goes.
class PowerNotifications {
 public:
  PowerNotifications() = default;
  PowerNotifications(const PowerNotifications&) = delete;
  PowerNotifications& operator=(const PowerNotifications&) = delete;
  ~PowerNotifications() { Unregister(); }

  // Registers what Windows grants; a refused one leaves its events to the
  // timers and the power broadcasts.
  void Register(HWND window);
  void Unregister();
  // How many registrations are held.
  int Count() const;

 private:
  std::array<HPOWERNOTIFY, 5> handles_{};
};

}  // namespace ohm
