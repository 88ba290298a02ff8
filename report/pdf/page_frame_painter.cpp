/*
 * Measures a report's page frame once on the paint device and then paints it on each page. The
 * constructor lays out the header's logo, lab name, contact lines and report number in points and
 * works out the header's height. TextTop uses that height to push each page's text down, and Paint
 * draws the header, a rule under it, and a footer laid out anew for each page number. Layouts
 * hands out the laid-out texts, including a footer holding every digit, so their glyphs can be
 * named before pages are painted. Without a frame, Paint draws nothing, Layouts is empty and
 * TextTop is the top margin.
 */
#include "report/pdf/page_frame_painter.h"

#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <string>

#include "chart/render/face_set.h"
#include "report/form_looks.h"
#include "report/pdf/report_painter.h"
#include "report/pdf/text_lines.h"

namespace qta {
namespace {

// The .docx geometry is kept in twips; dividing by twips per point gives the points this painter
// lays out in, and Paint multiplies those by the device's units.
constexpr double kLeft = static_cast<double>(kSideMarginTwips) / kTwipsPerPoint;
constexpr double kDistance = static_cast<double>(kFrameDistanceTwips) / kTwipsPerPoint;
constexpr double kPageHeight = static_cast<double>(kPageHeightTwips) / kTwipsPerPoint;
constexpr double kTextWidth = static_cast<double>(kTextWidthTwips) / kTwipsPerPoint;
constexpr double kNumberWidth = static_cast<double>(kNumberColumnTwips) / kTwipsPerPoint;
constexpr double kTopMargin = static_cast<double>(kTopMarginTwips) / kTwipsPerPoint;
constexpr double kHeaderGap = static_cast<double>(kHeaderGapTwips) / kTwipsPerPoint;

// The footer of page `page` (counted from 0) of `pages`: "第 3 页 共 5 页".
std::string FooterText(const std::string& page, const std::string& pages) {
  return kPageNumberBefore + page + kPageNumberBetween + pages + kPageNumberAfter;
}

}  // namespace

// The header's parts laid out, in points from the header's top left corner.
struct MeasuredFrame::Header {
  // Stays null without a logo, and Paint then skips it.
  QImage logo;
  QSizeF logo_size;
  // Stays 0 without a logo, so the name and the contact lines start at the text's left edge.
  double middle_left = 0;  // the lab's name and contact line
  std::unique_ptr<QTextLayout> name;
  double name_height = 0;
  std::vector<std::unique_ptr<QTextLayout>> contact;  // a layout a line
  std::vector<double> contact_heights;
  double contact_height = 0;
  std::unique_ptr<QTextLayout> number;
  double number_height = 0;
  double height = 0;
  // Every character a footer draws, laid out once so that its glyphs can be named.
  std::unique_ptr<QTextLayout> footer_characters;
};

MeasuredFrame::MeasuredFrame(const std::optional<PageFrame>& frame, QPaintDevice& device,
                             double units)
    : device_(device), units_(units) {
  if (!frame) return;
  header_ = std::make_unique<Header>();
  Header& h = *header_;
  if (!frame->logo_png.empty()) {
    h.logo.loadFromData(reinterpret_cast<const uchar*>(frame->logo_png.data()),
                        static_cast<int>(frame->logo_png.size()), "PNG");
    const Extent extent = LogoExtent(frame->logo_size);
    h.logo_size = QSizeF(static_cast<double>(extent.cx) / kEmuPerPoint,
                         static_cast<double>(extent.cy) / kEmuPerPoint);
    // The texts begin after the logo's width plus the gap the .docx leaves.
    h.middle_left = h.logo_size.width() + static_cast<double>(kLogoGapTwips) / kTwipsPerPoint;
  }
  // The name shares its row with the report number's column, so it is narrower than the contact
  // lines, which run to the right edge.
  const double middle_width = kTextWidth - kNumberWidth - h.middle_left;
  const double contact_width = kTextWidth - h.middle_left;
  // Builds a layout in the report font on the device and returns the height that LayOutLines
  // reports for it, which the header then adds up in points.
  const auto lay_out = [&](std::unique_ptr<QTextLayout>& layout, const std::string& text,
                           const char* font, double size, Qt::Alignment alignment, double width) {
    const QFont face = ReportFont(font, size);
    layout = std::make_unique<QTextLayout>(DrawableText(QString::fromStdString(text), face), face,
                                           &device);
    return LayOutLines(*layout, device, alignment, width, units);
  };
  h.name_height =
      lay_out(h.name, frame->lab_name, kFrameFont, kLabNameSize, Qt::AlignLeft, middle_width);
  for (const std::string& line : frame->contact) {
    h.contact.emplace_back();
    h.contact_heights.push_back(
        lay_out(h.contact.back(), line, "", kContactSize, Qt::AlignLeft, contact_width));
    h.contact_height += h.contact_heights.back();
  }
  h.number_height =
      lay_out(h.number, frame->report_number, "", kReportNumberSize, Qt::AlignRight, kNumberWidth);
  // The header is as tall as the taller of the logo and the text column. A 40 pt logo beside an 18
  // pt name, a 12 pt number and two 10 pt contact lines gives max(40, 18 + 20) = 40.
  h.height =
      std::max(h.logo_size.height(), std::max(h.name_height, h.number_height) + h.contact_height);
  // All ten digits around the footer's fixed words, so that every glyph any page number could draw
  // is among the layouts to be named.
  lay_out(h.footer_characters, FooterText("0123456789", ""), "", kPageNumberSize, Qt::AlignLeft,
          kTextWidth);
}

MeasuredFrame::~MeasuredFrame() = default;

std::vector<const QTextLayout*> MeasuredFrame::Layouts() const {
  if (!header_) return {};
  std::vector<const QTextLayout*> layouts = {header_->name.get(), header_->number.get(),
                                             header_->footer_characters.get()};
  for (const auto& line : header_->contact) layouts.push_back(line.get());
  return layouts;
}

double MeasuredFrame::TextTop() const {
  if (!header_) return kTopMargin;
  // A 30 pt header might end below the top margin; the text then begins at the frame distance plus
  // the header plus the gap, whichever of the two is lower.
  return std::max(kTopMargin, kDistance + header_->height + kHeaderGap);
}

void MeasuredFrame::Paint(QPainter& painter, int page, int pages) const {
  if (!header_) return;
  const Header& h = *header_;
  const double u = units_;
  // Turns points from the header's top left into device units, offset by the side margin and the
  // frame distance.
  const auto at = [&](double x, double y) { return QPointF((kLeft + x) * u, (kDistance + y) * u); };
  if (!h.logo.isNull()) {
    // The logo is centred vertically within the header's height.
    painter.drawImage(QRectF(at(0, (h.height - h.logo_size.height()) / 2), h.logo_size * u),
                      h.logo);
  }
  // The first row, the name and the number, is as high as the taller; the contact line below.
  const double first_row = std::max(h.name_height, h.number_height);
  // The text column is centred in the header. With a height of 40, a first row of 18 and contacts
  // of 20, it starts at (40 - 18 - 20) / 2 = 1.
  const double texts_top = (h.height - first_row - h.contact_height) / 2;
  // The name and the number are each centred vertically within the first row.
  h.name->draw(&painter, at(h.middle_left, texts_top + (first_row - h.name_height) / 2));
  h.number->draw(&painter,
                 at(kTextWidth - kNumberWidth, texts_top + (first_row - h.number_height) / 2));
  // Contact lines stack below the first row, each by its own height.
  double line_top = texts_top + first_row;
  for (std::size_t i = 0; i < h.contact.size(); ++i) {
    h.contact[i]->draw(&painter, at(h.middle_left, line_top));
    line_top += h.contact_heights[i];
  }
  painter.save();
  // The pen width is scaled to device units like every position. The rule runs across the full
  // text width at the header's bottom.
  painter.setPen(QPen(Qt::black, kRuleWidth * u));
  painter.drawLine(at(0, h.height), at(kTextWidth, h.height));
  painter.restore();

  // The footer is laid out again for every page because its number changes; page + 1 makes the
  // first page read 1.
  QTextLayout footer(
      QString::fromStdString(FooterText(std::to_string(page + 1), std::to_string(pages))),
      ReportFont("", kPageNumberSize), &device_);
  const double footer_height = LayOutLines(footer, device_, Qt::AlignHCenter, kTextWidth, u);
  // Centred across the text width, with its bottom at the frame distance above the page's foot.
  footer.draw(&painter, QPointF(kLeft * u, (kPageHeight - kDistance - footer_height) * u));
}

}  // namespace qta
