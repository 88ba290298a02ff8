/*
 * Keeps what the viewer remembers in an IniText that the constructor reads once; each change is
 * written back through Save. The recent-records list sits in the "recent" section as one-based
 * keys like "1\path" plus a "size" key. RecentRecords reads it back, and RecordOpened and
 * ForgetRecord rebuild it through WriteRecent. Every stored path is read through PathValue, and
 * problems reach standard error at most once per object through Tell.
 */
#include "app/window/viewer_settings.h"

#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/window/local_path.h"
#include "lab/settings_file.h"
#include "lab/user_folder.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "system/small_file.h"

namespace qta {
namespace {

constexpr char kOpen[] = "open";
constexpr char kFolder[] = "folder";
constexpr char kRecent[] = "recent";
constexpr char kSize[] = "size";
constexpr char kSave[] = "save";
// Paths that QSettings wrote as byte arrays in the files of earlier versions.
constexpr std::string_view kByteArray = "@ByteArray(";

// Index 0 gives "1\path", index 7 gives "8\path".
std::string RecentKey(int index) { return std::to_string(index + 1) + "\\path"; }

// A path as the settings hold it.
std::string PathValue(const std::optional<IniText::Value>& value) {
  // A missing key reads as an empty path, which callers take as nothing remembered.
  if (!value) return {};
  const std::string& text = value->text;
  // Example: "@ByteArray(/d)" is 14 characters; substr(11, 14 - 11 - 1 = 2) gives "/d". Text with
  // the prefix but no closing ')' is returned unchanged.
  if (text.starts_with(kByteArray) && text.ends_with(')')) {
    return text.substr(kByteArray.size(), text.size() - kByteArray.size() - 1);
  }
  return text;
}

// A path as the settings keep it: absolute, so that a record named on the command line is found
// again from any folder.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  // If the path cannot be made absolute, it is kept as given. lexically_normal drops "." and
  // "x/.." segments without touching the disk, so "d/./r" and "d/r" match in the list.
  return error ? path : PathString(absolute.lexically_normal());
}

}  // namespace

QString ViewerSettings::DefaultFile() {
  if (!UserFolderKnown()) return {};
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/qta/qta-viewer.ini");
}

// An empty name leaves file_ empty, so Save never writes.
ViewerSettings::ViewerSettings(const QString& file) : file_(NativePath(FileSystemPathOf(file))) {
  if (file.isEmpty()) {
    Tell("设置无法保存", kNoUserFolder);
    return;
  }
  std::string bytes;
  std::error_code error;
  // A missing file, or one whose status cannot be read, starts empty and says nothing. A dangling
  // link still exists here, so reading it fails and that failure is told.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return;
  std::optional<std::string> problem = ReadSmallFile(file_, kSettingsFileLimit, bytes);
  if (!problem) {
    // After a successful read the problem is emptied, so Parse can fill it with its own reason if
    // the text is not a settings file.
    problem.emplace();
    if (std::optional<IniText> read = IniText::Parse(bytes, *problem)) {
      ini_ = std::move(*read);
      return;
    }
  }
  Tell("设置文件无法读取，已忽略：" + PathText(PathString(file_)), *problem);
}

bool ViewerSettings::Reset(const QString& file) {
  if (file.isEmpty()) return true;
  const std::filesystem::path path = NativePath(FileSystemPathOf(file));
  std::error_code error;
  // symlink_status looks at the link itself, so removing it leaves its target alone. A status
  // error reads as `none` and returns false.
  const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
  // Only the settings file (or a link to one elsewhere) goes; anything else there stays.
  if (type == std::filesystem::file_type::not_found) return true;
  if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink) {
    return false;
  }
  std::filesystem::remove(path, error);
  return !error;
}

void ViewerSettings::Tell(const std::string& what, const std::string& reason) {
  // After the first message, later problems stay silent; for example, a failed read also hides
  // later failed saves.
  if (told_) return;
  told_ = true;
  PrintText(stderr, "qta-viewer: %s（%s）\n", what.c_str(), reason.c_str());
}

void ViewerSettings::Save() {
  if (file_.empty()) return;
  if (std::optional<std::string> problem = WriteSettingsFile(file_, ini_.Text())) {
    Tell("设置文件未写入：" + PathText(PathString(file_)), *problem);
  }
}

// Slots "a", "", "a", "b" give {"a", "b"}: empty and repeated paths are skipped, and the size key
// is not consulted.
std::vector<std::string> ViewerSettings::RecentRecords() const {
  std::vector<std::string> records;
  for (int i = 0; i < kRecentCount; ++i) {
    std::string path = PathValue(ini_.Get(kRecent, RecentKey(i)));
    if (!path.empty() && std::find(records.begin(), records.end(), path) == records.end()) {
      records.push_back(std::move(path));
    }
  }
  return records;
}

void ViewerSettings::WriteRecent(const std::vector<std::string>& records) {
  // Clearing first drops the slots beyond the new count, so shrinking from three entries to two
  // removes "3\path".
  ini_.Clear(kRecent);
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    ini_.Set(kRecent, RecentKey(i), records[i]);
  }
  ini_.Set(kRecent, kSize, std::to_string(records.size()));
}

void ViewerSettings::RecordOpened(const std::string& path) {
  // Made absolute before comparing, so the same record opened from different working folders
  // yields one entry. RecordChosen then saves once for both changes.
  const std::string record = Absolute(path);
  std::vector<std::string> records = RecentRecords();
  std::erase(records, record);
  records.insert(records.begin(), record);
  if (records.size() > kRecentCount) records.resize(kRecentCount);
  WriteRecent(records);
  RecordChosen(record);
}

void ViewerSettings::ForgetRecord(const std::string& path) {
  std::vector<std::string> records = RecentRecords();
  // `path` is compared as given; entries offered by the recent menu are the stored strings, so
  // they match.
  std::erase(records, path);
  WriteRecent(records);
  Save();
}

std::string ViewerSettings::OpenFolder() const { return PathValue(ini_.Get(kOpen, kFolder)); }

void ViewerSettings::RecordChosen(const std::string& path) {
  ini_.Set(kOpen, kFolder, PathString(NativePath(Absolute(path)).parent_path()));
  Save();
}

std::string ViewerSettings::SaveFolder(const std::string& kind) const {
  return PathValue(ini_.Get(kSave, kind));
}

void ViewerSettings::RememberSaveFolder(const std::string& kind, const std::string& folder) {
  ini_.Set(kSave, kind, folder);
  Save();
}

}  // namespace qta
