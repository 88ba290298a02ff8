/*
 * Keeps a .docx report's paragraphs in memory and writes them as a zip package with libzip. The
 * setters address paragraphs from 1 through Item, which throws a NotWritten DocumentError for any
 * other number. Save builds every part in memory with PackageParts, adds each to a fresh archive
 * and closes it; Show saves and then asks the shell to open the file.
 */
#include "report/docx_document.h"

#include <zip.h>

#include <memory>
#include <utility>

#include "viewer/shell.h"

namespace qta {
namespace {

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct PackagePart {
  std::string name;
  std::string content;
  bool compressed = true;
};

// Pictures are counted in paragraph order, so the i-th picture becomes image<i>.png, matching
// rId<i>; the relationships part is built after the loop from the final count.
std::vector<PackagePart> PackageParts(const std::vector<DocxParagraph>& paragraphs) {
  std::vector<PackagePart> parts = {
      {"[Content_Types].xml", ContentTypesXml()},
      {"_rels/.rels", PackageRelsXml()},
      {"word/document.xml", DocumentXml(paragraphs)},
      {"word/styles.xml", StylesXml()},
  };
  int pictures = 0;
  for (const DocxParagraph& paragraph : paragraphs) {
    if (!paragraph.picture) continue;
    // PNG data is compressed already.
    parts.push_back(
        {"word/media/image" + std::to_string(++pictures) + ".png", *paragraph.picture, false});
  }
  parts.push_back({"word/_rels/document.xml.rels", DocumentRelsXml(pictures)});
  return parts;
}

// zip_open reports its failure as a bare code with no archive to ask, so the message is built from
// the code.
std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

void DocxDocument::AddParagraph() { paragraphs_.emplace_back(); }

void DocxDocument::SetText(int n, const std::string& text) {
  DocxParagraph& paragraph = Item(n);
  paragraph.text = text;
  // Text and picture exclude each other: setting text drops a picture pasted earlier.
  paragraph.picture.reset();
}

void DocxDocument::SetFontName(int n, const std::string& name) {
  // Leading and trailing spaces are cut: "  宋体 " becomes "宋体", and a name of spaces only becomes
  // empty, the default font.
  const auto first = name.find_first_not_of(' ');
  Item(n).font_name =
      first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void DocxDocument::SetFontSize(int n, double points) { Item(n).font_size = points; }

void DocxDocument::SetAlignment(int n, Alignment alignment) { Item(n).alignment = alignment; }

void DocxDocument::KeepWithNext(int n) { Item(n).keep_with_next = true; }

void DocxDocument::PasteAtLastSentence(const std::string& png) {
  if (paragraphs_.empty()) Fail("文档中没有可放置图片的段落");
  const std::optional<PixelSize> size = PngSize(png);
  if (!size) Fail("图片不是PNG格式");
  DocxParagraph& last = paragraphs_.back();
  last.text.clear();
  // The last paragraph's text is cleared and the picture takes its place, with its pixel size kept
  // beside it.
  last.picture = png;
  last.picture_size = *size;
}

void DocxDocument::Show() {
  Save();
  if (!shell_.OpenWithDesktop(path_)) {
    throw DocumentError(DocumentError::Kind::NotOpened, path_, "没有可打开它的程序");
  }
}

void DocxDocument::Save() const {
  // The parts must outlive the archive: libzip reads the buffers when it closes the archive.
  const std::vector<PackagePart> parts = PackageParts(paragraphs_);
  int open_error = 0;
  ZipArchive archive(zip_open(path_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &open_error));
  if (!archive) Fail(OpenErrorText(open_error));
  for (const PackagePart& part : parts) {
    zip_source_t* source =
        zip_source_buffer(archive.get(), part.content.data(), part.content.size(), 0);
    if (source == nullptr) Fail(zip_strerror(archive.get()));
    const zip_int64_t index =
        zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A source that zip_file_add did not take still belongs to the caller.
      zip_source_free(source);
      Fail(zip_strerror(archive.get()));
    }
    if (!part.compressed) zip_set_file_compression(archive.get(), index, ZIP_CM_STORE, 0);
  }
  // Closing writes the archive to a temporary file and renames it into place.
  if (zip_close(archive.get()) != 0) Fail(zip_strerror(archive.get()));
  // After a successful close the handle is already freed, so the guard must not discard it again;
  // when zip_close fails, the guard discards the archive as Fail throws.
  archive.release();
}

DocxParagraph& DocxDocument::Item(int n) {
  // Numbers run from 1: with three paragraphs, both 0 and 4 fail.
  if (n < 1 || static_cast<std::size_t>(n) > paragraphs_.size()) {
    Fail("段落" + std::to_string(n) + "不存在");
  }
  return paragraphs_[static_cast<std::size_t>(n) - 1];
}

void DocxDocument::Fail(std::string reason) const {
  throw DocumentError(DocumentError::Kind::NotWritten, path_, std::move(reason));
}

}  // namespace qta
