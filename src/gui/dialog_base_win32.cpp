#include "gui/dialog_base_win32.h"

#include "gui/control_utils_win32.h"
#include "gui/crash_guard_win32.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dialog_font_win32.h"
#include "gui/handle_map.h"
#include "gui/window_utils_win32.h"
#include "lang/translate_win32.h"

namespace ohm {

namespace {
// Shared by all dialogs: it must be set just before a dialog is created, since WM_INITDIALOG takes
// the template to translate from here.
WORD last_template = 0;
}  // namespace

DialogBase::~DialogBase() { DialogMap().Remove(this); }

// A dialog that could not be created yields -1, which counts as not accepted.
bool DialogBase::DoModal(HWND parent) { return RunDialog(template_id_, *this, parent) == IDOK; }

void DialogBase::CreateModeless(HWND parent) {
  last_template = template_id_;
  HWND dialog = CreateDialogInMessageFont(ResourceModule(), template_id_, parent, SharedDialogProcedure,
                                          reinterpret_cast<LPARAM>(this));
  if (!dialog) return;
  TranslateDialog(dialog, template_id_);
  ApplyRtlLayout(dialog, kRtlMirrorChildren | kRtlChildLayout);
  window_ = dialog;
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
}

INT_PTR ExchangeDialog::RouteDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NOTIFY:
      return OnNotify(static_cast<int>(wparam), reinterpret_cast<NMHDR*>(lparam));
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      return OnCommand(HIWORD(wparam), LOWORD(wparam), reinterpret_cast<HWND>(lparam));
    default:
      return 0;
  }
}

// EndDialog only marks the dialog for closing, so the controls still exist when UpdateControls
// runs after it.
INT_PTR ExchangeDialog::OnCommand(WORD code, WORD id, HWND control) {
  if (code == BN_CLICKED) {
    if (id == IDOK) {
      DataExchange(0);
      EndDialog(Window(), IDOK);
    } else if (id == IDCANCEL) {
      EndDialog(Window(), IDCANCEL);
    }
    UpdateControls();
  } else if (code == EN_CHANGE) {
    UpdateControls();
  }
  return 0;
}

INT_PTR ExchangeDialog::OnInitDialog() {
  // Values go into the controls first, so that UpdateControls sees the loaded state and not the
  // template's.
  DataExchange(1);
  UpdateControls();
  CenterWindow(Window());
  return 0;
}

INT_PTR CALLBACK SharedDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    TranslateDialog(dialog, last_template);
    auto* object = reinterpret_cast<DialogBase*>(lparam);
    object->window_ = dialog;
    DialogMap().Add(object, dialog);
  }
  auto* object = static_cast<DialogBase*>(DialogMap().Find(dialog));
  if (!object) return FALSE;
  object->result_set_ = 0;
  // Push buttons are painted before the dialog hears of them: some dialogs
  // answer every WM_NOTIFY, and none of ours draws its own buttons.
  INT_PTR coloured = 0;
  if (message == WM_NOTIFY && DialogColourMessage(dialog, message, wparam, lparam, coloured)) return coloured;
  auto handler = [&]() -> LRESULT { return object->DialogProc(message, wparam, lparam); };
  const INT_PTR result = RunGuarded(dialog, handler);
  if (message == WM_INITDIALOG) {
    ApplyRtlLayout(dialog, kRtlMirrorChildren | kRtlChildLayout);
    ColourDialog(dialog);
  }
  if (object->result_set_) SetWindowLongPtrW(dialog, DWLP_MSGRESULT, object->result_value_);
  // Colours the dialog's own code did not choose follow the program's scheme.
  if (!result && message != WM_NOTIFY && DialogColourMessage(dialog, message, wparam, lparam, coloured))
    return coloured;
  return result;
}

INT_PTR RunDialog(WORD template_id, DialogBase& dialog, HWND parent) {
  last_template = template_id;
  return RunDialogInMessageFont(ResourceModule(), template_id, parent, SharedDialogProcedure,
                                reinterpret_cast<LPARAM>(&dialog));
}

WORD LastDialogTemplate() { return last_template; }

void ExchangeCheck(DialogBase& dialog, std::int32_t& value, int to_controls, int control_id) {
  if (to_controls) {
    SetCheckBox(dialog.Window(), control_id, value != 0);
  } else {
    value = GetCheckBox(dialog.Window(), control_id) ? 1 : 0;
  }
}

void ExchangeInt(DialogBase& dialog, std::int32_t& value, int to_controls, int control_id) {
  if (to_controls) {
    // The cast keeps the bits and TRUE shows them as signed: -5 appears as "-5", not as
    // 4294967291.
    SetDlgItemInt(dialog.Window(), control_id, static_cast<UINT>(value), TRUE);
  } else {
    value = static_cast<std::int32_t>(GetDlgItemInt(dialog.Window(), control_id, nullptr, TRUE));
  }
}

void ExchangeLogFileName(DialogBase& dialog, int to_controls, Text& name) {
  if (to_controls) {
    SetLogFileName(dialog.Window(), name);
  } else {
    name = GetLogFileName(dialog.Window());
  }
}

bool ExchangeFormatCombo(DialogBase& dialog, std::int32_t& value, int to_controls) {
  if (to_controls) return SelectLogFormat(dialog.Window(), value);
  value = static_cast<std::int32_t>(SelectedLogFormat(dialog.Window()));
  return true;
}

void EnableControl(DialogBase& dialog, int control_id, bool enable) {
  EnableWindow(GetDlgItem(dialog.Window(), control_id), enable ? TRUE : FALSE);
}

}  // namespace ohm
