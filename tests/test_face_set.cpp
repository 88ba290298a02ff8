// The face set: the program sees no other face, each text is drawn in the face the set names for
// it, and a character the set cannot draw becomes a visible mark.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <string>

#include "chart/render/chart_style.h"
#include "chart/render/face_set.h"
#include "report/pdf/report_painter.h"
#include "support/gui_app.h"

namespace qta {
namespace {

class FaceSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureGuiApplication(); }
};

QSet<QString> Families() {
  QSet<QString> families;
  for (Face face :
       {Face::LatinSans, Face::LatinSerif, Face::ChineseSans, Face::ChineseSerif, Face::Signs}) {
    families.insert(FamilyOf(face));
  }
  return families;
}

// Whatever else the machine has installed, Qt lists the set's families and nothing but them (and
// its names of the generic families, which fontconfig maps onto the set).
TEST_F(FaceSet, QtSeesOnlyTheSet) {
  const QSet<QString> set = Families();
  const QSet<QString> generic = {"Sans Serif", "Serif", "Monospace"};
  const QStringList listed = QFontDatabase::families();
  for (const QString& family : listed) {
    EXPECT_TRUE(set.contains(family) || generic.contains(family)) << family.toStdString();
  }
  for (const QString& family : set) {
    EXPECT_TRUE(listed.contains(family)) << family.toStdString();
  }
}

// The family of the face that draws the first character of `text` in `font`.
std::string DrawnBy(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns(0, 1);
  return runs.isEmpty() ? std::string() : runs.front().rawFont().familyName().toStdString();
}

TEST_F(FaceSet, EachTextIsDrawnInTheFaceTheSetNamesForIt) {
  const QString latin_sans = FamilyOf(Face::LatinSans);
  const QString latin_serif = FamilyOf(Face::LatinSerif);
  const QString chinese_sans = FamilyOf(Face::ChineseSans);
  const QString chinese_serif = FamilyOf(Face::ChineseSerif);
  const QString signs = FamilyOf(Face::Signs);
  const struct {
    const char* what;
    QFont font;
    QString text;
    QString family;
  } cases[] = {
      {"chart, Latin", ArialFont(12), "Time_S", latin_sans},
      {"chart, bold digits", ArialFont(12, true), "2000", latin_sans},
      {"chart, Chinese", ArialFont(16), "时效曲线", chinese_sans},
      {"chart, a sign", ArialFont(12), "✗", signs},
      {"report, Latin", ReportFont("", 0), "rpm", latin_serif},
      {"report, Chinese", ReportFont("", 0), "时效小结", chinese_serif},
      {"report, ideographic space", ReportFont("", 0), "\u3000", chinese_serif},
      {"report, a sign", ReportFont("", 0), "✗", signs},
      {"report, 黑体 Latin", ReportFont("黑体", 14), "QTA", chinese_sans},
      {"report, 黑体 Chinese", ReportFont("黑体", 14), "时效报告", chinese_sans},
      {"report, 宋体", ReportFont("宋体", 0), "时效", chinese_serif},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawnBy(c.font, c.text), c.family.toStdString()) << c.what;
  }
}

TEST_F(FaceSet, CharactersTheSetCannotDrawBecomeAVisibleMark) {
  const QString mark = QStringLiteral("\uFFFD");
  const struct {
    QString text;
    QString drawable;
  } cases[] = {
      {"时效转速：3000 rpm，✗ → ✓", "时效转速：3000 rpm，✗ → ✓"},
      {"\u3000\u3000缩进", "\u3000\u3000缩进"},
      {"a\tb\nc\u00A0d", "a\tb\nc\u00A0d"},        // controls and the no-break space stay
      {"𠀀甲", mark + "甲"},                       // U+20000: no face of the set has it
      {"好😀", "好" + mark},                        // beyond the basic plane
      {"\uE000", mark},                            // a private character
      {QString(QChar(0xD800)) + "x", mark + "x"},  // half of a pair alone
  };
  for (const QFont& font : {ArialFont(12), ReportFont("", 0), ReportFont("黑体", 14)}) {
    for (const auto& c : cases) {
      EXPECT_EQ(DrawableText(c.text, font).toStdString(), c.drawable.toStdString())
          << c.text.toStdString();
    }
  }
}

}  // namespace
}  // namespace qta
