// The build's real file service on a real temporary folder. Runs natively and,
// in the Windows build, under Wine: expectations hold on both systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/platform.h"

namespace ohm {
namespace {

namespace fs = std::filesystem;

// Each test reaches the service through FileSystem() and works in its own folder, which SetUp
// makes and TearDown removes. folder_ is the state they share: once SetUp is done it ends with a
// separator, so PathOf can append a bare name. Outcomes are checked by reading bytes back through
// Read, while Entries lists the folder with std::filesystem, so stray files show up without help
// from the service under test. Failure tests also look at LastError, which has to be fetched right
// after the call it belongs to.
class FilesTest : public testing::Test {
 protected:
  // A fresh folder of its own inside the temporary folder, removed afterwards.
  void SetUp() override {
    std::random_device random;
    folder_ = FileSystem().TempFolder() + u"ohm-files-" + UnsignedText(random()) + UnsignedText(random());
    // create_directory returns false for a folder that already exists, so a name collision stops
    // the test instead of sharing a folder.
    ASSERT_TRUE(fs::create_directory(fs::path(folder_)));
    folder_ += Separator();
  }
  void TearDown() override {
    // The error_code overload keeps remove_all from throwing here. Locals of the test body are
    // already destroyed, so files they held do not block the removal on Windows.
    std::error_code ignored;
    fs::remove_all(fs::path(folder_), ignored);
  }

  // Takes the last character of the temporary folder, which spares an #ifdef. TempFolder() must
  // not be empty: size() - 1 would wrap and substr would throw.
  Text Separator() const { return FileSystem().TempFolder().substr(FileSystem().TempFolder().size() - 1); }
  Text PathOf(const char16_t* name) const { return folder_ + name; }

  std::string Read(const Text& path) {
    std::string bytes;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. A file over 1 MiB
    // would come back cut off, without a failure.
    EXPECT_TRUE(FileSystem().ReadFile(path, bytes, 1 << 20));
    return bytes;
  }

  std::vector<Text> Entries() const {
    std::vector<Text> names;
    // The iteration order is unspecified, so a test that expects several names should compare the
    // count or sort first.
    for (const auto& entry : fs::directory_iterator(fs::path(folder_))) names.push_back(entry.path().filename().u16string());
    return names;
  }

  Text folder_;
};

TEST_F(FilesTest, TempFolderEndsWithSeparatorAndExists) {
  const Text temp = FileSystem().TempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(temp.back() == u'/' || temp.back() == u'\\');
  EXPECT_TRUE(FileSystem().Exists(temp));
  EXPECT_TRUE(FileSystem().Exists(folder_));
}

TEST_F(FilesTest, ExecutablePathNamesThisProgram) {
  const Text path = FileSystem().ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(FileSystem().Exists(path));
  EXPECT_NE(path.find(u"ohm_tests"), Text::npos);
}

TEST_F(FilesTest, CreateWritesAndTruncates) {
  const Text path = PathOf(u"report.txt");
  {
    auto file = FileSystem().CreateForWrite(path);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->Write("first line\n", 11));
    // A null pointer is accepted when the length is 0, and the size stays at 11.
    EXPECT_TRUE(file->Write(nullptr, 0));
    EXPECT_EQ(file->Size(), 11u);
    // Readers may look at a report while it is being written.
    EXPECT_EQ(Read(path), "first line\n");
  }
  {
    // The first writer is closed by now. Without truncation the file would end up as "newst
    // line\n".
    auto file = FileSystem().CreateForWrite(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 0u);
    EXPECT_TRUE(file->Write("new", 3));
  }
  EXPECT_EQ(Read(path), "new");
}

// Two writers of the log file at once: each write lands at the end.
TEST_F(FilesTest, AppendersShareTheFileAndAddAtTheEnd) {
  const Text path = PathOf(u"battery.log");
  auto first = FileSystem().OpenForAppend(path);
  ASSERT_NE(first, nullptr);
  auto second = FileSystem().OpenForAppend(path);
  ASSERT_NE(second, nullptr);
  // If each writer kept its own offset, "bb" would overwrite "a" and "c" would then land at offset
  // 1, leaving "bc".
  EXPECT_TRUE(first->Write("a", 1));
  EXPECT_TRUE(second->Write("bb", 2));
  EXPECT_TRUE(first->Write("c", 1));
  EXPECT_EQ(Read(path), "abbc");
  // The size is that of the shared file, not the 2 bytes this writer added.
  EXPECT_EQ(second->Size(), 4u);
  first.reset();
  second.reset();

  auto third = FileSystem().OpenForAppend(path);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->Write("d", 1));
  third.reset();
  EXPECT_EQ(Read(path), "abbcd");
}

