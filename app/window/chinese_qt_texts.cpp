#include "app/window/chinese_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qta {
namespace {

// The locale Qt takes from the environment for its texts: LC_ALL, else LC_MESSAGES, else LANG.
QByteArray LocaleOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(name);
    if (!value.isEmpty()) return value;
  }
  return {};
}

// Qt's texts that its Chinese translations leave out: the types the file dialog gives folders
// and links (Qt 6 asks for them in a context of its own, which the translations lack).
class MissingChineseTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const struct {
      const char* source;
      const char* chinese;
    } kTexts[] = {{"Folder", "文件夹"},
                  {"File Folder", "文件夹"},
                  {"Drive", "驱动器"},
                  {"Shortcut", "快捷方式"},
                  {"Unknown", "未知"}};
    for (const auto& text : kTexts) {
      if (qstrcmp(source, text.source) == 0) return QString::fromUtf8(text.chinese);
    }
    return {};
  }
};

}  // namespace

bool InstallChineseQtTexts(QCoreApplication& application) {
  // Installed first, so that the translations installed after it are asked before it.
  QCoreApplication::installTranslator(new MissingChineseTexts(&application));
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  auto* translator = new QTranslator(&application);
  if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void UseChineseLocaleWhereNoneIsSet() {
  const QByteArray locale = LocaleOfEnvironment();
  if (locale.isEmpty() || locale == "C" || locale.startsWith("C.") || locale == "POSIX") {
    qputenv("LC_ALL", "zh_CN.UTF-8");
  }
}

}  // namespace qta
