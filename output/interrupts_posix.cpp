#include <pthread.h>
#include <unistd.h>

#include <csignal>

#include "output/interrupts.h"

namespace qta {

void CatchInterruptSignals(void (*handler)(int)) {
  constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction action {};
  action.sa_handler = handler;
  // One interrupt at a time in a thread: a second one never breaks into the handler.
  sigemptyset(&action.sa_mask);
  for (const int signal : kInterrupts) sigaddset(&action.sa_mask, signal);
  for (const int signal : kInterrupts) {
    // A signal ignored where the program was started (nohup) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void EndByInterrupt(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace qta
