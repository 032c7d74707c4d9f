#include "platform/file_problem.h"

#include "core/format.h"
#include "platform/platform.h"

namespace ohm {

void FileProblem::Succeeded() {
  if (sentence_.empty()) return;
  sentence_.clear();
  path_.clear();
  message_.clear();
  ++generation_;
}

void FileProblem::Failed(TextView path, int code, TextView sentence) {
  if (!sentence_.empty()) return;  // said when it started
  path_.assign(path);
  message_ = OneLineErrorMessage(code);
  sentence_ = Format(sentence, path_, message_);
  ++generation_;
}

Text OneLineErrorMessage(int code) {
  Text message = FileSystem().ErrorMessage(code);
  while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' || message.back() == u' ')) {
    message.pop_back();
  }
  if (message.empty()) message = Format(u"Error %d", code);
  return message;
}

}  // namespace ohm
