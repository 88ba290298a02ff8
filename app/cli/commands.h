#pragma once

#include <string>
#include <vector>

#include "app/cli/standard_output.h"

namespace qta::cli {

// Each subcommand takes the arguments after its name (and, where it prints, standard output)
// and returns the process's exit status: 0 done, 1 the command ended with a message (or wrote
// nothing), 2 wrong arguments.
int RunDump(const std::vector<std::string>& args, StandardOutput& out);
int RunCharts(const std::vector<std::string>& args);
int RunReport(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunEvaluate(const std::vector<std::string>& args, StandardOutput& out);
int RunBatch(const std::vector<std::string>& args);
int RunIndex(const std::vector<std::string>& args, StandardOutput& out);
int RunQuery(const std::vector<std::string>& args, StandardOutput& out);

}  // namespace qta::cli
