// The top-level window object: the shared window procedure finds it by its
// handle and hands it every message, under the crash guard.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace ohm {

class WindowBase {
 public:
  WindowBase() = default;
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window_, message, wparam, lparam);
  }
  virtual void OnCommand(WORD code, WORD id, HWND control) {}
  virtual void OnNotify(int control_id, NMHDR* header) {}
  virtual void OnDestroy() {}
  // Windows asks whether the session may end; another program may still
  // cancel it. True lets it end.
  virtual bool OnQueryEndSession() { return true; }
  virtual void OnSize() {}
  virtual void OnCreate() {}

  HWND Window() const { return window_; }
  bool Created() const { return created_; }

 protected:
  // The tail of a WindowProc: creation, teardown (destruction, or the end of
  // the session once it is certain), size, notifications and commands go to
  // their handlers; unhandled messages to DefWindowProcW.
  LRESULT RouteMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // A handler's own message result, instead of the default processing.
  void SetHandled(LRESULT result) {
    handled_ = true;
    handled_result_ = result;
  }

 private:
  friend LRESULT CALLBACK SharedWindowProcedure(HWND, UINT, WPARAM, LPARAM);

  HWND window_ = nullptr;
  bool handled_ = false;
  LRESULT handled_result_ = 0;
  bool created_ = false;
};

LRESULT CALLBACK SharedWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace ohm
