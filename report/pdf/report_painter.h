#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/paragraph.h"
#include "report/pdf/pdf_text_map.h"

class QFont;
class QPagedPaintDevice;

namespace qta {

// Paints the paragraphs on the device's A4 pages (the whole sheet as its area, from its top left
// corner) as the .docx lays them out: the same margins, the faces of the set (face_set.h) for its
// fonts, sizes, alignment, bold, the charts' recorded drawings (RecordChartDrawing) at 96 dpi
// within the text width keeping their proportions and centred, one paragraph below the other with
// no space between (but what their styles leave), tables row by row, and the page layout of
// Paginate; with a frame, its header and footer on every page. Lines break where word processors
// break them, at a space or between Chinese characters. Returns false when the device cannot be
// painted on. `names`, when given,
// receives the glyph names that a PDF of the painting needs corrected so that its texts read back
// as written.
bool PaintReport(QPagedPaintDevice& device, const std::vector<Paragraph>& paragraphs,
                 const std::optional<PageFrame>& frame = std::nullopt, GlyphNames* names = nullptr);

// The report's font named `name` (empty: the document's default) at `points` (0: the default
// size) in the faces of the set. Texts are laid out in it as DrawableText gives them.
QFont ReportFont(const std::string& name, double points);

}  // namespace qta
