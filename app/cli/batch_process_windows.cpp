#include <csignal>

#include "app/cli/batch_process.h"

namespace qta::cli {

// The C runtime puts the default action back before it runs the handler, so a second Ctrl-C
// ends the process.
void CatchInterrupts(void (*handler)(int)) {
  std::signal(SIGINT, handler);
  std::signal(SIGTERM, handler);
}

void KeepFreedPicturesInTheHeap() {}  // the Windows heap keeps freed blocks of its own accord

}  // namespace qta::cli
