#pragma once

#include <QGuiApplication>

#include "app/cli/offscreen_fonts.h"

namespace qta::test {

// The Qt GUI application that fonts and painting need, created once for the whole test run on
// the offscreen platform unless QT_QPA_PLATFORM names another, with the system's fonts as qta-cli
// has them.
inline void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  cli::FindSystemFontsOffscreen();
  static int argc = 1;
  static char name[] = "qta_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  cli::AddUserFontsOffscreen();
}

}  // namespace qta::test
