// qta-cli: the viewer's commands from the command line, run by the same core as the window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "record/console_text.h"
#include "record/program_arguments.h"
#include "report/output_file.h"

namespace {

constexpr char kUsage[] =
    "usage: qta-cli dump RECORD [--page N]\n"
    "       qta-cli charts RECORD DIR [--size WxH] [--force]\n"
    "       qta-cli report RECORD OUT.docx|OUT.pdf [--size WxH] [--evaluation]\n"
    "                      [--settings FILE.ini [--fields FILE.json]] [--force]\n"
    "       qta-cli export RECORD DIR [--force]\n"
    "       qta-cli evaluate RECORD\n"
    "       qta-cli batch DIR OUTDIR [--format docx|pdf] [--size WxH] [--evaluation]\n"
    "                     [--settings FILE.ini [--fields FILE.csv]] [--jobs N] [--force]\n"
    "       qta-cli --version\n";

int Run(const std::string& command, const std::vector<std::string>& args,
        qta::cli::StandardOutput& out) {
  if (command == "dump") return qta::cli::RunDump(args, out);
  if (command == "charts") return qta::cli::RunCharts(args);
  if (command == "report") return qta::cli::RunReport(args);
  if (command == "export") return qta::cli::RunExport(args);
  if (command == "evaluate") return qta::cli::RunEvaluate(args, out);
  if (command == "batch") return qta::cli::RunBatch(args);
  if (command == "--version" && args.empty()) {
    out.Write("qta-cli " QTA_VERSION "\n");
    return 0;
  }
  qta::WriteText(stderr, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qta::LetWritesFailAtTheFileSizeLimit();
  const std::vector<std::string> arguments = qta::ProgramArguments(argc, argv);
  if (arguments.empty()) {
    qta::WriteText(stderr, kUsage);
    return 2;
  }
  // Every command's status passes the check that its printed output arrived.
  qta::cli::StandardOutput out;
  return out.Finish(Run(arguments[0], {arguments.begin() + 1, arguments.end()}, out));
}
