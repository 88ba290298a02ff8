/*
 * Reads and writes the lab's ini settings through IniText, so a write keeps the file's other keys,
 * comments, order and line ends. ReadIni loads and parses a file; ReadLabSettings then checks
 * every key of the three known sections against KnownKeys and pulls the values out, resolving
 * paths against the file's folder with PathIn. Each writer first reads the existing file, with a
 * missing file counted as empty, then Sets its keys and writes the whole text back through
 * WriteIni. The PC's own counter lies beside the PC's settings, and a file records it by naming no
 * counter_file.
 */
#include "lab/lab_settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <system_error>

#include "lab/ini_text.h"
#include "lab/report_fields.h"
#include "lab/report_number.h"
#include "lab/settings_file.h"
#include "lab/user_folder.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "system/small_file.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// The counter's file name, joined by PcCounterPath to the folder of the PC's settings.
constexpr char kCounterName[] = "report-numbers.txt";

constexpr char kLab[] = "lab";
constexpr char kReport[] = "report";
constexpr char kLastReport[] = "last_report";

// The keys of the sections the lab's settings have; any other is a mistake worth telling.
const std::vector<std::string>& KnownKeys(const std::string& section) {
  static const std::vector<std::string> lab = {"name", "address", "telephone", "logo"};
  static const std::vector<std::string> report = {"form", "number_pattern", "pc_code",
                                                  "counter_file"};
  // Built once, on the first call, from FieldDefinitions, so a field added there is accepted in
  // [last_report] without a second list.
  static const std::vector<std::string> last_report = [] {
    std::vector<std::string> keys;
    for (const FieldDefinition& field : FieldDefinitions()) keys.emplace_back(field.key);
    return keys;
  }();
  // Returned for any other section. UnknownKey asks only for the three known ones.
  static const std::vector<std::string> none;
  if (section == kLab) return lab;
  if (section == kReport) return report;
  if (section == kLastReport) return last_report;
  return none;
}

// The prefix of every problem message here, naming the file in its PathText form.
std::string Named(const fs::path& file) { return "设置文件" + PathText(PathString(file)); }

// A path of the file: absolute as it stands, or relative to the file's folder.
std::string PathIn(const fs::path& file, const std::string& path) {
  // An empty path stays empty instead of becoming the folder itself, so an unset logo or
  // counter_file still reads as unset. For example, with the file at /srv/lab/a.ini, logo
  // "img/../logo.png" becomes /srv/lab/logo.png through lexically_normal.
  if (path.empty()) return path;
  return NativePath(path).is_absolute()
             ? path
             : PathString((file.parent_path() / NativePath(path)).lexically_normal());
}

// The settings file's text: a missing file gives an empty one where `missing_is_empty`.
std::optional<std::string> ReadIni(const fs::path& file, bool missing_is_empty,
                                   std::optional<IniText>& ini) {
  std::string bytes;
  // A failed read is reported unless a missing file may count as empty and nothing is at the path.
  // symlink_status makes a dangling link count as present, so it is reported too.
  if (std::optional<std::string> problem = ReadSmallFile(file, kSettingsFileLimit, bytes)) {
    std::error_code error;
    if (!missing_is_empty || fs::exists(fs::symlink_status(file, error))) {
      return Named(file) + *problem;
    }
  }
  std::string problem;
  // After a tolerated miss, bytes is still empty and parses to an empty IniText.
  ini = IniText::Parse(bytes, problem);
  if (!ini) return Named(file) + problem;
  return std::nullopt;
}

// The key's value, empty where it is not given.
std::string Text(const IniText& ini, const char* section, const char* key) {
  // A missing key and a key written with an empty value both give "".
  return ini.Get(section, key).value_or(IniText::Value{}).text;
}

