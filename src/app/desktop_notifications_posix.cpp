/*
 * Shows desktop notifications over the session bus, with libsystemd loaded at run time so that the
 * program starts without it. Open loads the library once per process and connects; Show needs that
 * connection and sends one Notify call. Failures come back as false with the reason in why.
 */
#include "app/desktop_notifications_posix.h"

#include <dlfcn.h>

#include <cstring>
#include <type_traits>

namespace ohm {

namespace {

// The few sd-bus calls used, as libsystemd declares them; its headers are
// not needed for so little.
struct BusError {
  // The fields must keep the order and types of the library's sd_bus_error, which writes into this
  // struct.
  const char* name;
  const char* message;
  int need_free;
};

struct SdBus {
  int (*OpenUser)(void** bus);
  int (*CallMethod)(void* bus, const char* destination, const char* path, const char* interface,
                    const char* member, BusError* error, void** reply, const char* types, ...);
  int (*Read)(void* message, const char* types, ...);
  void* (*MessageUnref)(void* message);
  void (*ErrorFree)(BusError* error);
  void* (*FlushCloseUnref)(void* bus);
};

SdBus g_bus{};

// Once per process; the library stays loaded until the process ends.
bool LoadLibrary(std::string& why) {
  // g_bus is filled only once all six functions are found, so one non-null pointer vouches for the
  // rest. After a failure the next call tries again.
  if (g_bus.OpenUser != nullptr) return true;
  void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    why = std::string("libsystemd.so.0 cannot be loaded: ") + (error != nullptr ? error : "unknown error");
    return false;
  }
  SdBus bus{};
  bool found = true;
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    // Only the first missing name is told.
    if (function == nullptr && found) {
      why = std::string("libsystemd.so.0 lacks ") + name;
      found = false;
    }
  };
  find(bus.OpenUser, "sd_bus_open_user");
  find(bus.CallMethod, "sd_bus_call_method");
  find(bus.Read, "sd_bus_message_read");
  find(bus.MessageUnref, "sd_bus_message_unref");
  find(bus.ErrorFree, "sd_bus_error_free");
  find(bus.FlushCloseUnref, "sd_bus_flush_close_unref");
  if (!found) return false;
  g_bus = bus;
  return true;
}

constexpr std::uint8_t kNormalUrgency = 1;
constexpr std::uint8_t kCriticalUrgency = 2;
// Leaves the time on screen to the notification server.
constexpr std::int32_t kServerTimeout = -1;

}  // namespace

DesktopNotifications::~DesktopNotifications() {
  if (bus_ != nullptr) g_bus.FlushCloseUnref(bus_);
}

bool DesktopNotifications::Open(std::string& why) {
  if (bus_ != nullptr) return true;
  if (!LoadLibrary(why)) return false;
  const int result = g_bus.OpenUser(&bus_);
  // sd-bus returns a negative errno value, hence the minus sign for strerror.
  if (result < 0) {
    bus_ = nullptr;
    why = std::string("no session bus: ") + std::strerror(-result);
    return false;
  }
  return true;
}

// The values after "susssasa{sv}i" are variadic and must match it one by one: 0 is the length of
// the empty actions array, 1 the count of hints, then "urgency" with its variant of type "y".
bool DesktopNotifications::Show(const std::string& summary, const std::string& body, bool critical,
                                const char* icon, std::string& why) {
  if (bus_ == nullptr) {
    why = "no session bus";
    return false;
  }
  BusError error{};
  void* reply = nullptr;
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  const int result = g_bus.CallMethod(bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "Notify", &error, &reply, "susssasa{sv}i",
                                      "Ohmbrook", id_, icon, summary.c_str(), body.c_str(), 0, 1, "urgency", "y",
                                      static_cast<int>(critical ? kCriticalUrgency : kNormalUrgency), kServerTimeout);
  bool shown = result >= 0;
  if (!shown) {
    why = error.message != nullptr ? error.message : std::strerror(-result);
  } else {
    std::uint32_t id = 0;
    // The id goes out with the next call, so a new notification replaces the last one instead of
    // piling up.
    if (g_bus.Read(reply, "u", &id) >= 0 && id != 0) id_ = id;
  }
  if (reply != nullptr) g_bus.MessageUnref(reply);
  // Must follow the copy of error.message into why, as it frees that text.
  g_bus.ErrorFree(&error);
  return shown;
}

}  // namespace ohm
