// The Save As dialog, answered by a second thread as a user would.
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gui/file_filter.h"
#include "gui/save_dialog_win32.h"
#include "platform/platform.h"

namespace ohm {
namespace {

// The answering threads find the dialog by this title, so it must be the very text passed to
// ChooseSaveFile.
constexpr wchar_t kTitle[] = L"Choose the report name";

// Once the dialog shows, picks the filter at that 0-based position (unless
// negative) and presses the button; `answered` stays false if it never showed.
std::thread Answer(int filter, int button, std::atomic<bool>& answered) {
  // Cleared before the thread starts. The thread keeps a reference to the flag, so the caller must
  // join it before the flag goes out of scope.
  answered = false;
  return std::thread([filter, button, &answered] {
    // 400 tries 25 ms apart give the dialog about ten seconds to appear.
    for (int i = 0; i < 400 && !answered; ++i) {
      HWND dialog = FindWindowW(L"#32770", kTitle);
      // Ready once its filters are filled in.
      if (dialog != nullptr && IsWindowVisible(dialog) && SendDlgItemMessageW(dialog, cmb1, CB_GETCOUNT, 0, 0) > 0) {
        if (filter >= 0) {
          // CB_SETCURSEL moves the selection without notifying the parent, so the dialog learns of
          // the new filter only from the two commands sent after it.
          SendDlgItemMessageW(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(filter), 0);
          // What a click on the list sends.
          for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK}) {
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
          }
        }
        // Posted rather than sent, so this thread does not wait while the dialog handles the
        // button and closes.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        answered = true;
      }
      Sleep(25);
    }
  });
}

class SaveDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    const FileFilterEntry entries[] = {{u"Text File", u"*.txt"}, {u"Comma Delimited Text File", u"*.csv"}};
    filter_ = BuildFileFilter(entries);
    // The process ID keeps test programs running at the same time from sharing a file.
    proposed_ = FileSystem().TempFolder() + u"ohm-save-" + UnsignedText(GetCurrentProcessId()) + u".csv";
  }
  Text filter_;
  Text proposed_;
};

TEST_F(SaveDialogTest, OkGivesThePathAndTheChosenFilter) {
  Text path = proposed_;
  int index = 2;
  std::atomic<bool> answered{false};
  // Started first, because ChooseSaveFile does not return until the dialog is answered. Position 0
  // in the list is filter index 1, so the index goes in as 2 (*.csv) and must come back as 1
  // (*.txt).
  std::thread user = Answer(0, IDOK, answered);
  const bool chosen = ChooseSaveFile(nullptr, filter_, U(kTitle), u"txt", path, &index, true);
  user.join();
  ASSERT_TRUE(answered);
  EXPECT_TRUE(chosen);
  // The name keeps its .csv although the text filter was picked and the default extension is txt.
  EXPECT_TRUE(EqualsNoCase(path, proposed_)) << ToUtf8(path);
  EXPECT_EQ(index, 1) << "the filter picked in the dialog";
}

TEST_F(SaveDialogTest, CancelChangesNothing) {
  Text path = proposed_;
  int index = 2;
  std::atomic<bool> answered{false};
  std::thread user = Answer(0, IDCANCEL, answered);
  EXPECT_FALSE(ChooseSaveFile(nullptr, filter_, U(kTitle), u"txt", path, &index, true));
  user.join();
  ASSERT_TRUE(answered);
  EXPECT_EQ(path, proposed_);
  EXPECT_EQ(index, 2);
}

// The question the dialog asks about an existing file: a box it owns.
HWND QuestionOf(HWND dialog) {
  struct Search {
    HWND dialog;
    HWND found;
  } search{dialog, nullptr};
  EnumWindows(
      [](HWND window, LPARAM context) WINAPI -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        // Ownership tells the question from other top-level windows, and hidden windows the dialog
        // owns are passed over. Returning FALSE ends the search at the first match; without one,
        // `found` stays null.
        if (GetWindow(window, GW_OWNER) != s->dialog || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(SaveDialogTest, AnExistingFileIsQuestionedOnlyWhenAsked) {
  ASSERT_TRUE(FileSystem().ReplaceFileContents(proposed_, "there"));
  for (bool confirm : {true, false}) {
    std::atomic<bool> asked{false}, done{false};
    std::thread user([&] {
      HWND dialog = nullptr;
      // Unlike Answer, this loop goes on after pressing the button, since the question can appear
      // only then. It ends when the dialog has returned or after about ten seconds.
      for (int i = 0; i < 400 && !done; ++i, Sleep(25)) {
        if (!dialog) {
          dialog = FindWindowW(L"#32770", kTitle);
          if (dialog && IsWindowVisible(dialog) && SendDlgItemMessageW(dialog, cmb1, CB_GETCOUNT, 0, 0) > 0) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
          } else {
            // Forgotten until it is ready, so the next pass looks it up again. A non-null `dialog`
            // therefore means that OK has been posted.
            dialog = nullptr;
          }
        } else if (HWND question = QuestionOf(dialog)) {
          asked = true;
          PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        }
      }
    });
    Text path = proposed_;
    EXPECT_TRUE(ChooseSaveFile(nullptr, filter_, U(kTitle), u"txt", path, nullptr, confirm)) << confirm;
    // Set only after the dialog has returned, so in the round without confirmation the thread
    // watches for an unwanted question the whole time.
    done = true;
    user.join();
    EXPECT_EQ(asked, confirm);
  }
  FileSystem().RemoveFile(proposed_);
}

}  // namespace
}  // namespace ohm
