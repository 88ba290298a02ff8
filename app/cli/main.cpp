// qta-cli: the viewer's commands from the command line, run by the same core as the window.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "output/interrupts.h"
#include "output/output_file.h"
#include "system/console_text.h"
#include "system/program_arguments.h"

namespace {

int Run(const std::string& command, const std::vector<std::string>& args,
        qta::cli::StandardOutput& out) {
  // "--help" as the only argument of a known command prints that command's help. For an unknown
  // command it falls through to the general usage.
  if (args.size() == 1 && args[0] == "--help") {
    if (const std::optional<std::string> help = qta::cli::HelpOf(command)) {
      out.Write(*help);
      return 0;
    }
  }
  // Each command parses its own remaining arguments. Only those that print results are given
  // `out`.
  if (command == "dump") return qta::cli::RunDump(args, out);
  if (command == "charts") return qta::cli::RunCharts(args);
  if (command == "report") return qta::cli::RunReport(args);
  if (command == "export") return qta::cli::RunExport(args);
  if (command == "evaluate") return qta::cli::RunEvaluate(args, out);
  if (command == "batch") return qta::cli::RunBatch(args);
  if (command == "index") return qta::cli::RunIndex(args, out);
  if (command == "query") return qta::cli::RunQuery(args, out);
  // --version and --help count only when nothing follows them.
  if (command == "--version" && args.empty()) {
    out.Write("qta-cli " QTA_VERSION "\n");
    return 0;
  }
  if (command == "--help" && args.empty()) {
    out.Write(qta::cli::HelpText());
    return 0;
  }
  // An unknown command prints the usage of all commands and ends with 2, the status of a usage
  // error.
  qta::WriteText(stderr, qta::cli::UsageOfAll());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // These are set up before any command runs, so every write and temporary file falls under them.
  qta::LetWritesFailAtTheFileSizeLimit();
  qta::RemoveTemporariesOnInterrupt();
  const std::vector<std::string> arguments = qta::ProgramArguments(argc, argv);
  if (arguments.empty()) {
    qta::WriteText(stderr, qta::cli::UsageOfAll());
    return 2;
  }
  // Every command's status passes the check that its printed output arrived.
  qta::cli::StandardOutput out;
  // Finish may replace the command's status when its printed output did not arrive.
  return out.Finish(Run(arguments[0], {arguments.begin() + 1, arguments.end()}, out));
}
