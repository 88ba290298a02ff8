#include "report/output_names.h"

#include <algorithm>

#include "report/curve_export.h"
#include "report/report_content.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr std::string_view kCompletionLabel = "本次时效完成时间：";

std::string ComponentOf(const Viewer& v) { return FileNameOf(ComponentName(v.Memo.Line(1))); }

// "2008-06-18 15:42" as "2008-06-18_1542": no colon, no blank.
std::string TimeForFileName(std::string_view time) {
  std::string without_colons;
  for (const char c : time) {
    if (c != ':') without_colons += c;
  }
  std::string name = FileNameOf(without_colons);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

std::string Joined(const std::string& first, const std::string& second) {
  return first.empty() || second.empty() ? first + second : first + "_" + second;
}

}  // namespace

std::string FileNameOf(std::string_view text) {
  std::string name;
  for (const char c : text) {
    const bool refused = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    name += refused ? '_' : c;
  }
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string ChartFileName(const Viewer& v, const Chart& chart, std::string_view extension) {
  return Joined(ComponentOf(v), ChartCurveName(v, chart)) + std::string(extension);
}

std::string ReportFileName(const Viewer& v, std::string_view extension) {
  const std::string completion = v.Memo.Line(CompletionLineIndex(v.Stage_Count));
  const std::string time = completion.starts_with(kCompletionLabel)
                               ? TimeForFileName(completion.substr(kCompletionLabel.size()))
                               : std::string();
  return Joined(ComponentOf(v) + "时效报告", time) + std::string(extension);
}

}  // namespace qta
