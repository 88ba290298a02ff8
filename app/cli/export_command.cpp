// qta-cli export RECORD DIR [--force]: every curve of a loaded record as a CSV file in DIR
// (sweep_before.csv, stage_1.csv ... stage_N.csv, sweep_after.csv). Existing files are replaced
// only with --force, the record itself never; nothing is written unless all can be.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/load_record.h"
#include "app/cli/output_refusal.h"
#include "report/curve_export.h"
#include "report/output_file.h"

namespace qta::cli {
namespace {

constexpr char kUsage[] = "usage: qta-cli export RECORD DIR [--force]\n";

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  bool force = false;
  std::vector<std::string> places;
  for (const std::string& arg : args) {
    if (arg == "--force") {
      force = true;
    } else {
      places.push_back(arg);
    }
  }
  if (places.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  LoadedRecord record(places[0]);
  if (!record.Loaded()) {
    std::fputs("qta-cli export: the record was not loaded; nothing written\n", stderr);
    return 1;
  }
  const std::filesystem::path dir = places[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "qta-cli export: cannot make the folder %s: %s\n", dir.c_str(),
                 error.message().c_str());
    return 1;
  }
  const std::vector<CurveFile> files = RecordCurveFiles(record.viewer());
  for (const CurveFile& file : files) {
    const std::filesystem::path path = dir / file.name;
    if (const std::optional<std::string> refusal = OutputRefusal(path, places[0], force)) {
      std::fprintf(stderr, "qta-cli export: %s: %s; nothing written\n", path.c_str(),
                   refusal->c_str());
      return 1;
    }
  }
  for (const CurveFile& file : files) {
    const std::filesystem::path path = dir / file.name;
    // Without --force a file that turned up since the check is not replaced either.
    if (const std::optional<std::string> failure =
            WriteFileAtomically(path, file.csv, force ? WhenTaken::Replace : WhenTaken::Refuse)) {
      std::fprintf(stderr, "qta-cli export: cannot write %s: %s\n", path.c_str(), failure->c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace qta::cli
