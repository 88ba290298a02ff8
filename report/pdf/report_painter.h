#pragma once

#include <vector>

#include "report/paragraph.h"

class QPagedPaintDevice;

namespace qta {

// Paints the paragraphs on the device's A4 pages (the whole sheet as its area, from its top left
// corner) as the .docx lays them out: the same margins, fonts with an installed Chinese face for
// each, sizes, alignment, pictures at 96 dpi within the text width keeping their proportions, one
// paragraph below the other with no space between, and the page layout of Paginate. Returns
// false when the device cannot be painted on.
bool PaintReport(QPagedPaintDevice& device, const std::vector<Paragraph>& paragraphs);

}  // namespace qta
