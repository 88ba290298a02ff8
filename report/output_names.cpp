#include "report/output_names.h"

#include <algorithm>
#include <vector>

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

// The longest file name in bytes that the file systems take (255 bytes of a UTF-8 name; Windows
// counts 255 UTF-16 units, which such a name never exceeds).
constexpr std::size_t kLongestName = 255;

std::size_t TotalSize(const std::vector<std::string>& parts, std::string_view extension) {
  std::size_t size = extension.size();
  for (const std::string& part : parts) size += part.size();
  return size;
}

// The parts and the extension as one name, the parts cut from their ends (the first, the
// component's name, before the others), at a character, where the whole would be longer than a
// file name may be.
std::string FittedName(std::vector<std::string> parts, std::string_view extension) {
  for (std::string& part : parts) {
    const std::size_t total = TotalSize(parts, extension);
    if (total <= kLongestName) break;
    std::size_t keep =
        part.size() > total - kLongestName ? part.size() - (total - kLongestName) : 0;
    // Back to the start of a character: never in the middle of a UTF-8 sequence.
    while (keep > 0 && (static_cast<unsigned char>(part[keep]) & 0xC0) == 0x80) --keep;
    part.resize(keep);
  }
  std::string name;
  for (const std::string& part : parts) name += part;
  return name + std::string(extension);
}

// "_" between two parts of a name where both are there.
std::string Separator(const std::string& first, const std::string& second) {
  return first.empty() || second.empty() ? "" : "_";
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
  const std::string component = ComponentOf(v);
  const std::string curve = ChartCurveName(v, chart);
  return FittedName({component, Separator(component, curve) + curve}, extension);
}

std::string ReportFileName(const Viewer& v, std::string_view extension) {
  const std::string completion = v.Memo.Line(CompletionLineIndex(v.Stage_Count));
  const std::string time = completion.starts_with(kCompletionLabel)
                               ? TimeForFileName(completion.substr(kCompletionLabel.size()))
                               : std::string();
  return FittedName({ComponentOf(v), "时效报告" + Separator("时效报告", time), time}, extension);
}

}  // namespace qta
