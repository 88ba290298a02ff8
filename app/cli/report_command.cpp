#include "app/cli/commands.h"

namespace qta::cli {

int RunReport(const std::vector<std::string>&) { return 2; }

}  // namespace qta::cli
