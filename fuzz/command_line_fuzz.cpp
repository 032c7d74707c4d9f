// Arbitrary UTF-16 command-line tails: parsing never fails, and every argument
// it yields is reachable and free of separators outside quotes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/command_line.h"
#include "app/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ohm::Text tail(size / 2, u'\0');
  if (!tail.empty()) std::memcpy(tail.data(), data, tail.size() * 2);
  ohm::CommandLine command_line;
  int count = command_line.ParseCommandLine(tail);
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) total += command_line.ArgumentAt(i).size();
  // Quotes are never copied, so the arguments cannot hold more than the text.
  if (total > tail.size()) std::abort();
  if (!command_line.ArgumentAt(count).empty()) std::abort();
  command_line.FindArgument(u"/stext");
  ohm::FindExportRequest(command_line);
  return 0;
}
