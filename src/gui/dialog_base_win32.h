// Dialog objects: one shared dialog procedure finds the object of a dialog
// window and hands it every message, under the crash guard.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "core/text.h"

namespace ohm {

class DialogBase {
 public:
  explicit DialogBase(WORD template_id) : template_id_(template_id) {}
  // Unregisters the object; a dialog may outlive its window or never get one.
  virtual ~DialogBase();
  DialogBase(const DialogBase&) = delete;
  DialogBase& operator=(const DialogBase&) = delete;

  virtual INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) { return 0; }
  // Non-zero to_controls writes the values into the controls, zero reads them back.
  virtual void DataExchange(int to_controls) {}
  // True exactly when the dialog ended with IDOK.
  virtual bool DoModal(HWND parent);
  virtual void CreateModeless(HWND parent);

  HWND Window() const { return window_; }
  WORD TemplateId() const { return template_id_; }
  // The value the dialog procedure returns through DWL_MSGRESULT.
  void SetMessageResult(LONG_PTR value) {
    result_set_ = 1;
    result_value_ = value;
  }

 private:
  friend INT_PTR CALLBACK SharedDialogProcedure(HWND, UINT, WPARAM, LPARAM);

  WORD template_id_;
  int result_set_ = 0;
  LONG_PTR result_value_ = 0;
  HWND window_ = nullptr;
};

// A dialog whose OK, Cancel and initialisation go through DataExchange.
class ExchangeDialog : public DialogBase {
 public:
  using DialogBase::DialogBase;

  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    return RouteDialogMessage(message, wparam, lparam);
  }
  // OK exchanges and ends, Cancel ends; every click and edit updates the controls.
  virtual INT_PTR OnCommand(WORD code, WORD id, HWND control);
  virtual INT_PTR OnInitDialog();
  virtual INT_PTR OnNotify(int control_id, NMHDR* header) { return 0; }
  virtual void UpdateControls() {}

 protected:
  // The routing a subclass calls for what it does not handle itself.
  INT_PTR RouteDialogMessage(UINT message, WPARAM wparam, LPARAM lparam);
};

INT_PTR CALLBACK SharedDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Runs the template as a modal dialog of the object; -1 when it cannot be created.
INT_PTR RunDialog(WORD template_id, DialogBase& dialog, HWND parent);
// The template most recently given to RunDialog.
WORD LastDialogTemplate();

// Control exchange of the options dialog; non-zero to_controls writes.
void ExchangeCheck(DialogBase& dialog, std::int32_t& value, int to_controls, int control_id);
// Signed; a text that is not a number reads as 0.
void ExchangeInt(DialogBase& dialog, std::int32_t& value, int to_controls, int control_id);
void ExchangeLogFileName(DialogBase& dialog, int to_controls, Text& name);
// Writing: selects the item carrying the value, false when none does.
// Reading: the selected item's number, 0 when none is selected; always true.
bool ExchangeFormatCombo(DialogBase& dialog, std::int32_t& value, int to_controls);
void EnableControl(DialogBase& dialog, int control_id, bool enable);

}  // namespace ohm