// Why the file's sections hold a key the settings do not know, or nothing.
std::optional<std::string> UnknownKey(const IniText& ini, const fs::path& file) {
  // Only these three sections are checked, and keys in any other section pass. The first unknown
  // key found is reported, with the line that Get gives for it.
  for (const char* section : {kLab, kReport, kLastReport}) {
    const std::vector<std::string>& known = KnownKeys(section);
    for (const std::string& key : ini.Keys(section)) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        return Named(file) + "第" + std::to_string(ini.Get(section, key)->line) + "行：[" +
               section + "] 中没有 " + key + " 这一项";
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> WriteIni(const fs::path& file, const IniText& ini) {
  // An empty path is what PcLabSettingsPath gives when there is no user folder.
  if (file.empty()) return std::string(kNoUserFolder);
  if (std::optional<std::string> problem = WriteSettingsFile(file, ini.Text())) {
    return Named(file) + "无法写入：" + *problem;
  }
  return std::nullopt;
}

}  // namespace

// Beside the viewer's own settings: ~/.config/qta on POSIX systems, %LOCALAPPDATA%\qta on Windows,
// which stays on this PC where the rest of a user's profile roams to others (a counter carried to
// another PC would give out its numbers twice).
fs::path PcLabSettingsPath() {
  // Without a user folder the path is empty. WriteIni, WriteLabSettings and RememberedFields test
  // for that before any file access.
  if (!UserFolderKnown()) return {};
  return NativePath(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
      "/qta/lab-report.ini");
}

fs::path PcCounterPath() {
  const fs::path settings = PcLabSettingsPath();
  // Empty exactly when the settings path is empty.
  return settings.empty() ? fs::path() : settings.parent_path() / kCounterName;
}

std::string CounterPathOf(const std::string& named) {
  // An empty name turns into the PC counter's path text. Any other name is kept as given.
  return named.empty() ? PathString(PcCounterPath()) : named;
}

bool IsPcCounter(const std::string& counter_path) {
  // An empty path and the PC's own path both count as the PC's counter. The paths are compared as
  // fs::path values, not as strings.
  return counter_path.empty() || NativePath(counter_path) == PcCounterPath();
}

// missing_is_empty is false here, so a missing file is an error. Values are gathered in `read` and
// moved into `s` only at the end, so every failure leaves `s` unchanged.
std::optional<std::string> ReadLabSettings(const fs::path& file, LabSettings& s) {
  std::optional<IniText> ini;
  if (std::optional<std::string> problem = ReadIni(file, false, ini)) return problem;
  if (std::optional<std::string> problem = UnknownKey(*ini, file)) return problem;
  LabSettings read;
  read.lab_name = Text(*ini, kLab, "name");
  read.address = Text(*ini, kLab, "address");
  read.telephone = Text(*ini, kLab, "telephone");
  read.logo_path = PathIn(file, Text(*ini, kLab, "logo"));
  // An absent form keeps the value a fresh LabSettings has, and so do "false" and "0". Only "true"
  // and "1" set it. Anything else is refused with its line number.
  if (const std::optional<IniText::Value> form = ini->Get(kReport, "form")) {
    if (form->text == "true" || form->text == "1") {
      read.test_report_form = true;
    } else if (form->text != "false" && form->text != "0") {
      return Named(file) + "第" + std::to_string(form->line) + "行：form=" + form->text +
             " 无法识别，只能是 true、false、1 或 0";
    }
  }
  // The pattern is replaced only when the key is present. A key written empty gives an empty
  // pattern, which LabSettingsProblems later reports.
  if (const std::optional<IniText::Value> pattern = ini->Get(kReport, "number_pattern")) {
    read.number_pattern = pattern->text;
  }
  read.pc_code = Text(*ini, kReport, "pc_code");
  // counter_file is resolved against the file's folder first. If it names nothing, CounterPathOf
  // puts in the PC counter's path, so counter_path is empty only when there is no user folder.
  read.counter_path = CounterPathOf(PathIn(file, Text(*ini, kReport, "counter_file")));
  s = std::move(read);
  return std::nullopt;
}

std::optional<std::string> WriteLabSettings(const fs::path& file, const LabSettings& s) {
  std::optional<IniText> ini;
  // Checked before reading, so an empty path is never read.
  if (file.empty()) return std::string(kNoUserFolder);
  // A missing file counts as empty here, so the first save creates the file from nothing.
  if (std::optional<std::string> problem = ReadIni(file, true, ini)) return problem;
  ini->Set(kLab, "name", s.lab_name);
  ini->Set(kLab, "address", s.address);
  ini->Set(kLab, "telephone", s.telephone);
  ini->Set(kLab, "logo", s.logo_path);
  // Written as "true" or "false", both of which ReadLabSettings reads back.
  ini->Set(kReport, "form", s.test_report_form ? "true" : "false");
  ini->Set(kReport, "number_pattern", s.number_pattern);
  ini->Set(kReport, "pc_code", s.pc_code);
  // The PC's own counter is the one a file names none of.
  const bool pc_counter = IsPcCounter(s.counter_path);
  // The PC's counter adds no key to a file that lacks one. A file that already has the key gets it
  // emptied, which reads back as the PC's counter. Any other counter is written as its path.
  if (!pc_counter || ini->Get(kReport, "counter_file")) {
    ini->Set(kReport, "counter_file", pc_counter ? std::string() : s.counter_path);
  }
  return WriteIni(file, *ini);
}

// Collects every problem instead of stopping at the first. The table holds references to s's
// strings and is used only within this call.
std::vector<std::string> LabSettingsProblems(const LabSettings& s) {
  std::vector<std::string> problems;
  const struct {
    const char* label;
    const std::string& value;
    int limit;
  } texts[] = {{"实验室名称", s.lab_name, kLabNameLimit},
               {"地址", s.address, kAddressLimit},
               {"电话", s.telephone, kTelephoneLimit}};
  for (const auto& text : texts) {
    if (std::optional<std::string> problem = TextProblem(text.label, text.value, text.limit)) {
      problems.push_back(*problem);
    }
  }
  // The PC code is checked first, and the pattern is checked against it, because {pc} needs a
  // code.
  if (std::optional<std::string> problem = PcCodeProblem(s.pc_code)) problems.push_back(*problem);
  if (std::optional<std::string> problem = NumberPatternProblem(s.number_pattern, s.pc_code)) {
    problems.push_back(*problem);
  }
  return problems;
}

std::vector<std::string> ContactLines(const LabSettings& s) {
  std::vector<std::string> lines;
  // Only texts that are given get a line, so an empty list means neither was given.
  if (!s.address.empty()) lines.push_back("地址：" + s.address);
  if (!s.telephone.empty()) lines.push_back("电话：" + s.telephone);
  return lines;
}

ReportFields RememberedFields(const fs::path& file) {
  ReportFields fields;
  std::optional<IniText> ini;
  // No user folder, a read error or a parse error all give empty fields, with no message.
  if (file.empty() || ReadIni(file, true, ini)) return fields;
  for (const FieldDefinition& field : FieldDefinitions()) {
    // Each field is reached through its member pointer, read from its key in [last_report].
    fields.*field.member = Text(*ini, kLastReport, field.key);
  }
  return fields;
}

std::optional<std::string> RememberFields(const fs::path& file, const ReportFields& fields) {
  std::optional<IniText> ini;
  if (file.empty()) return std::string(kNoUserFolder);
  // Read first so that the [lab] and [report] sections and the comments survive the rewrite.
  if (std::optional<std::string> problem = ReadIni(file, true, ini)) return problem;
  for (const FieldDefinition& field : FieldDefinitions()) {
    ini->Set(kLastReport, field.key, fields.*field.member);
  }
  return WriteIni(file, *ini);
}

}  // namespace qta
