#pragma once

#include <string_view>

namespace qta::cli {

// qta-cli's standard output, through which every command writes what it prints. A write that
// fails (a full disk, a closed stream) keeps its reason, and Finish makes it the command's
// failure, so that no command reports success having lost its output.
class StandardOutput {
 public:
  // Appends the bytes; after a failure nothing more is written.
  void Write(std::string_view bytes);
  // Writes what is buffered and closes the stream. Returns `status` when everything written has
  // arrived, else 1 with the reason on standard error.
  int Finish(int status);

 private:
  bool written_ = false;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace qta::cli
