#include "app/help/help_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

namespace qta {
namespace {

constexpr qreal kInnerMarginCm = 2;
constexpr qreal kLayoutDpi =
    96;  // the unit of frame margins: pixels at 96 dpi, scaled to the device

qreal InnerMargin(qreal dpi) { return kInnerMarginCm / 2.54 * dpi; }

bool IsHeading(const QTextBlock& block) { return block.blockFormat().headingLevel() > 0; }

// The first heading that ends a page while the first line of the block after it stands on the next.
QTextBlock StrandedHeading(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextBlock next = block.next();
    if (!IsHeading(block) || !next.isValid() || next.layout()->lineCount() == 0) continue;
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
    if (PageOf(document, block, block.layout()->lineCount() - 1) < PageOf(document, next, 0)) {
      return block;
    }
  }
  return {};
}

}  // namespace

void SetUpGuidePages(QPdfWriter& writer) {
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
}

QString WithQuotedTermsWhole(const QString& markdown) {
  static const QRegularExpression kQuotedTerm(
      QStringLiteral("“[^”\\n]{1,%1}”").arg(kLongestWholeTerm));
  constexpr QChar kWordJoiner(0x2060);  // no break here, and nothing drawn
  QString text;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& term : kQuotedTerm.globalMatch(markdown)) {
    text += markdown.mid(copied, term.capturedStart() - copied);
    const QString quoted = term.captured();
    for (qsizetype i = 0; i < quoted.size(); ++i) {
      text += quoted[i] == QLatin1Char(' ') ? QChar(QChar::Nbsp) : quoted[i];
      // Between two characters, but not inside a Markdown escape such as \*.
      if (i + 1 < quoted.size() && quoted[i] != QLatin1Char('\\')) text += kWordJoiner;
    }
    copied = term.capturedEnd();
  }
  return text + markdown.mid(copied);
}

void LayOutOnPages(QTextDocument& document, QPagedPaintDevice& device) {
  document.documentLayout()->setPaintDevice(&device);
  QTextFrameFormat frame = document.rootFrame()->frameFormat();
  frame.setMargin(InnerMargin(kLayoutDpi));
  document.rootFrame()->setFrameFormat(frame);
  // Each move shifts what follows, so the whole document is laid out anew and looked at again
  // from the start.
  for (;;) {
    document.setPageSize(QSizeF(device.width(), device.height()));
    document.documentLayout()->documentSize();  // to the end, not as far as asked so far
    const QTextBlock heading = StrandedHeading(document);
    if (!heading.isValid()) return;
    QTextBlockFormat format = heading.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(heading).setBlockFormat(format);
  }
}

int PageOf(const QTextDocument& document, const QTextBlock& block, int line) {
  const qreal top = document.documentLayout()->blockBoundingRect(block).top();  // lays it out
  const QTextLine text_line = block.layout()->lineAt(line);
  const qreal middle = top + text_line.y() + text_line.height() / 2;
  return static_cast<int>(middle / document.pageSize().height());
}

void PrintPages(const QTextDocument& document, QPagedPaintDevice& device) {
  QPainter painter(&device);
  const QSizeF page = document.pageSize();
  const qreal margin = InnerMargin(device.logicalDpiY());
  const QFont number_font(document.defaultFont(), &device);
  const QFontMetricsF number_metrics(number_font);
  for (int index = 0; index < document.pageCount(); ++index) {
    if (index > 0) device.newPage();
    const QRectF view(0, index * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();

    // The page number at the right of the foot, below the text.
    const QString number = QString::number(index + 1);
    painter.setFont(number_font);
    painter.drawText(
        QPointF(page.width() - margin - number_metrics.horizontalAdvance(number),
                page.height() - margin + number_metrics.ascent() + 5 * device.logicalDpiY() / 72.0),
        number);
  }
}

}  // namespace qta
