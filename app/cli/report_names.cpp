#include "app/cli/report_names.h"

#include <map>

namespace qta::cli {

std::vector<ReportName> ReportNames(const std::vector<std::filesystem::path>& records,
                                    const std::string& extension) {
  std::vector<ReportName> names(records.size());
  // A whole name with the extension added names one record only, so the loop ends once every
  // record that shares a report has moved to its whole name; such a name may in turn be another
  // record's, which then moves too.
  for (bool moved = true; moved;) {
    std::map<std::string, std::vector<std::size_t>> by_report;
    for (std::size_t i = 0; i < records.size(); ++i) {
      ReportName& name = names[i];
      name.path = records[i];
      if (name.whole_name) {
        name.path += extension;
      } else {
        name.path.replace_extension(extension);
      }
      by_report[name.path.generic_string()].push_back(i);
    }
    moved = false;
    for (const auto& [path, sharing] : by_report) {
      if (sharing.size() < 2) continue;
      for (const std::size_t i : sharing) {
        moved = moved || !names[i].whole_name;
        names[i].whole_name = true;
      }
    }
  }
  return names;
}

}  // namespace qta::cli
