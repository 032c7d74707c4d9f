// The ItemList behaviour tests once more, on a real SysListView32 control.
#include <windows.h>
#include <commctrl.h>

#include "../itemlist/item_list_fixture.h"
#include "itemlist/list_view_win32.h"

namespace ohm::test {
namespace {

// A list-view control in a hidden frame window of its own.
class OwnedListViewControl : public ListViewControl {
 public:
  OwnedListViewControl(HWND frame, HWND control) : ListViewControl(control), frame_(frame) {}
  // Destroying the frame destroys its child control too. This runs before the base destructor, so
  // the control is already gone by then.
  ~OwnedListViewControl() override { DestroyWindow(frame_); }

 private:
  HWND frame_;
};

std::unique_ptr<ListViewPort> MakeControl() {
  // The static runs the registration once, however many controls the tests make. It has to come
  // before the first list view is created.
  static bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
  HINSTANCE module = GetModuleHandleW(nullptr);
  // Without WS_VISIBLE the frame stays hidden, and so does the control in it despite its own
  // visible style.
  HWND frame = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr,
                               nullptr, module, nullptr);
  // For a child window the menu argument carries the control id, here 260.
  HWND control = CreateWindowExW(0, WC_LISTVIEWW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                                     LVS_SHOWSELALWAYS | LVS_ALIGNLEFT,
                                 0, 0, 400, 200, frame, reinterpret_cast<HMENU>(260), module, nullptr);
  return std::make_unique<OwnedListViewControl>(frame, control);
}

// Answers 0 for ascending, 1 for descending and -1 for no arrow; -2 means the header gave no item
// and -3 that both arrows are set. The port must be a ListViewControl, as MakeControl's are.
int ControlHeaderImage(ListViewPort& port, int column) {
  HWND header = reinterpret_cast<HWND>(
      SendMessageW(static_cast<ListViewControl&>(port).Handle(), LVM_GETHEADER, 0, 0));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)))
    return -2;
  // The header's own arrows: ascending is the first image, descending the second.
  if ((item.fmt & HDF_SORTUP) && (item.fmt & HDF_SORTDOWN)) return -3;
  return (item.fmt & HDF_SORTUP) ? 0 : (item.fmt & HDF_SORTDOWN) ? 1 : -1;
}

INSTANTIATE_TEST_SUITE_P(Control, ItemListBehaviour,
                         testing::Values(PortFactory{"Control", MakeControl, ControlHeaderImage}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ohm::test
