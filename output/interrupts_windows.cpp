#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "output/interrupts.h"

namespace qta {
namespace {

void (*installed)(int) = nullptr;

// The C runtime puts the default action back before it runs a handler (in a thread of its own
// for Ctrl-C), so the handler puts itself back first, for the next interrupt.
extern "C" void Reinstalling(int signal) {
  std::signal(signal, Reinstalling);
  installed(signal);
}

}  // namespace

void CatchInterruptSignals(void (*handler)(int)) {
  installed = handler;
  for (const int signal : {SIGINT, SIGTERM, SIGBREAK}) std::signal(signal, Reinstalling);
}

void EndByInterrupt(int signal) {
  // The status a console program ends with on Ctrl-C.
  std::_Exit(signal == SIGINT ? static_cast<int>(0xC000013AU) : 3);
}

}  // namespace qta
