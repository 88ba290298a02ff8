#pragma once

#include <vector>

#include "report/paragraph.h"
#include "report/pdf/pdf_text_map.h"

class QPagedPaintDevice;

namespace qta {

// Paints the paragraphs on the device's A4 pages (the whole sheet as its area, from its top left
// corner) as the .docx lays them out: the same margins, fonts with an installed Chinese face for
// each, sizes, alignment, bold, the charts' recorded drawings (RecordChartDrawing) at 96 dpi
// within the text width keeping their proportions and centred, one paragraph below the other with
// no space between, and the page layout of Paginate. A line does not break between a number and
// its unit. Returns false when the device cannot be painted on. `names`, when given, receives the
// glyph names that a PDF of the painting needs corrected so that its texts read back as written.
bool PaintReport(QPagedPaintDevice& device, const std::vector<Paragraph>& paragraphs,
                 GlyphNames* names = nullptr);

}  // namespace qta
