// Every column of one row as a form: a label and a read-only value box per
// column of the list's column table, hidden columns included.
#pragma once

#include <windows.h>

#include "gui/dialog_base_win32.h"
#include "itemlist/item_list.h"
#include "itemlist/list_item.h"

namespace ohm {

class PropertiesDialog : public ExchangeDialog {
 public:
  static constexpr COLORREF kValueTextColour = 0xC00000;  // dark blue

  // Shows the texts the item has when the dialog opens; the boxes are
  // row_height_factor template heights tall, row_gap pixels apart.
  PropertiesDialog(const ListItem& item, ItemList& list, int row_height_factor, int row_gap);

  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Called before the two controls of each row are made.
  virtual void OnRowCreated(int row) {}

 private:
  void LayoutRows();

  const ListItem& item_;
  ItemList& list_;
  int row_height_factor_;
  int row_gap_;
  bool high_contrast_ = false;  // then the value boxes keep the system's colours
};

}  // namespace ohm
