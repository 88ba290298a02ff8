/*
 * Tests RunOnLastingThreads, which runs one work function on count threads, one of them the
 * caller's, and returns once all have returned. ThreadsOfOneCall records which threads ran a call.
 * Each piece spins until every piece has started, and a thread cannot take a second piece before
 * finishing its first, so the count of recorded ids equals the count of threads used.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "app/cli/lasting_threads.h"

namespace qta::cli {
namespace {

// The threads that ran one call's work, each piece held until all have started, so that none
// can run twice.
std::set<std::thread::id> ThreadsOfOneCall(std::size_t count, std::atomic<int>& returned) {
  std::mutex mutex;
  std::set<std::thread::id> ids;
  std::atomic<std::size_t> started{0};
  RunOnLastingThreads(count, [&] {
    {
      const std::lock_guard lock(mutex);
      ids.insert(std::this_thread::get_id());
    }
    ++started;
    while (started.load() < count) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ++returned;
  });
  return ids;
}

TEST(LastingThreads, RunsOnAsManyThreadsAndReturnsWhenAllHaveReturned) {
  for (const std::size_t count : {1u, 3u}) {
    std::atomic<int> returned{0};
    const std::set<std::thread::id> ids = ThreadsOfOneCall(count, returned);
    EXPECT_EQ(ids.size(), count);
    EXPECT_TRUE(ids.contains(std::this_thread::get_id()));
    EXPECT_EQ(returned.load(), static_cast<int>(count));
  }
}

TEST(LastingThreads, TheNextCallRunsOnTheSameThreads) {
  std::atomic<int> returned{0};
  const std::set<std::thread::id> first = ThreadsOfOneCall(4, returned);
  // A smaller call must reuse threads from the earlier, larger call instead of starting new ones.
  const std::set<std::thread::id> fewer = ThreadsOfOneCall(2, returned);
  const std::set<std::thread::id> again = ThreadsOfOneCall(4, returned);
  EXPECT_EQ(first, again);
  for (const std::thread::id& id : fewer) EXPECT_TRUE(first.contains(id));
  // The three calls return 4 + 2 + 4 = 10 pieces.
  EXPECT_EQ(returned.load(), 10);
}

}  // namespace
}  // namespace qta::cli
