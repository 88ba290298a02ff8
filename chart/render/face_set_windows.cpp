#include <windows.h>

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "chart/render/face_set.h"

namespace qta {
namespace {

// The files of the set that come with the program, in its folder "fonts" (CMakeLists.txt copies
// them there from Debian's packages, scripts/windows/build.sh packs that folder).
constexpr const char* kProgramFiles[] = {"NotoSansCJK-Regular.ttc",  "NotoSansCJK-Bold.ttc",
                                         "NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc",
                                         "DejaVuSans.ttf",           "DejaVuSans-Bold.ttf"};

QString ProgramFontFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return QStringLiteral("fonts");
  return QDir(QString::fromWCharArray(path, static_cast<int>(length)) + "/..").absolutePath() +
         "/fonts";
}

QString SystemFontFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return QStringLiteral("C:/Windows/Fonts");
  return QString::fromWCharArray(folder, static_cast<int>(length)) + "/Fonts";
}

// Loads a file of the set; the family Qt knows its face by, or nothing.
QString Add(const QString& file) {
  const int id = QFontDatabase::addApplicationFont(file);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    std::fprintf(stderr, "无法载入字体文件 %s\n",
                 QDir::toNativeSeparators(file).toUtf8().constData());
    return {};
  }
  return families.front();
}

struct LatinFamilies {
  QString sans = QStringLiteral("Arial");
  QString serif = QStringLiteral("Times New Roman");
};

// Once, after the application is made. The system's Arial and Times New Roman are loaded from
// their files, so that the offscreen platform of qta-cli and the tests, which knows only the faces
// of QT_QPA_FONTDIR (the program's), has them too, and each goes by the family its file gives.
// The window's platform knows the system's faces and is given the program's.
const LatinFamilies& Loaded() {
  static const LatinFamilies latin = [] {
    LatinFamilies families;
    if (const QString sans = Add(SystemFontFolder() + "/arial.ttf"); !sans.isEmpty()) {
      families.sans = sans;
    }
    if (const QString serif = Add(SystemFontFolder() + "/times.ttf"); !serif.isEmpty()) {
      families.serif = serif;
    }
    Add(SystemFontFolder() + "/arialbd.ttf");
    Add(SystemFontFolder() + "/timesbd.ttf");
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      for (const char* file : kProgramFiles) Add(ProgramFontFolder() + "/" + file);
    }
    return families;
  }();
  return latin;
}

}  // namespace

void PrepareFaceSet() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) return;
  qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(ProgramFontFolder()).toLocal8Bit());
}

QString FamilyOf(Face face) {
  const LatinFamilies& latin = Loaded();
  switch (face) {
    case Face::LatinSans:
      return latin.sans;
    case Face::LatinSerif:
      return latin.serif;
    case Face::ChineseSans:
      return QStringLiteral("Noto Sans CJK SC");
    case Face::ChineseSerif:
      return QStringLiteral("Noto Serif CJK SC");
    case Face::Signs:
      break;
  }
  return QStringLiteral("DejaVu Sans");
}

}  // namespace qta
