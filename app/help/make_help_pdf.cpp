// qta-help-pdf GUIDE.md OUT.pdf: typesets the operator's guide (Markdown) into the help document
// with Qt's own PDF writer. Run at build time, so it needs no display.
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

#include "app/help/help_layout.h"

namespace {

// A face with the Chinese characters; fontconfig falls back to any other it has.
QFont GuideFont() {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(10.5);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fputs("usage: qta-help-pdf GUIDE.md OUT.pdf\n", stderr);
    return 2;
  }
  QFile guide(QString::fromLocal8Bit(argv[1]));
  if (!guide.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "qta-help-pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument document;
  document.setDefaultFont(GuideFont());
  document.setMarkdown(qta::WithQuotedTermsWhole(QString::fromUtf8(guide.readAll())));

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setTitle(QStringLiteral("QTA-50 时效文件查看器　使用说明"));
  writer.setCreator(QStringLiteral("qta-help-pdf"));
  qta::SetUpGuidePages(writer);
  qta::LayOutOnPages(document, writer);
  qta::PrintPages(document, writer);
  if (!QFile::exists(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "qta-help-pdf: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
