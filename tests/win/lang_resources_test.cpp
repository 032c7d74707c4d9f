// The resources of Ohmbrook.exe: the string table is the portable one, and
// the accelerators and images are there with their sizes.
#include <vector>

#include "lang/string_table.h"
#include "lang_resource_module.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

using LangResources = ProgramResources;

TEST_F(LangResources, StringTableIsThePortableTable) {
  // Every 16-bit id is tried, so a string that only the resources have fails just like one that
  // only the table has.
  for (UINT id = 0; id <= 0xFFFF; ++id) {
    const wchar_t* resource = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
    // length. That text need not end in a null, so the length must go with it.
    const int length = LoadStringW(module_, id, reinterpret_cast<LPWSTR>(&resource), 0);
    const StringEntry* entry = FindString(id);
    const TextView expected = entry ? TextView(entry->Text) : TextView();
    // A missing string has length 0 and equals the empty view used when there is no entry.
    ASSERT_EQ(TextView(U(resource), length > 0 ? length : 0), expected) << id;
  }
}

TEST_F(LangResources, AcceleratorTable) {
  HACCEL table = LoadAcceleratorsW(module_, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  ASSERT_NE(table, nullptr);
  std::vector<ACCEL> entries(CopyAcceleratorTableW(table, nullptr, 0));
  CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  DestroyAcceleratorTable(table);
  const struct {
    BYTE modifiers;
    WORD key;
    WORD command;
  } expected[] = {
      {0, VK_F7, 45101},         {0, VK_F8, 45102},          {0, VK_F6, 45103},
      {FCONTROL, 'C', 40008},
      {FCONTROL, 'D', 40015},    {FCONTROL, 'F', 40014},     {0, VK_F3, 40016},
      {FSHIFT, VK_F3, 40017},    {FCONTROL, 'A', 40007},
      {FALT, VK_RETURN, 40009},  {FCONTROL, 'S', 40001},     {0, VK_F9, 40023},
      {FCONTROL, VK_ADD, 40012}, {FCONTROL, VK_OEM_PLUS, 40012}, {0, VK_F5, 40004},
      {FCONTROL, 'X', 40029},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].fVirt & ~0x80, FVIRTKEY | expected[i].modifiers) << i;  // 0x80: last entry
    EXPECT_EQ(entries[i].key, expected[i].key) << i;
    EXPECT_EQ(entries[i].cmd, expected[i].command) << i;
  }
}

TEST_F(LangResources, Images) {
  const struct {
    int id;
    LONG width;
  } bitmaps[] = {{IDB_TOOLBAR, 16 * TBI_COUNT}};
  for (const auto& b : bitmaps) {
    HANDLE image = LoadImageW(module_, MAKEINTRESOURCEW(b.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr) << b.id;
    BITMAP info{};
    GetObjectW(image, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, b.width) << b.id;
    EXPECT_EQ(info.bmHeight, 16) << b.id;
    EXPECT_EQ(info.bmBitsPixel, 4) << b.id;  // 16 colours, as the 3-D colour mapping needs
    DeleteObject(image);
  }
  for (int id : {IDI_PROGRAM, IDI_ROW}) {
    HANDLE icon = LoadImageW(module_, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0);
    EXPECT_NE(icon, nullptr) << id;
    if (icon) DestroyIcon(static_cast<HICON>(icon));
  }
  HANDLE hand = LoadImageW(module_, MAKEINTRESOURCEW(IDC_POINTING_HAND), IMAGE_CURSOR, 32, 32, 0);
  ASSERT_NE(hand, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(static_cast<HICON>(hand), &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 7u);
  EXPECT_EQ(info.yHotspot, 0u);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DestroyCursor(static_cast<HCURSOR>(hand));
}

}  // namespace
}  // namespace ohm::test
