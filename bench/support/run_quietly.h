#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qta::bench {

// Runs the command once per iteration with standard output and error sent to /dev/null and
// waits for it; a command that ends otherwise than with `status` ends the benchmark with an error.
// `finished`, when given, learns what each run used (CPU time, peak memory).
inline void RunQuietly(benchmark::State& state, std::vector<std::string> command,
                       const std::function<void(const rusage&)>& finished = {}, int status = 0) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the command");
      break;
    }
    int ended = 0;
    rusage usage{};
    wait4(pid, &ended, 0, &usage);
    if (!WIFEXITED(ended) || WEXITSTATUS(ended) != status) {
      state.SkipWithError("the command failed");
      break;
    }
    if (finished) finished(usage);
  }
  posix_spawn_file_actions_destroy(&actions);
}

// Runs the command as RunQuietly does and counts its CPU time (user and system, as wait4 reports
// it) as the counter cpu_ms, the mean of the runs.
inline void RunCountingCpu(benchmark::State& state, std::vector<std::string> command) {
  double seconds = 0;
  RunQuietly(state, std::move(command), [&seconds](const rusage& usage) {
    for (const timeval& part : {usage.ru_utime, usage.ru_stime}) {
      seconds += static_cast<double>(part.tv_sec) + static_cast<double>(part.tv_usec) * 1e-6;
    }
  });
  state.counters["cpu_ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
}

}  // namespace qta::bench
