// The properties dialog on rows of the two pages.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battery/info_list.h"
#include "battery/log_list.h"
#include "itemlist/list_view_win32.h"
#include "access_key_rules.h"
#include "itemlist/properties_dialog_win32.h"
#include "lang/language_settings.h"
#include "lang/load_text.h"
#include "modal_dialog_driver.h"
#include "platform/fake/fake_platform.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Opens the real properties dialog modally on rows of the information and log lists, and checks
// its texts, layout, font and colours from inside. A ModalDialogDriver is made before RunDialog,
// because RunDialog comes back only once the dialog has ended; the steps given to the driver read
// the child windows and then click OK. FormRows turns those windows into label and value pairs,
// which Show copies out so that a test can compare them after the dialog is gone. The fixture
// supplies the fake platform and the unseen owner window that the driver looks for.
constexpr char16_t kLanguageFile[] = u"/fake/bin/ohmbrook_lng.ini";

struct FormRow {
  std::wstring label;
  std::wstring value;
  RECT label_rect;
  RECT value_rect;
};

// The rows made at run time (id 0), top to bottom.
std::vector<FormRow> FormRows(HWND dialog) {
  // Labels and boxes are gathered and sorted by top edge separately, then paired by index. The
  // pairing therefore rests on both kinds having the same count and the same vertical order; a
  // surplus of either kind is dropped.
  std::vector<HWND> labels, values;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The style bit is tested, not IsWindowVisible: the steps may run before the dialog shows, and
    // IsWindowVisible is false for each child of a hidden parent.
    if (GetDlgCtrlID(child) != 0 || !(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    (lstrcmpiW(name, L"Edit") == 0 ? values : labels).push_back(child);
  }
  auto by_top = [](HWND a, HWND b) { return ClientRectOf(a).top < ClientRectOf(b).top; };
  std::sort(labels.begin(), labels.end(), by_top);
  std::sort(values.begin(), values.end(), by_top);
  std::vector<FormRow> rows;
  for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i) {
    wchar_t label[300] = {}, value[300] = {};
    GetWindowTextW(labels[i], label, 300);
    GetWindowTextW(values[i], value, 300);
    rows.push_back({label, value, ClientRectOf(labels[i]), ClientRectOf(values[i])});
  }
  return rows;
}

// Height of the whole window, frame and caption included. These cancel out when two dialogs of the
// same template are subtracted.
int HeightOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

// Counts its rows and how many row controls exist at each count.
class CountingPropertiesDialog : public PropertiesDialog {
 public:
  using PropertiesDialog::PropertiesDialog;
  void OnRowCreated(int row) override {
    int controls = 0;
    // Counts id 0 controls whether visible or not, unlike FormRows.
    for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      controls += GetDlgCtrlID(child) == 0 ? 1 : 0;
    calls.push_back({row, controls});
  }
  std::vector<std::pair<int, int>> calls;
};

class PropertiesDialogTest : public testing::Test {
 protected:
  // The texts and language settings outlive a test. They are reset on both sides, so that a title
  // translated in one test does not turn up in the next.
  void SetUp() override {
    ResetTextCache();
    ResetLanguageSettings();
  }
  void TearDown() override {
    ResetLanguageSettings();
    ResetTextCache();
  }

  HWND NewListView() {
    // A child of the owner window, so it is destroyed along with it at the latest.
    return CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 600, 300,
                           owner_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  }

  // Runs the dialog and hands back its rows and its height.
  std::vector<FormRow> Show(PropertiesDialog& dialog, int* height = nullptr, const char* screenshot = nullptr) {
    std::vector<FormRow> rows;
    // The lambda writes to locals by reference. That works because RunDialog blocks in this same
    // function while the steps run.
    ModalDialogDriver driver(owner_.Handle(), [&](HWND window) {
      // Does nothing unless the environment asks for a pause. It comes before the measuring, and
      // the click on OK comes last, since the windows must still exist to be read.
      if (screenshot) PauseForScreenshot(window, screenshot);
      rows = FormRows(window);
      if (height) *height = HeightOf(window);
      Click(window, IDOK);
    });
    RunDialog(IDD_PROPERTIES, dialog, owner_.Handle());
    // Without this, a dialog that never opened would only show up as an empty list of rows.
    EXPECT_TRUE(driver.Drove());
    return rows;
  }

  LogEntry SampleEntry() {
    LogEntry entry;
    entry.EventTime = FileTime::FromValue(133500000000000000ULL);
    entry.LogEventType = kLogResume;
    entry.Capacity = 41230;
    entry.PowerState = 1;
    entry.CapacityPercentValue = 85.5;
    entry.Voltage = 12450;
    entry.Rate = -9800;
    return entry;
  }

  // Declared before the owner, so it is destroyed after the owner window and its list views.
  FakePlatform platform_;
  OwnerWindow owner_;
};

