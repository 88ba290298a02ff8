#include "app/cli/offscreen_gui.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "chart/render/face_set.h"
#include "report/pdf/pdf_document.h"
#include "system/console_text.h"

namespace qta::cli {

OffscreenGui::OffscreenGui() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareFaceSet();
  WritePdfsAlikeOnEveryRun();
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  // Qt reads the list of fonts at its first use; asked here, it is read once, before any worker of
  // a batch draws, and a missing Chinese face is told before the first report.
  if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
    PrintText(stderr,
              "qta-cli: warning: no font for Chinese text (looked for in %s); the text of "
              "reports and pictures shows as empty boxes\n",
              qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")
                  ? "the system's fonts"
                  : qgetenv("QT_QPA_FONTDIR").constData());
  }
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace qta::cli
