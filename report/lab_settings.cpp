/*
 * Reads and writes the lab's settings as an ini file through QSettings, checks them, and keeps the
 * last report's fields in the same kind of file. Reading first makes sure the file exists and
 * opens, then turns the QSettings status into a text for the operator. Each key is read as one
 * text, and the logo and counter paths are resolved against the file's folder. Writing and
 * remembering sync the file and report its status the same way. The remembered fields come from
 * FieldDefinitions under "last_report/".
 */
#include "report/lab_settings.h"

#include <QSettings>
#include <QStringList>
#include <fstream>
#include <system_error>

#include "report/report_fields.h"
#include "report/report_number.h"
#include "viewer/native_path.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

constexpr char kCounterName[] = "report-numbers.txt";

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// A value as one text: a value that QSettings read as a list (it held commas) joined again.
std::string Text(const QSettings& settings, const char* key) {
  // In ini format QSettings reads an unquoted value that holds commas as a list, so the parts are
  // joined again with ", ".
  const QVariant value = settings.value(key);
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(", ").toStdString();
  return value.toString().toStdString();
}

// A path of the file: absolute as it stands, or relative to the file's folder.
std::string PathIn(const fs::path& file, const std::string& path) {
  // An empty path stays empty, so an unset logo does not become the settings file's folder.
  if (path.empty()) return path;
  // For example, "logo.png" beside /home/lab/lab.ini gives /home/lab/logo.png, and
  // lexically_normal folds any "../" in the path.
  return NativePath(path).is_absolute()
             ? path
             : PathString((file.parent_path() / NativePath(path)).lexically_normal());
}

std::optional<std::string> StatusProblem(const QSettings& settings, const fs::path& file) {
  // FormatError, and any other status, gives the format text.
  switch (settings.status()) {
    case QSettings::NoError:
      return std::nullopt;
    case QSettings::AccessError:
      return "设置文件" + file.string() + "无法访问";
    case QSettings::FormatError:
      break;
  }
  return "设置文件" + file.string() + "不是ini格式";
}

}  // namespace

fs::path PcLabSettingsPath() {
  // This is never read; it only asks QSettings for the per-user ini path of "qta"/"lab-report".
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "qta", "lab-report");
  return NativePath(settings.fileName().toStdString());
}

fs::path PcCounterPath() { return PcLabSettingsPath().parent_path() / kCounterName; }

std::optional<std::string> ReadLabSettings(const fs::path& file, LabSettings& s) {
  std::error_code error;
  // Checked before QSettings opens the file, because QSettings reads a missing file as empty
  // settings without an error.
  if (!fs::is_regular_file(file, error)) return "设置文件" + file.string() + "不存在";
  if (!std::ifstream(file)) return "设置文件" + file.string() + "无法读取";
  QSettings settings(ToQString(file.string()), QSettings::IniFormat);
  if (std::optional<std::string> problem = StatusProblem(settings, file)) return problem;
  s.lab_name = Text(settings, "lab/name");
  s.address = Text(settings, "lab/address");
  s.telephone = Text(settings, "lab/telephone");
  s.logo_path = PathIn(file, Text(settings, "lab/logo"));
  // A settings file without this key does not use the test-report form.
  s.test_report_form = settings.value("report/form", false).toBool();
  // Without the key, `s.number_pattern` keeps the value it came in with.
  if (settings.contains("report/number_pattern")) {
    s.number_pattern = Text(settings, "report/number_pattern");
  }
  const std::string counter = Text(settings, "report/counter_file");
  // With no counter key, the counter sits beside the per-user settings file.
  s.counter_path = counter.empty() ? PcCounterPath().string() : PathIn(file, counter);
  return std::nullopt;
}

std::optional<std::string> WriteLabSettings(const fs::path& file, const LabSettings& s) {
  QSettings settings(ToQString(file.string()), QSettings::IniFormat);
  settings.setValue("lab/name", ToQString(s.lab_name));
  settings.setValue("lab/address", ToQString(s.address));
  settings.setValue("lab/telephone", ToQString(s.telephone));
  settings.setValue("lab/logo", ToQString(s.logo_path));
  settings.setValue("report/form", s.test_report_form);
  settings.setValue("report/number_pattern", ToQString(s.number_pattern));
  // sync writes the file, so the status checked next reflects the write.
  settings.sync();
  return StatusProblem(settings, file);
}

std::vector<std::string> LabSettingsProblems(const LabSettings& s) {
  std::vector<std::string> problems;
  // The members are references into `s`, so the texts are checked without copying them.
  const struct {
    const char* label;
    const std::string& value;
    int limit;
  } texts[] = {{"实验室名称", s.lab_name, kLabNameLimit},
               {"地址", s.address, kAddressLimit},
               {"电话", s.telephone, kTelephoneLimit}};
  for (const auto& text : texts) {
    // Every failing text adds its own problem, so the operator sees all of them at once.
    if (std::optional<std::string> problem = TextProblem(text.label, text.value, text.limit)) {
      problems.push_back(*problem);
    }
  }
  if (std::optional<std::string> problem = NumberPatternProblem(s.number_pattern)) {
    problems.push_back(*problem);
  }
  return problems;
}

std::string ContactLine(const LabSettings& s) {
  std::string line;
  if (!s.address.empty()) line += "地址：" + s.address;
  if (!s.telephone.empty())
    line += (line.empty() ? "" : "　") + std::string("电话：") + s.telephone;
  return line;
}

ReportFields RememberedFields(const fs::path& file) {
  const QSettings settings(ToQString(file.string()), QSettings::IniFormat);
  ReportFields fields;
  for (const FieldDefinition& field : FieldDefinitions()) {
    // A missing key reads as empty text, so a first report starts with blank fields.
    fields.*field.member = Text(settings, (std::string("last_report/") + field.key).c_str());
  }
  return fields;
}

std::optional<std::string> RememberFields(const fs::path& file, const ReportFields& fields) {
  QSettings settings(ToQString(file.string()), QSettings::IniFormat);
  for (const FieldDefinition& field : FieldDefinitions()) {
    settings.setValue(QString("last_report/") + field.key, ToQString(fields.*field.member));
  }
  settings.sync();
  return StatusProblem(settings, file);
}

}  // namespace qta