TEST_F(PropertiesDialogTest, InformationRowShowsEveryColumnHiddenOnesIncluded) {
  InfoList list;
  list.SetupInfoList(std::make_unique<ListViewControl>(NewListView()));
  list.InsertColumns();
  InfoRow row(0, 0);
  // Only the first value is set; the other three must still get their rows, with empty boxes.
  row.SetValue(0, u"Primary");
  CountingPropertiesDialog dialog(row, list, 1, 4);
  const std::vector<FormRow> rows = Show(dialog, nullptr, "properties");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].label, L"Description:");
  EXPECT_EQ(rows[0].value, std::wstring(reinterpret_cast<const wchar_t*>(LoadText(1200))));
  EXPECT_EQ(rows[1].label, L"Value:");
  EXPECT_EQ(rows[1].value, L"Primary");
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(rows[i].label, L"Value:");
    EXPECT_EQ(rows[i].value, L"");
  }
  // Each row is called for before its two controls exist.
  const std::vector<std::pair<int, int>> calls = {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}};
  // Pairs of row number and controls so far. A label and a box per row give 2 * row: row 3 is
  // announced when 6 controls exist.
  EXPECT_EQ(dialog.calls, calls);
}

// Each value box made at run time comes right after its label, which names it.
TEST_F(PropertiesDialogTest, EveryValueBoxHasItsLabelBeforeIt) {
  LogList list;
  list.SetupLogList(std::make_unique<ListViewControl>(NewListView()));
  list.InsertColumns();
  const LogEntry entry = SampleEntry();
  PropertiesDialog dialog(entry, list, 1, 4);
  std::vector<std::string> faults;
  std::size_t rows = 0;
  ModalDialogDriver driver(owner_.Handle(), [&](HWND window) {
    rows = FormRows(window).size();
    AddDialogFaults(window, "properties", faults);
    Click(window, IDOK);
  });
  RunDialog(IDD_PROPERTIES, dialog, owner_.Handle());
  EXPECT_TRUE(driver.Drove());
  // Guards against a pass over a form with no rows, in which no fault could be found.
  EXPECT_GT(rows, 1u);
  std::string said;
  for (const std::string& fault : faults) said += fault + "\n";
  EXPECT_TRUE(faults.empty()) << said;
}

TEST_F(PropertiesDialogTest, LogRowFollowsTheColumnTableWhateverTheViewsOrder) {
  // Translates a single string; the other titles are expected to keep their built-in English.
  platform_.files.files[kLanguageFile] = "[strings]\n1001=Ereigniszeit\n";
  LoadLanguageFileFrom(kLanguageFile);
  LogList list;
  list.SetupLogList(std::make_unique<ListViewControl>(NewListView()));
  list.InsertColumns();
  for (int c = 0; c < 7; ++c) {  // reversed, two hidden
    int width = (c == 2 || c == 5) ? 0 : 90;
    // Column 0 goes to place 6 and column 6 to place 0. The rows expected below still run from
    // column 0 to 6, with the zero-width columns 2 and 5 among them.
    list.Control()->SetColumn(c, &width, 6 - c);
  }
  const LogEntry entry = SampleEntry();
  PropertiesDialog dialog(entry, list, 1, 4);
  const std::vector<FormRow> rows = Show(dialog);
  ASSERT_EQ(rows.size(), 7u);
  const wchar_t* titles[] = {L"Ereigniszeit:", L"Power State:", L"% Capacity:", L"Capacity Value:",
                             L"Rate:",         L"Voltage:",     L"Event Type:"};
  std::vector<char16_t> buffer(kWorkChars);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rows[static_cast<std::size_t>(i)].label, titles[i]);
    // The buffer is reused for each column, so the text is copied into a wstring at once.
    EXPECT_EQ(rows[static_cast<std::size_t>(i)].value,
              std::wstring(reinterpret_cast<const wchar_t*>(entry.GetText(i, buffer))));
  }
  // A fixed text, since the loop above compares the dialog only with what GetText itself returns.
  EXPECT_EQ(rows[6].value, L"Computer Resumed");
}

