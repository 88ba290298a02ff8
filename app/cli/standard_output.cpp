#include "app/cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qta::cli {

void StandardOutput::Write(std::string_view bytes) {
  written_ = true;
  if (error_ != 0) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) error_ = errno;
}

int StandardOutput::Finish(int status) {
  if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno;
  // A closed standard output is no failure for a command that printed nothing.
  if (std::fclose(stdout) != 0 && error_ == 0 && written_) error_ = errno;
  if (error_ == 0) return status;
  std::fprintf(stderr, "qta-cli: the output could not be written: %s\n", std::strerror(error_));
  return 1;
}

}  // namespace qta::cli
