#include "app/cli/lasting_threads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qta::cli {
namespace {

struct Threads {
  std::mutex mutex;
  std::condition_variable queued;    // a piece of work waits for a thread
  std::condition_variable finished;  // a thread has returned from its piece
  std::deque<const std::function<void()>*> waiting;
  std::size_t started = 0;
  std::size_t unfinished = 0;
};

// Made once and never destroyed: its threads wait on it until the process ends, after the
// program's static objects are gone.
Threads& TheThreads() {
  static Threads* const threads = new Threads;
  return *threads;
}

void Serve(Threads& threads) {
  std::unique_lock lock(threads.mutex);
  for (;;) {
    threads.queued.wait(lock, [&threads] { return !threads.waiting.empty(); });
    const std::function<void()>* work = threads.waiting.front();
    threads.waiting.pop_front();
    lock.unlock();
    (*work)();
    lock.lock();
    if (--threads.unfinished == 0) threads.finished.notify_all();
  }
}

}  // namespace

void RunOnLastingThreads(std::size_t count, const std::function<void()>& work) {
  Threads& threads = TheThreads();
  const std::size_t others = count > 1 ? count - 1 : 0;
  {
    const std::lock_guard lock(threads.mutex);
    for (; threads.started < others; ++threads.started) {
      std::thread(Serve, std::ref(threads)).detach();
    }
    for (std::size_t i = 0; i < others; ++i) threads.waiting.push_back(&work);
    threads.unfinished += others;
  }
  threads.queued.notify_all();
  work();
  std::unique_lock lock(threads.mutex);
  threads.finished.wait(lock, [&threads] { return threads.unfinished == 0; });
}

}  // namespace qta::cli
