// The face set on POSIX systems, where the program's own fontconfig configuration is all Qt
// sees. (On Windows Qt lists the system's faces and every face of the CJK collections beside the
// program as well; the set is asked for by family there.)
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSet>

#include "chart/render/face_set.h"
#include "support/gui_app.h"

namespace qta {
namespace {

class FaceSetPosix : public ::testing::Test {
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
TEST_F(FaceSetPosix, QtSeesOnlyTheSet) {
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

}  // namespace
}  // namespace qta
