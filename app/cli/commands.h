#pragma once

#include <string>
#include <vector>

namespace qta::cli {

// Each subcommand takes the arguments after its name and returns the process's exit status:
// 0 done, 1 the command ended with a message (or wrote nothing), 2 wrong arguments.
int RunDump(const std::vector<std::string>& args);
int RunCharts(const std::vector<std::string>& args);
int RunReport(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunEvaluate(const std::vector<std::string>& args);
int RunBatch(const std::vector<std::string>& args);

}  // namespace qta::cli