// Writers that each read the file, count its lines and append the count:
// only a lock held from the read to the append gives every count once.
TEST_F(FilesTest, LockedFilesTakeTurnsFromReadToAppend) {
  const Text path = PathOf(u"history.tsv");
  constexpr int kWriters = 4;
  constexpr int kTurns = 40;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&path] {
      for (int turn = 0; turn < kTurns; ++turn) {
        // The file lives for one turn, so the lock is given up before the next. An early return in
        // a thread shows up later as missing lines.
        std::unique_ptr<LockedFile> file = FileSystem().OpenLocked(path);
        if (!file) return;
        std::string bytes;
        if (!file->ReadAll(bytes, 1 << 20)) return;
        // Widens the gap between read and append, so that a missing lock would show as repeated
        // counts.
        std::this_thread::yield();
        const std::string line = std::to_string(std::count(bytes.begin(), bytes.end(), '\n')) + "\n";
        if (!file->Append(line.data(), line.size())) return;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  std::string expected;
  // An empty file gives "0", a file of one line "1", and so on to "159" for 4 x 40 turns,
  // whichever thread comes next.
  for (int i = 0; i < kWriters * kTurns; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(Read(path), expected);

  // A reader without the lock is not kept out while a writer holds it.
  std::unique_ptr<LockedFile> held = FileSystem().OpenLocked(path);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Read(path), expected);
}

TEST_F(FilesTest, ReadStopsAtTheLimit) {
  const Text path = PathOf(u"data.bin");
  // The explicit length of 12 keeps the zero byte and the "z" after it; a plain literal would end
  // at the zero.
  ASSERT_TRUE(FileSystem().ReplaceFileContents(path, std::string("0123456789\0z", 12)));
  // Old content must be replaced, not appended to. Reaching the limit still counts as success.
  std::string bytes = "stale";
  ASSERT_TRUE(FileSystem().ReadFile(path, bytes, 4));
  EXPECT_EQ(bytes, "0123");
  ASSERT_TRUE(FileSystem().ReadFile(path, bytes, 100));
  EXPECT_EQ(bytes, std::string("0123456789\0z", 12));
}

// The code of a missing file is 2 on both systems (ENOENT, ERROR_FILE_NOT_FOUND).
TEST_F(FilesTest, MissingFilesReportTheSystemError) {
  const Text missing = PathOf(u"missing.txt");
  std::string bytes = "stale";
  EXPECT_FALSE(FileSystem().ReadFile(missing, bytes, 100));
  EXPECT_EQ(FileSystem().LastError(), 2);
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(FileSystem().ErrorMessage(2).empty());

  EXPECT_FALSE(FileSystem().Exists(missing));
  EXPECT_FALSE(FileSystem().RemoveFile(missing));
  EXPECT_NE(FileSystem().LastError(), 0);

  const Text in_missing_folder = PathOf(u"no-such-folder") + Separator() + u"x.log";
  // Neither opener creates the missing parent folder.
  EXPECT_EQ(FileSystem().OpenForAppend(in_missing_folder), nullptr);
  EXPECT_EQ(FileSystem().CreateForWrite(in_missing_folder), nullptr);
  const int error = FileSystem().LastError();
  EXPECT_NE(error, 0);
  EXPECT_FALSE(FileSystem().ErrorMessage(error).empty());
  EXPECT_FALSE(FileSystem().Exists(in_missing_folder));
}

TEST_F(FilesTest, ErrorMessageIsEmptyForCodesWithoutText) {
  EXPECT_TRUE(FileSystem().ErrorMessage(0x2ABCDEF).empty());
}

TEST_F(FilesTest, PathWithEmbeddedZeroIsRefused) {
  // A system call that takes a zero-terminated path would see only "a" and create that file; the
  // empty folder proves it did not happen.
  const Text path = PathOf(u"a") + Text(1, u'\0') + u"b";
  EXPECT_EQ(FileSystem().CreateForWrite(path), nullptr);
  EXPECT_FALSE(FileSystem().ReplaceFileContents(path, "x"));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, ReplaceSwapsWholeFilesAndLeavesNothingBehind) {
  const Text path = PathOf(u"Ohmbrook.cfg");
  ASSERT_TRUE(FileSystem().ReplaceFileContents(path, "[General]\r\nA=1\r\n"));
  EXPECT_EQ(Read(path), "[General]\r\nA=1\r\n");
  ASSERT_TRUE(FileSystem().ReplaceFileContents(path, "B"));
  EXPECT_EQ(Read(path), "B");
  ASSERT_TRUE(FileSystem().ReplaceFileContents(path, ""));
  EXPECT_EQ(Read(path), "");
  // Empty contents leave an empty file rather than none, and no temporary file stays beside it.
  EXPECT_EQ(Entries(), std::vector<Text>{u"Ohmbrook.cfg"});

  EXPECT_TRUE(FileSystem().RemoveFile(path));
  EXPECT_FALSE(FileSystem().Exists(path));
}

TEST_F(FilesTest, FailedReplaceKeepsWhatWasThere) {
  // A folder in the way: the temporary file is written, the rename fails.
  const Text blocked = PathOf(u"blocked");
  ASSERT_TRUE(fs::create_directory(fs::path(blocked)));
  ASSERT_TRUE(FileSystem().ReplaceFileContents(PathOf(u"keep.txt"), "old"));
  EXPECT_FALSE(FileSystem().ReplaceFileContents(blocked, "new"));
  EXPECT_NE(FileSystem().LastError(), 0);
  EXPECT_TRUE(fs::is_directory(fs::path(blocked)));
  // The two entries are "blocked" and "keep.txt".
  EXPECT_EQ(Entries().size(), 2u) << "the temporary file was not removed";
  EXPECT_EQ(Read(PathOf(u"keep.txt")), "old");

  // No folder at all: nothing is created anywhere.
  const Text orphan = PathOf(u"gone") + Separator() + u"keep.txt";
  EXPECT_FALSE(FileSystem().ReplaceFileContents(orphan, "new"));
  EXPECT_NE(FileSystem().LastError(), 0);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(FilesTest, StandardOutputIsThereWhenTheProcessHasOne) {
  auto out = FileSystem().StandardOutput();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Write("", 0));
}

#ifndef _WIN32
TEST_F(FilesTest, NoStandardOutputWhenDescriptorOneIsClosed) {
  const int saved = ::dup(1);
  ASSERT_GE(saved, 0);
  ::close(1);
  // Nothing may be checked or printed until descriptor 1 is restored: a failing ASSERT would
  // return with it closed, and the test output goes there. Both results are therefore stored
  // first.
  auto out = FileSystem().StandardOutput();
  const int error = FileSystem().LastError();
  ::dup2(saved, 1);
  ::close(saved);
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(error, 0);
}
#endif

}  // namespace
}  // namespace ohm
