/*
 * Ties each window handle to its object and passes messages on. SharedWindowProcedure registers
 * the object at WM_CREATE, looks it up for each message and calls WindowProc under the guard.
 * RouteMessage then picks the handler, and default processing follows unless the handler called
 * SetHandled.
 */
#include "gui/window_base_win32.h"

#include "gui/crash_guard_win32.h"
#include "gui/handle_map.h"
#include "lang/translate_win32.h"

namespace ohm {

// Covers an object that goes away before its window has seen WM_DESTROY.
WindowBase::~WindowBase() { WindowMap().Remove(this); }

LRESULT WindowBase::RouteMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  handled_ = false;
  switch (message) {
    case WM_CREATE:
      ApplyRtlLayout(window_, 0);
      OnCreate();
      // Set after OnCreate, so Created() is still false while that handler runs.
      created_ = true;
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_QUERYENDSESSION:
      SetHandled(OnQueryEndSession() ? TRUE : FALSE);
      break;
    case WM_ENDSESSION:
      if (wparam) OnDestroy();  // FALSE: the shutdown was cancelled
      break;
    case WM_SIZE:
      OnSize();
      break;
    case WM_NOTIFY:
      OnNotify(static_cast<int>(wparam), reinterpret_cast<NMHDR*>(lparam));
      break;
    case WM_COMMAND:
      OnCommand(HIWORD(wparam), LOWORD(wparam), reinterpret_cast<HWND>(lparam));
      break;
    default:
      break;
  }
  return handled_ ? handled_result_ : DefWindowProcW(window_, message, wparam, lparam);
}

LRESULT CALLBACK SharedWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) {
    // The creation parameter must be a WindowBase pointer, since it passes through void*. Messages
    // sent before WM_CREATE find no object and get default processing.
    auto* object = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    object->window_ = window;
    WindowMap().Add(object, window);
  }
  auto* object = static_cast<WindowBase*>(WindowMap().Find(window));
  if (!object) return DefWindowProcW(window, message, wparam, lparam);
  auto handler = [&]() -> LRESULT { return object->WindowProc(message, wparam, lparam); };
  const LRESULT result = RunGuarded(window, handler);
  if (message == WM_DESTROY) WindowMap().Remove(object);
  return result;
}

}  // namespace ohm
