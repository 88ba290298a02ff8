#pragma once

#include <string>
#include <vector>

namespace qta::test {

// What a run of the qta-cli program left: its exit status (-1 when it did not exit normally),
// standard output and standard error.
struct CliRun {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs the qta-cli binary with these arguments, each passed as it is (no shell reads them), on
// the offscreen platform, and waits for it.
CliRun RunCli(const std::vector<std::string>& args);

// The same with the program started by the shell after `setup`: shell commands that set what it
// runs with, such as limits (ulimit), ignored signals (trap) or where its standard output goes
// (exec >/dev/full). The arguments still reach it as they are.
CliRun RunCliAfter(const std::string& setup, const std::vector<std::string>& args);

// The same, killed where it has not ended within `seconds`: a program that waits on a FIFO shows
// as a status of -1 instead of holding the tests up.
CliRun RunCliWithin(int seconds, const std::vector<std::string>& args);

// Whether this process may run qta-cli as the unprivileged user nobody (it runs as root, and
// setpriv is there): what root may read and write, nobody often may not.
bool CanRunAsNobody();
// Runs qta-cli as the user nobody.
CliRun RunCliAsNobody(const std::vector<std::string>& args);

}  // namespace qta::test
