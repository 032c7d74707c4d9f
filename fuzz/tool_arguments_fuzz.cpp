// Arbitrary argument vectors for the Linux tool (arguments split at zero
// bytes): the options parse or give a reason, and nothing is invented.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tool_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1, "ohmbrook");
  arguments.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  ohm::ToolOptions options;
  ohm::CommandLine rest;
  const bool ok = ohm::ParseToolArguments(static_cast<int>(argv.size()), argv.data(), options, rest);
  if (ok != options.Error.empty()) std::abort();
  if (rest.Count() > static_cast<int>(argv.size()) - 1) std::abort();
  if (ok && (options.WatchSeconds < 1 || options.IntervalSeconds < 0)) std::abort();
  return 0;
}
