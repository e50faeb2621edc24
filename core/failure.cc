/*
 * Turns a Failure into the text the user reads.
 */
#include "core/failure.h"

namespace tarvik {

std::string FailureText(const Failure& failure) {
  std::string text = failure.what();
  // Unsigned, so UTF-8 bytes sort above '.'.
  if (failure.wording() == Failure::Wording::kSentence && !text.empty() &&
      static_cast<unsigned char>(text.back()) > '.') {
    text += '.';
  }
  return text;
}

}  // namespace tarvik
