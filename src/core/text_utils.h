// Small text and path routines that carry rules of their own.
#pragma once

#include <cstddef>

#include "core/text.h"

namespace ohm {

// Index of the first occurrence of `pattern`, comparing code units exactly;
// -1 when there is none; 0 for an empty pattern.
std::ptrdiff_t FindSubstring(TextView text, TextView pattern);
// The same with the letters A to Z folded to lower case.
std::ptrdiff_t FindSubstringNoCase(TextView text, TextView pattern);

// Replaces each occurrence of `c` by '_'.
void ReplaceChar(Text& text, char16_t c);

// The source without leading and trailing U+0020 (tabs stay).
TextView TrimBlanks(TextView source);
// The same for blanks, tabs, line ends and the NULs that drivers pad with.
TextView TrimWhitespace(TextView source);

inline constexpr std::size_t kBoundedCopyChars = 254;
// At most 254 characters of the source.
Text CopyBounded(TextView source);

// Appends the source only when the two lengths added are less than `limit`;
// otherwise leaves the destination as it is. Reports whether it appended.
bool AppendBounded(Text& destination, TextView source, std::size_t limit);

// Appends "\" to a non-empty path that does not end with one.
void AppendBackslash(Text& path);

#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif
constexpr bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Appends the build's separator to a non-empty path that ends with neither kind.
void AppendPathSeparator(Text& path);

// Position just after the last backslash or slash; 0 when there is neither.
std::size_t FileNamePart(TextView path);

// The path cut at the last dot of its file name (a dotted folder stays whole),
// then the suffix: the names of the files that live beside the executable.
Text ReplaceExtension(TextView path, TextView suffix);

inline constexpr char16_t kReportFileName[] = u"report.html";
// The folder, a separator, then "report.html".
Text ReportPathIn(TextView folder);

}  // namespace ohm
