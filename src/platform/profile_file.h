// INI (profile) files on disk, with the behaviour the settings file and the
// language file rely on. The program never uses the Win32 private-profile
// functions: these serve both builds.
//
// A ProfileFile is loaded once, answers reads and writes in memory and is
// saved once; the free functions on a path do load, operate, save for one key.
// Line and name rules are those of IniDocument (core/ini_document.h).
//
// Encodings. Reading: UTF-16LE or UTF-16BE with byte-order mark, UTF-8 with or
// without one, otherwise the ANSI code page (bytes that are not valid UTF-8).
// Writing: a new (missing or empty) file is UTF-16LE with byte-order mark, so
// that no character is lost. A rewritten file keeps its encoding as long as
// that holds every character of the text; otherwise it becomes UTF-16LE with
// byte-order mark (an ANSI file that gains a character outside its code page,
// a UTF-8 file that gains an unpaired surrogate).
//
// Size. At most kMaxProfileFileBytes are read; a larger file counts as
// unreadable. A file that exists but cannot be read is never written over:
// its reads give the defaults and its writes fail, so its content survives.
// Every save replaces the file as a whole through FileSystem().ReplaceFileContents, so
// a failed save leaves the old file as it was.
#pragma once

#include <cstddef>

#include "core/ini_document.h"
#include "core/text.h"
#include "platform/text_encoding.h"

namespace ohm {

inline constexpr std::size_t kMaxProfileFileBytes = std::size_t{16} << 20;

struct ProfileFile {
  Text path;
  IniDocument document;
  TextEncoding encoding = TextEncoding::Utf16Le;  // as read; what a save writes when it can
  bool writable = true;  // false when the file exists but could not be read whole
};

ProfileFile LoadProfileFile(TextView path);
// Writes the whole file; false when it is not writable, the text would exceed
// kMaxProfileFileBytes or the replacement fails.
bool SaveProfileFile(ProfileFile& file);

// The key's value, or the default when the section or the key is missing, cut
// to buffer_chars - 1 characters and terminated; returns the characters
// copied. A buffer of 0 characters receives nothing.
std::size_t ReadProfileString(const ProfileFile& file, TextView section, TextView key,
                              TextView default_text, char16_t* buffer, std::size_t buffer_chars);
// The value's leading decimal integer (blanks, sign, digits; what follows is
// ignored; no digits give 0; saturates at the int range); the default when
// the key is missing or its value empty.
int ReadProfileInt(const ProfileFile& file, TextView section, TextView key, int default_value);
// In memory only; false for a name or value that a line cannot hold (see SetIniValue).
bool WriteProfileText(ProfileFile& file, TextView section, TextView key, TextView value);

// One key of the file at the path. A missing file reads as empty and is created
// by the write. (Not WriteProfileString: windows.h defines that name as a macro.)
std::size_t ReadProfileString(TextView section, TextView key, TextView default_text,
                              char16_t* buffer, std::size_t buffer_chars, TextView path);
int ReadProfileInt(TextView section, TextView key, int default_value, TextView path);
bool WriteProfileText(TextView section, TextView key, TextView value, TextView path);

}  // namespace ohm
