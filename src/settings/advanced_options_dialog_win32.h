// The advanced options: the two timers with their intervals, the power events
// that add log lines, the log file with its format, and how the information
// page estimates its times, the metrics file and the alerts. Edits a copy; the
// caller takes it over with ApplyTo after OK. It can be made larger than its
// template, never smaller; the log file name widens with it.
#pragma once

#include <windows.h>

#include "core/text.h"
#include "gui/anchor_layout_win32.h"
#include "gui/dialog_base_win32.h"
#include "gui/gdi_handle_win32.h"
#include "settings/app_options.h"

namespace ohm {

class AdvancedOptionsDialog : public ExchangeDialog {
 public:
  explicit AdvancedOptionsDialog(const AppOptions& options);
  // Writes the edited block back.
  void ApplyTo(AppOptions& options) const;

  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void DataExchange(int to_controls) override;
  INT_PTR OnCommand(WORD code, WORD id, HWND control) override;
  INT_PTR OnInitDialog() override;
  INT_PTR OnNotify(int control_id, NMHDR* header) override { return 1; }

 private:
  // The dependent controls follow the copy, not the controls.
  void EnableDependents();
  void FillFormatCombo();
  void ChooseLogFile();
  void ChooseMetricsFile();
  void ExchangeFileName(int to_controls, int id, Text& name);
  void ExchangeChargedAlert(int to_controls);
  void ExchangeEstimateMethod(int to_controls);
  // The program's small icon in the caption, at the size of the dialog's DPI.
  void SetCaptionIcon(int dpi);
  // Answers WM_DPICHANGED itself: font, controls, anchors and icon at the new DPI.
  void OnDpiChanged(int dpi, const RECT& suggested);

  AnchorLayout anchors_;
  SIZE min_track_{};  // the frame as the template made it
  int dpi_ = 96;      // the DPI the controls are laid out for
  OwnedFont font_;    // the controls' font after a DPI change
  OwnedIcon icon_;
  // A copy of the options; only the block from AutoRefreshBatInfo to
  // LogFileFormat, EstimateMethod, the metrics file and the alerts are edited
  // and written back.
  AppOptions block_;
};

}  // namespace ohm
