// Failure: an expected failure the user is told about, with the message they
// read (UTF-8). Every such failure in the program is a Failure or derives from
// it; anything else thrown (out of memory, say) is a fault, not a message.
//
// The convention: a step that cannot go on throws its Failure. Where the
// failure is data of a result that goes on (a file of several that could not
// be read, a folder that could not be opened, a streaming scanner that
// stopped), it is held as std::optional<Failure> or of the subclass, never as
// an empty string or a bare code. FailureText is the one place the user's
// text of a Failure comes from, in the error box and in tarvik-report alike.
#ifndef TARVIK_CORE_FAILURE_H_
#define TARVIK_CORE_FAILURE_H_

#include <stdexcept>
#include <string>

namespace tarvik {

class Failure : public std::runtime_error {
 public:
  // How the message is said. A sentence stands alone, as in the error box
  // ("File not found"), and is told with the box's closing stop; a fragment
  // follows a path or a heading ("line 3, column 1: 41 is not a pocket") and
  // is told as it is.
  enum class Wording { kSentence, kFragment };

  Failure(const std::string& message, Wording wording)
      : std::runtime_error(message), wording_(wording) {}

  Wording wording() const { return wording_; }

 private:
  Wording wording_;
};

// What the user is told: the message, and for a sentence a "." appended when
// its last byte sorts after "." (true of letters and digits, and of the last
// byte of any character past ASCII; not of "." "!" "-" or ")").
std::string FailureText(const Failure& failure);

}  // namespace tarvik

#endif  // TARVIK_CORE_FAILURE_H_
