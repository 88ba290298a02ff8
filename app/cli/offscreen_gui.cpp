#include "app/cli/offscreen_gui.h"

#include <QGuiApplication>

#include "chart/render/face_set.h"
#include "report/pdf/pdf_document.h"

namespace qta::cli {

OffscreenGui::OffscreenGui() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareFaceSet();
  WritePdfsAlikeOnEveryRun();
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace qta::cli
