#pragma once

#include <cstddef>
#include <functional>

namespace qta::cli {

// Runs `work` on `count` threads at once, the calling one among them, and returns when each has
// returned. The other threads are started at their first use and then wait for the next call:
// they end only with the process. Qt keeps state per thread (the regular expressions' compiled
// code among it, made where a worker first looks up a font file); on Windows, MinGW's runtime
// tears that state down in the wrong order when a thread ends, which crashed or hung batches at a
// worker's end. A thread that never ends before the process has nothing to tear down.
void RunOnLastingThreads(std::size_t count, const std::function<void()>& work);

}  // namespace qta::cli
