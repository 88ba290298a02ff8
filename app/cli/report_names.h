#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qta::cli {

// Where a batch writes one record's report, relative to the output folder.
struct ReportName {
  std::filesystem::path path;
  bool whole_name = false;  // named after the record's whole name (x.QTA.docx), as below
};

// The reports of `records` (paths relative to the batch's folder): each record's path with
// `extension` in place of its own (a/b/x.QTA gives a/b/x.docx), or, where records would share a
// report that way (x.QTA and x.qta in one folder), with `extension` after the record's whole name
// (x.QTA.docx and x.qta.docx). Decided from the list alone, so that two records never share a
// report and every run names each the same.
std::vector<ReportName> ReportNames(const std::vector<std::filesystem::path>& records,
                                    const std::string& extension);

}  // namespace qta::cli
