// A standard XML parser's word on a report: xmllint of libxml2, which
// scripts/setup installs. The Windows test binary runs under Wine and cannot
// start it; the reports it would check are byte for byte those of Linux.
#pragma once

#include <string>

#ifndef _WIN32
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace ohm::test {

#ifdef _WIN32
inline constexpr bool kXmlParserAvailable = false;
inline std::string XmlParserErrors(const std::string&) { return "no XML parser in this build"; }
#else
inline constexpr bool kXmlParserAvailable = true;

// What the parser says of the document's bytes (byte-order mark included);
// empty when it is well-formed.
inline std::string XmlParserErrors(const std::string& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/ohm_xml_XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return "cannot create " + path;
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  std::string said;
  if (written) {
    FILE* parser = popen(("xmllint --noout '" + path + "' 2>&1").c_str(), "r");
    if (parser == nullptr) {
      said = "cannot start xmllint";
    } else {
      char chunk[512];
      for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, parser)) > 0;) said.append(chunk, n);
      // A namespace error is printed with exit status 0: any word is a complaint.
      const int status = pclose(parser);
      if (status != 0 && said.empty()) said = "xmllint exit status " + std::to_string(status);
    }
  } else {
    said = "cannot write " + path;
  }
  unlink(path.c_str());
  return said;
}
#endif

}  // namespace ohm::test
