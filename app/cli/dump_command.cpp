#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/dump_json.h"
#include "app/cli/json_writer.h"
#include "app/cli/load_record.h"
#include "display/paging.h"
#include "system/console_text.h"

namespace qta::cli {
namespace {

struct DumpArguments {
  std::string record;
  std::int64_t page = 0;  // clicks on the next stage, or on the previous one when negative
};

std::optional<std::int64_t> ParseInteger(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<DumpArguments> ParseArguments(const std::vector<std::string>& args) {
  DumpArguments parsed;
  bool have_record = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--page") {
      if (i + 1 == args.size()) return std::nullopt;
      const std::optional<std::int64_t> page = ParseInteger(args[++i]);
      if (!page) return std::nullopt;
      parsed.page = *page;
    } else if (!have_record) {
      parsed.record = args[i];
      have_record = true;
    } else {
      return std::nullopt;
    }
  }
  if (!have_record) return std::nullopt;
  return parsed;
}

// Clicks past the first or the last stage change nothing, so no more than the stage table's
// size are made.
void Page(Viewer& viewer, std::int64_t clicks) {
  clicks = std::clamp<std::int64_t>(clicks, -kStageCapacity, kStageCapacity);
  for (; clicks > 0; --clicks) Label2Click(viewer);
  for (; clicks < 0; ++clicks) SpeedButton_Left_0Click(viewer);
}

}  // namespace

int RunDump(const std::vector<std::string>& args, StandardOutput& out) {
  const std::optional<DumpArguments> parsed = ParseArguments(args);
  if (!parsed) {
    WriteText(stderr, UsageOf("dump"));
    return 2;
  }
  LoadedRecord record(parsed->record);
  // The paging labels are shown only after a load.
  if (record.Loaded()) Page(record.viewer(), parsed->page);
  {
    JsonWriter json([&out](std::string_view text) { out.Write(text); });
    WriteDump(json, record);
  }
  out.Write("\n");
  return record.Loaded() ? 0 : 1;
}

}  // namespace qta::cli
