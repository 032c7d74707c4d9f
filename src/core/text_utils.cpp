/*
 * Searches, trims and joins UTF-16 text, mainly for names and paths. The trimming functions return
 * views into their argument, which must outlive them, while the path builders return new strings
 * or change the one passed in. Both kinds of slash count as separators when a path is read, but
 * only the build's own is added by AppendPathSeparator.
 */
#include "core/text_utils.h"

namespace ohm {

namespace {

template <class Equal>
std::ptrdiff_t Find(TextView text, TextView pattern, Equal equal) {
  if (pattern.empty()) return 0;
  if (pattern.size() > text.size()) return -1;
  // Cannot wrap, as a pattern longer than the text has already returned. It is the last start at
  // which the whole pattern fits, so text[i + j] stays in range.
  const std::size_t last = text.size() - pattern.size();
  for (std::size_t i = 0; i <= last; ++i) {
    std::size_t j = 0;
    while (j < pattern.size() && equal(text[i + j], pattern[j])) ++j;
    if (j == pattern.size()) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace

std::ptrdiff_t FindSubstring(TextView text, TextView pattern) {
  const std::size_t at = text.find(pattern);
  return at == TextView::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

std::ptrdiff_t FindSubstringNoCase(TextView text, TextView pattern) {
  return Find(text, pattern, [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
}

void ReplaceChar(Text& text, char16_t c) {
  for (char16_t& ch : text) {
    if (ch == c) ch = u'_';
  }
}

TextView TrimBlanks(TextView source) {
  const std::size_t first = source.find_first_not_of(u' ');
  // Text of nothing but blanks ends here, so the second search below always finds a character.
  if (first == TextView::npos) return {};
  const std::size_t last = source.find_last_not_of(u' ');
  return source.substr(first, last - first + 1);
}

TextView TrimWhitespace(TextView text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// substr stops at the end of a shorter source, so no length check is needed.
Text CopyBounded(TextView source) { return Text(source.substr(0, kBoundedCopyChars)); }

bool AppendBounded(Text& destination, TextView source, std::size_t limit) {
  // Written as a subtraction so that no sum can wrap.
  if (destination.size() >= limit || source.size() >= limit - destination.size()) return false;
  destination += source;
  return true;
}

void AppendBackslash(Text& path) {
  if (!path.empty() && path.back() != u'\\') path += u'\\';
}

void AppendPathSeparator(Text& path) {
  if (!path.empty() && !IsPathSeparator(path.back())) path += kPathSeparator;
}

std::size_t FileNamePart(TextView path) {
  const std::size_t at = path.find_last_of(u"\\/");
  return at == TextView::npos ? 0 : at + 1;
}

Text ReplaceExtension(TextView path, TextView suffix) {
  const std::size_t name = FileNamePart(path);
  const std::size_t dot = path.rfind(u'.');
  // A dot before the file name belongs to a folder: in "a.b/c" the dot is at 1 and the name at 4,
  // so the suffix goes after the whole path.
  Text result(path.substr(0, dot != TextView::npos && dot >= name ? dot : path.size()));
  result += suffix;
  return result;
}

Text ReportPathIn(TextView folder) {
  Text path(folder);
  AppendPathSeparator(path);
  path += kReportFileName;
  return path;
}

}  // namespace ohm
