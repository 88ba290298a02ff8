#pragma once

#include <QGuiApplication>

#include "chart/render/face_set.h"

namespace qta::test {

// The Qt GUI application that fonts and painting need, created once for the whole test run on
// the offscreen platform unless QT_QPA_PLATFORM names another, with the program's face set as
// qta-cli has it.
inline void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareFaceSet();
  static int argc = 1;
  static char name[] = "qta_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace qta::test
