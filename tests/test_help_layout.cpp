// The help document's typesetting: quoted terms stay whole on one line, and headings stay on the
// page of the text they head.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/help/help_layout.h"
#include "support/gui_app.h"

namespace qta {
namespace {

QString Guide() {
  QFile guide(QStringLiteral(QTA_HELP_GUIDE));
  EXPECT_TRUE(guide.open(QIODevice::ReadOnly));
  return QString::fromUtf8(guide.readAll());
}

// A PDF writer into memory with the help document's pages.
class GuidePages {
 public:
  GuidePages() : writer_(&buffer_) {
    test::EnsureGuiApplication();
    SetUpGuidePages(writer_);
  }
  QPdfWriter& Writer() { return writer_; }

 private:
  QBuffer buffer_;
  QPdfWriter writer_;
};

// Each heading whose next block begins on a later page, as "heading (page n)".
std::vector<std::string> StrandedHeadings(const QTextDocument& document) {
  std::vector<std::string> stranded;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0 || !block.next().isValid()) continue;
    const int page = PageOf(document, block, block.layout()->lineCount() - 1);
    if (page != PageOf(document, block.next(), 0)) {
      stranded.push_back(block.text().toStdString() + " (page " + std::to_string(page + 1) + ")");
    }
  }
  return stranded;
}

// Each quoted term of the document made whole (word joiners inside) that is broken across lines.
std::vector<std::string> BrokenTerms(const QTextDocument& document) {
  static const QRegularExpression kQuotedTerm(QStringLiteral("“\u2060[^”]*”"));
  std::vector<std::string> broken;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (const QRegularExpressionMatch& term : kQuotedTerm.globalMatch(block.text())) {
      EXPECT_TRUE(layout->lineForTextPosition(term.capturedStart()).isValid());
      if (layout->lineForTextPosition(term.capturedStart()).lineNumber() !=
          layout->lineForTextPosition(term.capturedEnd() - 1).lineNumber()) {
        broken.push_back(term.captured().toStdString());
      }
    }
  }
  return broken;
}

TEST(HelpLayout, TheGuideKeepsItsHeadingsWithTheirText) {
  GuidePages pages;
  QTextDocument document;
  document.setMarkdown(WithQuotedTermsWhole(Guide()));
  LayOutOnPages(document, pages.Writer());
  EXPECT_EQ(StrandedHeadings(document), std::vector<std::string>{});
  // The whole guide is laid out, its last line on the last page.
  QTextBlock last = document.lastBlock();
  while (last.text().isEmpty()) last = last.previous();
  EXPECT_GE(document.pageCount(), 2);
  EXPECT_EQ(PageOf(document, last, last.layout()->lineCount() - 1), document.pageCount() - 1);
}

// Wherever filler text puts a heading, it stays on the page of its text: at a page's foot it
// moves to the next page.
TEST(HelpLayout, AHeadingAtAPagesFootMovesToTheNextPage) {
  GuidePages pages;
  int moved = 0;
  for (int filler_lines = 40; filler_lines <= 80; ++filler_lines) {
    QString markdown;
    for (int i = 0; i < filler_lines; ++i) markdown += QStringLiteral("第%1行。\n\n").arg(i);
    markdown += QStringLiteral("## 三、曲线和读数\n\n- 扫频曲线的横轴是转速。\n- 纵轴是加速度。\n");
    QTextDocument document;
    document.setMarkdown(markdown);
    LayOutOnPages(document, pages.Writer());
    EXPECT_EQ(StrandedHeadings(document), std::vector<std::string>{}) << filler_lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      moved += block.blockFormat().headingLevel() > 0 && block.blockFormat().pageBreakPolicy() != 0;
    }
  }
  EXPECT_GE(moved, 1);  // the filler put the heading at a page's foot at least once
}

// At every text width that holds the longest term, each quoted term of the guide stands whole
// on one line.
TEST(HelpLayout, QuotedTermsAreNeverBroken) {
  test::EnsureGuiApplication();
  QTextDocument document;
  document.setMarkdown(WithQuotedTermsWhole(Guide()));
  for (int width = 240; width <= 600; width += 7) {
    document.setTextWidth(width);
    document.size();  // lays the whole document out
    EXPECT_EQ(BrokenTerms(document), std::vector<std::string>{}) << width;
  }
  // Only the quoted terms change, a quoted sentence not; a Markdown escape in a term stays one.
  EXPECT_EQ(WithQuotedTermsWhole(QStringLiteral("点击 “[ <<” 或 “(\\*)”。")),
            QStringLiteral("点击 “\u2060[\u2060\u00A0\u2060<\u2060<\u2060” 或 "
                           "“\u2060(\u2060\\*\u2060)\u2060”。"));
  const QString sentence = QStringLiteral("结论：“未观察到 JB/T 5926-2005 5.1 所列的时效效果特征”");
  EXPECT_EQ(WithQuotedTermsWhole(sentence), sentence);
}

}  // namespace
}  // namespace qta
