// qta-cli export RECORD DIR [--force]: every curve of a loaded record as a CSV file in DIR
// (sweep_before.csv, stage_1.csv ... stage_N.csv, sweep_after.csv). Existing files are replaced
// only with --force, the record itself never; nothing is written unless all can be.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/load_record.h"
#include "app/cli/output_set.h"
#include "export/curve_export.h"
#include "system/console_text.h"
#include "system/native_path.h"

namespace qta::cli {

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
    WriteText(stderr, UsageOf("export"));
    return 2;
  }

  LoadedRecord record(places[0]);
  if (!record.Loaded()) {
    WriteText(stderr, "qta-cli export: the record was not loaded; nothing written\n");
    return 1;
  }
  const std::vector<CurveFile> curves = RecordCurveFiles(record.viewer());
  std::vector<NamedBytes> files;
  for (const CurveFile& curve : curves) files.push_back({curve.name, curve.csv});
  return WriteOutputSet("export", NativePath(places[1]), NativePath(places[0]), files, force) ? 0
                                                                                              : 1;
}

}  // namespace qta::cli
