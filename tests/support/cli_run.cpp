/*
 * Runs a program as a child process through posix_spawn, with its standard output and error sent
 * to two anonymous temporary files, waits for it, and reads both files back into a CliRun. RunCli
 * passes the qta-cli arguments directly. RunCliAfter wraps them in bash -c so a setup script runs
 * before exec. RunCliWithin wraps them in timeout -s KILL. RunCliAsNobody goes through RunCliAfter
 * with setpriv.
 */
#include "tests/support/cli_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

extern char** environ;

namespace qta::test {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// An anonymous temporary file, removed once closed.
File TemporaryFile() { return File(std::tmpfile(), &std::fclose); }

// The child wrote through the same open file description, so its offset sits at the end; without
// the rewind nothing would be read.
std::string ContentOf(std::FILE* file) {
  std::string content;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    content.append(buffer, n);
  }
  return content;
}

// Runs the program `command[0]` with the arguments that follow, standard output and error
// caught, and waits for it.
CliRun Run(std::vector<std::string> command) {
  CliRun run;
  const File out = TemporaryFile();
  const File err = TemporaryFile();
  // When a temporary file cannot be made, the run keeps exit_status -1 and empty texts.
  if (!out || !err) return run;

  std::vector<char*> argv;
  // The pointers point into `command`, which this function owns by value, so they stay valid until
  // the spawn.
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pid_t pid = 0;
  // posix_spawn takes argv[0] as a path and does no PATH search, so each command starts with a
  // full path.
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;

  int status = 0;
  // A wait interrupted by a signal is retried until it ends in another way.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status, so it shows as -1.
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ContentOf(out.get());
  run.err = ContentOf(err.get());
  return run;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args) {
  std::vector<std::string> command{QTA_CLI};
  command.insert(command.end(), args.begin(), args.end());
  return Run(std::move(command));
}

CliRun RunCliAfter(const std::string& setup, const std::vector<std::string>& args) {
  // bash -c SCRIPT NAME ARGS...: the script sees the program as $0 and the arguments as "$@".
  std::vector<std::string> command{"/bin/bash", "-c", setup + "\nexec \"$0\" \"$@\"", QTA_CLI};
  command.insert(command.end(), args.begin(), args.end());
  return Run(std::move(command));
}

CliRun RunCliWithin(int seconds, const std::vector<std::string>& args) {
  std::vector<std::string> command{"/usr/bin/timeout", "-s", "KILL", std::to_string(seconds),
                                   QTA_CLI};
  command.insert(command.end(), args.begin(), args.end());
  CliRun run = Run(std::move(command));
  // For example, 137 is mapped to -1, so a timeout reads like any other death by a signal.
  if (run.exit_status == 128 + 9) run.exit_status = -1;  // timeout's status for a program killed
  return run;
}

// setpriv can only switch to another user when the effective user is root (0).
bool CanRunAsNobody() { return ::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) == 0; }

CliRun RunCliAsNobody(const std::vector<std::string>& args) {
  return RunCliAfter(
      "exec /usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups \"$0\" \"$@\"", args);
}

}  // namespace qta::test
