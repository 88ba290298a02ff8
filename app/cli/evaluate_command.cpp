// qta-cli evaluate RECORD: the aging-effect evaluation of a record, its curves as charted, as one
// JSON object.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/evaluation_json.h"
#include "app/cli/json_writer.h"
#include "app/cli/load_record.h"
#include "evaluation/evaluation.h"
#include "system/console_text.h"

namespace qta::cli {

int RunEvaluate(const std::vector<std::string>& args, StandardOutput& out) {
  if (args.size() != 1) {
    WriteText(stderr, UsageOf("evaluate"));
    return 2;
  }
  const LoadedRecord record(args[0]);
  const Evaluation evaluation = EvaluateRecord(record.viewer());
  {
    JsonWriter json([&out](std::string_view text) { out.Write(text); });
    WriteEvaluation(json, record, evaluation);
  }
  out.Write("\n");
  return record.Loaded() ? 0 : 1;
}

}  // namespace qta::cli
