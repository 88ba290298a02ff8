// The whole start of `qta-cli dump` on the example (process start, Qt's start, the load, the
// JSON) beside the start of a process that does nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Runs the command with standard output and error sent to /dev/null and waits for it.
void RunQuietly(benchmark::State& state, std::vector<std::string> command) {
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
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the command failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_CliDumpOfExample(benchmark::State& state) {
  RunQuietly(state, {QTA_CLI_PATH, "dump", std::string(QTA_SAMPLES) + "/example.QTA"});
}
BENCHMARK(BM_CliDumpOfExample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartFloor(benchmark::State& state) { RunQuietly(state, {"/bin/true"}); }
BENCHMARK(BM_ProcessStartFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
