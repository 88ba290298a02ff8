// The lab's logo read for the page header, and the blocks of the test-report form that a document
// refuses.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "report/document.h"
#include "report/pdf/logo_image.h"
#include "report/pdf/pdf_document.h"
#include "report/png_size.h"
#include "support/file_content.h"
#include "support/gui_app.h"
#include "support/scratch_dir.h"
#include "support/sized_chart.h"
#include "support/test_png.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// ReadLogo returns either PNG bytes or a failure text. The wide JPEG is scaled from 1200×300 to
// 600×150, keeping its 4:1 shape, while the small PNG keeps its 40×20 size.
TEST(LogoImage, PngAndJpegBecomeAPngOfAtMostTheHeadersSizeAndAnythingElseIsTold) {
  test::EnsureGuiApplication();
  test::ScratchDir dir;
  QImage wide(1200, 300, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(QString::fromStdString((dir.Path() / "wide.jpg").string()), "JPEG"));
  test::WriteFile(dir.Path() / "small.png", test::TestPng(40, 20));
  // Only the first 60 bytes of a valid PNG are written, which must be reported as damaged.
  test::WriteFile(dir.Path() / "broken.png", test::TestPng(40, 20).substr(0, 60));
  test::WriteFile(dir.Path() / "text.png", "not a picture");
  QImage gif(10, 10, QImage::Format_RGB32);
  gif.fill(Qt::red);
  // GIF writing depends on the Qt build, so when saving fails the file is absent and the expected
  // text becomes the "missing" one.
  const bool has_gif = gif.save(QString::fromStdString((dir.Path() / "logo.gif").string()), "GIF");
  // A directory with a .png name must be told apart from a plain file.
  fs::create_directory(dir.Path() / "folder.png");
  // A PNG of a few kilobytes with more pixels than a header needs: decoding it whole would cost
  // 4 bytes a pixel.
  QImage huge(2001, 2001, QImage::Format_RGB32);
  huge.fill(Qt::white);
  ASSERT_TRUE(huge.save(QString::fromStdString((dir.Path() / "huge.png").string()), "PNG"));

  const struct {
    std::string file;
    int width;  // of the PNG made; 0: refused
    int height;
    std::string failure_part;
  } cases[] = {
      {"wide.jpg", 600, 150, ""},
      {"small.png", 40, 20, ""},
      {"missing.png", 0, 0, "不存在"},
      {"broken.png", 0, 0, "已损坏"},
      {"text.png", 0, 0, "不是PNG或JPEG图片"},
      {"logo.gif", 0, 0, has_gif ? "不是PNG或JPEG图片" : "不存在"},
      {"folder.png", 0, 0, "是文件夹，不是普通文件"},
      {"huge.png", 0, 0, "有2001×2001像素，超过最多的400万像素；请缩小到600×300像素左右再用"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir.Path() / c.file).string();
    const LogoPicture logo = ReadLogo(path);
    if (c.width == 0) {
      EXPECT_EQ(logo.png, "") << c.file;
      // Every failure text names the file after "标志图片", and every refusal yields empty PNG bytes.
      EXPECT_NE(logo.failure.find("标志图片" + path), std::string::npos) << logo.failure;
      EXPECT_NE(logo.failure.find(c.failure_part), std::string::npos) << logo.failure;
      continue;
    }
    EXPECT_EQ(logo.failure, "") << c.file;
    const std::optional<PixelSize> size = PngSize(logo.png);
    ASSERT_TRUE(size) << c.file;
    EXPECT_EQ(size->width, c.width) << c.file;
    EXPECT_EQ(size->height, c.height) << c.file;
  }
}

TEST(FormBlocks, ADocumentRefusesTablesThatDoNotFitAndFramesWithoutAPngLogo) {
  PdfDocument document("report.pdf");
  // Returns true only when the operation throws DocumentError of kind NotWritten. An operation
  // that does not throw gives false, and other exception types propagate to the test.
  const auto refused = [](const std::function<void()>& operation) {
    try {
      operation();
    } catch (const DocumentError& error) {
      return error.kind == DocumentError::Kind::NotWritten;
    }
    return false;
  };
  EXPECT_TRUE(refused([&] { document.AddTable({{1, 1}, {TableRow{{{"a"}}}}, true}); }));
  EXPECT_TRUE(refused([&] { document.AddTable({{1, 1}, {TableRow{{{"a", 3}}}}, true}); }));
  EXPECT_TRUE(refused([&] { document.AddTable({{1, 0}, {TableRow{{{"a"}, {"b"}}}}, true}); }));
  // A logo whose bytes are not PNG is refused for the page frame.
  EXPECT_TRUE(refused([&] { document.SetPageFrame({"GIF89a", {}, "lab", {}, ""}); }));
  document.AddTable({{1, 2}, {TableRow{{{"a"}, {"b"}}}, TableRow{{{"ab", 2}}}}, true});
  // A table holds no text and takes no picture.
  EXPECT_TRUE(refused([&] { document.SetText(1, "text"); }));
  EXPECT_TRUE(refused([&] { document.PasteAtLastSentence(test::SizedChart(4, 4).chart); }));
  // A PNG logo is accepted, and the frame takes its size from the PNG header, which gives a width
  // of 30.
  document.SetPageFrame({test::TestPng(30, 10), {}, "lab", {}, "报告编号：1"});
  EXPECT_EQ(document.Frame()->logo_size.width, 30);
  // The refused operations added nothing, so the accepted table is the only paragraph.
  EXPECT_EQ(document.Paragraphs().size(), 1u);
}

}  // namespace
}  // namespace qta
