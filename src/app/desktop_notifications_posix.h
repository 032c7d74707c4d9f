// Desktop notifications through org.freedesktop.Notifications on the session
// bus, by sd-bus from libsystemd. The library is loaded when the first
// notifier opens, so that the tool's other commands never load it and run on
// machines without it.
#pragma once

#include <cstdint>
#include <string>

namespace ohm {

class DesktopNotifications {
 public:
  DesktopNotifications() = default;
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // Loads the library and connects to the session bus; false with the
  // reason in `why`.
  bool Open(std::string& why);
  // Shows the notification, or updates the one shown before in place.
  // Critical ones ask for the critical urgency, which servers do not time out.
  bool Show(const std::string& summary, const std::string& body, bool critical, const char* icon,
            std::string& why);
  // The id the server gave the notification shown last (0: none yet).
  std::uint32_t Id() const { return id_; }

 private:
  void* bus_ = nullptr;
  std::uint32_t id_ = 0;
};

}  // namespace ohm
