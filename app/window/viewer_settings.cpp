#include "app/window/viewer_settings.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/window/local_path.h"
#include "record/console_text.h"
#include "viewer/native_path.h"

namespace qta {
namespace {

const QString kOpenFolder = QStringLiteral("open/folder");
const QString kRecent = QStringLiteral("recent");
const QString kRecentPath = QStringLiteral("path");

QString SaveFolderKey(const std::string& kind) {
  return QStringLiteral("save/") + QString::fromStdString(kind);
}

// A path as the settings hold it; anything but bytes (a hand-edited value) counts as none.
std::string PathValue(const QVariant& value) {
  if (value.typeId() != QMetaType::QByteArray) return {};
  return value.toByteArray().toStdString();
}

// A path as the settings keep it: absolute, so that a record named on the command line is found
// again from any folder.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  return error ? path : PathString(absolute.lexically_normal());
}

}  // namespace

QString ViewerSettings::DefaultFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/qta/qta-viewer.ini");
}

ViewerSettings::ViewerSettings(const QString& file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {
  if (settings_->status() == QSettings::NoError) return;
  PrintText(stderr, "qta-viewer: 设置文件无法读取，已忽略：%s\n", QFile::encodeName(file).data());
  settings_->clear();
}

ViewerSettings::~ViewerSettings() = default;

bool ViewerSettings::Reset(const QString& file) {
  std::error_code error;
  std::filesystem::remove(NativePath(FileSystemPathOf(file)), error);
  return !error;
}

std::vector<std::string> ViewerSettings::RecentRecords() const {
  std::vector<std::string> records;
  const int size = std::min(settings_->beginReadArray(kRecent), kRecentCount);
  for (int i = 0; i < size; ++i) {
    settings_->setArrayIndex(i);
    std::string path = PathValue(settings_->value(kRecentPath));
    if (!path.empty() && std::find(records.begin(), records.end(), path) == records.end()) {
      records.push_back(std::move(path));
    }
  }
  settings_->endArray();
  return records;
}

namespace {

void WriteRecent(QSettings& settings, const std::vector<std::string>& records) {
  settings.remove(kRecent);
  settings.beginWriteArray(kRecent, static_cast<int>(records.size()));
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    settings.setArrayIndex(i);
    settings.setValue(kRecentPath, QByteArray::fromStdString(records[i]));
  }
  settings.endArray();
}

}  // namespace

void ViewerSettings::RecordOpened(const std::string& path) {
  const std::string record = Absolute(path);
  std::vector<std::string> records = RecentRecords();
  std::erase(records, record);
  records.insert(records.begin(), record);
  if (records.size() > kRecentCount) records.resize(kRecentCount);
  WriteRecent(*settings_, records);
  RecordChosen(record);
}

void ViewerSettings::ForgetRecord(const std::string& path) {
  std::vector<std::string> records = RecentRecords();
  std::erase(records, path);
  WriteRecent(*settings_, records);
  settings_->sync();
}

std::string ViewerSettings::OpenFolder() const { return PathValue(settings_->value(kOpenFolder)); }

void ViewerSettings::RecordChosen(const std::string& path) {
  const std::string folder = PathString(NativePath(Absolute(path)).parent_path());
  settings_->setValue(kOpenFolder, QByteArray::fromStdString(folder));
  settings_->sync();
}

std::string ViewerSettings::SaveFolder(const std::string& kind) const {
  return PathValue(settings_->value(SaveFolderKey(kind)));
}

void ViewerSettings::RememberSaveFolder(const std::string& kind, const std::string& folder) {
  settings_->setValue(SaveFolderKey(kind), QByteArray::fromStdString(folder));
  settings_->sync();
}

}  // namespace qta
