// The Linux tool's blocks of "  Label: value" lines, the values in a column.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace ohm {

// A value with a fixed number of decimals, rounded half up; no grouping, so
// that scripts can read it back.
Text Decimal(double value, int decimals);

class Block {
 public:
  explicit Block(Text& out) : out_(out) {}
  // A line for the label's string id; none for an empty value.
  void Add(std::uint32_t label, Text value) {
    if (!value.empty()) lines_.push_back({label, std::move(value)});
  }
  // Labels are padded to the widest, so that the values form a column.
  void Write();

 private:
  struct Line {
    std::uint32_t Label;
    Text Value;
  };
  Text& out_;
  std::vector<Line> lines_;
};

}  // namespace ohm
