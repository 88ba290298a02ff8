#include "app/cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "system/console_text.h"

namespace qta::cli {

void StandardOutput::Write(std::string_view bytes) {
  written_ = true;
  if (error_ != 0) return;
  if (!WriteText(stdout, bytes)) error_ = errno != 0 ? errno : EIO;
}

int StandardOutput::Finish(int status) {
  if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno;
  // A closed standard output is no failure for a command that printed nothing.
  if (std::fclose(stdout) != 0 && error_ == 0 && written_) error_ = errno;
  if (error_ == 0) return status;
  PrintText(stderr, "qta-cli: the output could not be written: %s\n", std::strerror(error_));
  return 1;
}

}  // namespace qta::cli
