#pragma once

#include <stdexcept>
#include <string>

namespace qta {

// The end of an Open command with a message box of its own (a missing section marker, a full
// stage store), as opposed to the general failure message. what() is the message text.
class LoadMessage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qta
