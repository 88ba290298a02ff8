#include "output/interrupts.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "output/output_folder.h"

namespace qta {
namespace {

// The folders being written into; a signal handler reads them, so they are plain atomics.
constexpr int kSlots = 64;
std::atomic<const OutputFolder*> writing[kSlots];

std::atomic<void (*)()> first_interrupt{nullptr};
std::atomic<bool> first_taken{false};
std::atomic<int> placing{0};
std::atomic<int> ending{0};  // the signal that ends the program; 0 while none has come
std::atomic<bool> cleaning{false};

// Removes the temporary files and ends the program; runs once, in a signal handler or in the
// thread that placed the last names.
[[noreturn]] void Finish(int signal) {
  if (!cleaning.exchange(true)) {
    for (std::atomic<const OutputFolder*>& slot : writing) {
      if (const OutputFolder* folder = slot.load()) folder->RemoveOwnTemporaries();
    }
    EndByInterrupt(signal);
  }
  // Another thread is ending the program.
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

extern "C" void OnInterrupt(int signal) {
  if (void (*first)() = first_interrupt.load(); first != nullptr && !first_taken.exchange(true)) {
    first();
    return;
  }
  ending.store(signal);
  if (placing.load() == 0) Finish(signal);
}

}  // namespace

void RemoveTemporariesOnInterrupt(void (*first)()) {
  first_interrupt.store(first);
  CatchInterruptSignals(OnInterrupt);
}

WritingInto::WritingInto(const OutputFolder& folder) : slot_(-1) {
  for (int i = 0; i < kSlots; ++i) {
    const OutputFolder* none = nullptr;
    if (writing[i].compare_exchange_strong(none, &folder)) {
      slot_ = i;
      return;
    }
  }
}

WritingInto::~WritingInto() {
  if (slot_ >= 0) writing[slot_].store(nullptr);
}

PlacingNames::PlacingNames() {
  placing.fetch_add(1);
  if (const int signal = ending.load(); signal != 0) {
    // The program is ending: no name is placed any more, and the last placer ends it.
    if (placing.fetch_sub(1) == 1) Finish(signal);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

PlacingNames::~PlacingNames() {
  if (placing.fetch_sub(1) == 1) {
    if (const int signal = ending.load(); signal != 0) Finish(signal);
  }
}

}  // namespace qta