TEST_F(PropertiesDialogTest, LabelsShareOneWidthAndEachRowAddsABoxHeightAndFour) {
  InfoList info;
  info.SetupInfoList(std::make_unique<ListViewControl>(NewListView()));
  LogList log;
  log.SetupLogList(std::make_unique<ListViewControl>(NewListView()));
  InfoRow info_row(0, 0);
  const LogEntry log_entry = SampleEntry();

  // Neither list has had InsertColumns called, yet all rows are expected: they do not depend on
  // the view's columns.
  int info_height = 0, log_height = 0;
  PropertiesDialog info_dialog(info_row, info, 1, 4);
  const std::vector<FormRow> info_rows = Show(info_dialog, &info_height);
  PropertiesDialog log_dialog(log_entry, log, 1, 4);
  const std::vector<FormRow> log_rows = Show(log_dialog, &log_height);
  ASSERT_EQ(info_rows.size(), 5u);
  ASSERT_EQ(log_rows.size(), 7u);

  const int box_height = log_rows[0].value_rect.bottom - log_rows[0].value_rect.top;
  EXPECT_GT(box_height, 0);
  // Seven rows against five leaves two row steps. With a box 20 pixels high, a step is 24 and the
  // dialogs differ by 48.
  EXPECT_EQ(log_height - info_height, 2 * (box_height + 4));
  for (std::size_t i = 1; i < log_rows.size(); ++i) {
    EXPECT_EQ(log_rows[i].value_rect.top - log_rows[i - 1].value_rect.top, box_height + 4);
    EXPECT_EQ(log_rows[i].label_rect.right, log_rows[0].label_rect.right);
    EXPECT_EQ(log_rows[i].value_rect.right, log_rows[0].value_rect.right);
  }
  // The log titles are wider than the information titles: wider labels, narrower boxes, same right edge.
  EXPECT_GT(log_rows[0].label_rect.right, info_rows[0].label_rect.right);
  EXPECT_EQ(log_rows[0].value_rect.right, info_rows[0].value_rect.right);
  EXPECT_GT(log_rows[0].value_rect.left, info_rows[0].value_rect.left);
}

TEST_F(PropertiesDialogTest, RowsDrawAndAreMeasuredInTheDialogsFont) {
  LogList log;
  log.SetupLogList(std::make_unique<ListViewControl>(NewListView()));
  const LogEntry entry = SampleEntry();
  PropertiesDialog dialog(entry, log, 1, 4);
  ModalDialogDriver driver(owner_.Handle(), [&](HWND window) {
    const auto font = SendMessageW(window, WM_GETFONT, 0, 0);
    // A failed ASSERT leaves only this lambda, with OK not clicked; the driver then sees the fatal
    // failure and cancels the dialog.
    ASSERT_NE(font, 0);
    int rows = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetDlgCtrlID(child) != 0) continue;
      EXPECT_EQ(SendMessageW(child, WM_GETFONT, 0, 0), font);
      ++rows;
    }
    // Seven log columns, a label and a box each.
    EXPECT_EQ(rows, 14);
    // The labels are as wide as the widest title in that font, and 10 pixels.
    HDC dc = GetDC(window);
    // A fresh DC holds the system font, so measuring without this would give other widths.
    SelectObject(dc, reinterpret_cast<HFONT>(font));
    int widest = 0;
    for (int i = 0; i < log.ColumnCount(); ++i) {
      const Text title(log.Column(i).Title);
      SIZE extent{};
      GetTextExtentPoint32W(dc, W(title), static_cast<int>(title.size()), &extent);
      widest = std::max(widest, static_cast<int>(extent.cx));
    }
    ReleaseDC(window, dc);
    const RECT label = FormRows(window)[0].label_rect;
    // A widest title of 90 pixels means labels of 100. Row 0 is enough here, as the test before
    // checks that the right edges agree.
    EXPECT_EQ(label.right - label.left, widest + 10);
    Click(window, IDOK);
  });
  RunDialog(IDD_PROPERTIES, dialog, owner_.Handle());
  EXPECT_TRUE(driver.Drove());
}

TEST_F(PropertiesDialogTest, ValueBoxesAreWhiteWithDarkBlueTextAndLabelsKeepTheirColours) {
  InfoList list;
  list.SetupInfoList(std::make_unique<ListViewControl>(NewListView()));
  InfoRow row(0, 0);
  PropertiesDialog dialog(row, list, 1, 4);
  ModalDialogDriver driver(owner_.Handle(), [](HWND window) {
    HWND value = nullptr, label = nullptr;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[16] = {};
      GetClassNameW(child, name, 16);
      if (GetDlgCtrlID(child) != 0) continue;
      (lstrcmpiW(name, L"Edit") == 0 ? value : label) = child;
    }
    ASSERT_TRUE(value && label);
    // A memory DC will do: the handler's effect is read back from the DC's attributes and nothing
    // is drawn.
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(0, 0, 0));
    // Windows sends WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT, for a read-only edit box, so boxes and
    // labels reach the dialog through the same message and it has to tell them apart.
    const LRESULT value_brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(value));
    EXPECT_EQ(value_brush, reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH)));
    // A COLORREF is laid out as 0x00BBGGRR: blue 192, no green, no red.
    EXPECT_EQ(GetTextColor(dc), 0xC00000u);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // Back to black, or the blue left by the value box would still be in the DC when the label's
    // colour is checked.
    SetTextColor(dc, RGB(0, 0, 0));
    const LRESULT label_brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(label));
    EXPECT_NE(label_brush, reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetTextColor(dc), 0u);
    DeleteDC(dc);
    // The style on which the choice of message above depends.
    EXPECT_TRUE(GetWindowLongW(value, GWL_STYLE) & ES_READONLY);
    Click(window, IDOK);
  });
  RunDialog(IDD_PROPERTIES, dialog, owner_.Handle());
  EXPECT_TRUE(driver.Drove());
}

}  // namespace
}  // namespace ohm::test
