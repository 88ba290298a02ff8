/*
 * Builds a .docx in memory and writes it. PackageParts turns the paragraphs and the optional page
 * frame into named XML and PNG parts. Package zips those parts with libzip into a memory buffer
 * and reads the finished bytes back, and Save hands the bytes to WriteFile. Show saves first and
 * only then asks the shell to open the path, so a file that fails to open is still written.
 */
#include "report/docx/docx_document.h"

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/docx/docx_form_parts.h"
#include "report/docx/docx_parts.h"
#include "report/page_geometry.h"
#include "report/png_size.h"
#include "viewer/shell.h"

namespace qta {
namespace {

// zip_discard frees an archive without writing it, so an archive that Package still owns when it
// leaves early writes nothing.
struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct PackagePart {
  std::string name;
  std::string content;
  bool compressed = true;
};

// Whether the document uses the styles of the test-report form.
bool UsesFormStyles(const std::vector<Paragraph>& paragraphs, bool framed) {
  // A frame always needs the form styles. Without one, any table or any paragraph styled other
  // than Normal does. With neither, styles.xml holds only the document defaults.
  return framed || std::any_of(paragraphs.begin(), paragraphs.end(), [](const Paragraph& p) {
           return p.table || p.style != ParagraphStyle::Normal;
         });
}

// The package's parts; the report's title (its first paragraph) names the document.
std::vector<PackagePart> PackageParts(const std::vector<Paragraph>& paragraphs,
                                      const std::optional<PageFrame>& frame) {
  // An empty paragraph list gives an empty title instead of reading front().
  const std::string title = paragraphs.empty() ? std::string() : paragraphs.front().text;
  const bool framed = frame.has_value();
  std::vector<PackagePart> parts = {
      {"[Content_Types].xml", ContentTypesXml(framed)},
      {"_rels/.rels", PackageRelsXml()},
      {"word/document.xml", DocumentXml(paragraphs, framed)},
      {"word/styles.xml", StylesXml(UsesFormStyles(paragraphs, framed))},
      {"word/settings.xml", SettingsXml()},
      {"word/fontTable.xml", FontTableXml()},
      {"docProps/core.xml", CorePropertiesXml(title, std::time(nullptr))},
      {"docProps/app.xml", AppPropertiesXml()},
  };
  // Pictures are numbered from 1 in paragraph order (image1.png, image2.png, ...). DocumentXml
  // counts them in the same order, so picture i matches rId<i>.
  int pictures = 0;
  for (const Paragraph& paragraph : paragraphs) {
    if (!paragraph.picture) continue;
    // PNG data is compressed already.
    parts.push_back(
        {"word/media/image" + std::to_string(++pictures) + ".png", *paragraph.picture, false});
  }
  parts.push_back({"word/_rels/document.xml.rels", DocumentRelsXml(pictures, framed)});
  if (framed) {
    parts.push_back({"word/header1.xml", HeaderXml(*frame)});
    parts.push_back({"word/footer1.xml", FooterXml()});
    // The logo part and the header's relationship to it exist only when there are logo bytes, the
    // same condition under which HeaderXml draws the logo.
    if (!frame->logo_png.empty()) {
      parts.push_back({"word/_rels/header1.xml.rels", HeaderRelsXml()});
      parts.push_back({"word/media/logo.png", frame->logo_png, false});
    }
  }
  return parts;
}

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipSource = std::unique_ptr<zip_source_t, SourceFree>;

std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// The bytes that an archive was written to, once it is closed.
std::optional<std::string> SourceBytes(zip_source_t* source) {
  // Reads the memory source back after zip_close: its size from zip_source_stat, then one read of
  // that many bytes. An unknown size, a failed open or a short read gives nullopt.
  zip_stat_t stat;
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      zip_source_open(source) != 0) {
    return std::nullopt;
  }
  std::string bytes(stat.size, '\0');
  const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  if (read != static_cast<zip_int64_t>(bytes.size())) return std::nullopt;
  return bytes;
}

}  // namespace

std::string DocxDocument::DrawPicture(const Chart& chart) {
  // Bytes in which PngSize finds no size are dropped, and the empty string then means no picture.
  std::string png = shell_.ChartPicture(chart, PictureScale(ChartPixelSize(chart)));
  return PngSize(png) ? png : std::string();
}

void DocxDocument::Show() {
  Save();
  if (!shell_.OpenWithDesktop(Path())) {
    throw DocumentError(DocumentError::Kind::NotOpened, Path(), "没有可打开它的程序");
  }
}

void DocxDocument::Save() { WriteFile(Package()); }

std::string DocxDocument::Package() const {
  // The parts must outlive the archive: libzip reads the buffers when it closes the archive.
  const std::vector<PackagePart> parts = PackageParts(Paragraphs(), Frame());
  zip_error_t error;
  zip_error_init(&error);
  const ZipSource memory(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!memory) Fail(ErrorText(&error));
  // The archive takes a reference of the memory it is written to; this one keeps it past closing.
  zip_source_keep(memory.get());
  ZipArchive archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error));
  if (!archive) {
    // zip_open_from_source leaves the source with the caller on failure. This drops the reference
    // added by zip_source_keep, and the ZipSource drops the first one.
    zip_source_free(memory.get());
    Fail(ErrorText(&error));
  }
  zip_error_fini(&error);
  for (const PackagePart& part : parts) {
    zip_source_t* source =
        zip_source_buffer(archive.get(), part.content.data(), part.content.size(), 0);
    if (source == nullptr) Fail(zip_strerror(archive.get()));
    const zip_int64_t index =
        zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // zip_file_add takes over the source only on success; on failure it is still the caller's to
    // free.
    if (index < 0) {
      zip_source_free(source);
      Fail(zip_strerror(archive.get()));
    }
    if (!part.compressed) zip_set_file_compression(archive.get(), index, ZIP_CM_STORE, 0);
  }
  // On success zip_close writes the archive into the memory source and frees the archive, so
  // release keeps ZipDiscard off it. On failure the archive stays owned and is discarded.
  if (zip_close(archive.get()) != 0) Fail(zip_strerror(archive.get()));
  archive.release();
  std::optional<std::string> bytes = SourceBytes(memory.get());
  if (!bytes) Fail(zip_error_strerror(zip_source_error(memory.get())));
  return std::move(*bytes);
}

}  // namespace qta
