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

}  // namespace

bool InstallChineseQtTexts(QCoreApplication& application) {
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
