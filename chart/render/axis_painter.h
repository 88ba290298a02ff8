#pragma once

class QPainter;

namespace qta {

struct Chart;
struct ChartLayout;

// Draws the bottom axis's ticks and the labels and titles of both axes of a chart laid out as
// `layout`. Each text is placed by its extent in the font it is drawn with (where fallback faces
// for Chinese characters make a line taller than the layout's fixed extents), so that every text
// stays whole and inside the chart's picture: end labels and titles move inward at the edges, a
// title longer than the picture is cut at its end with "…", and the vertical title keeps clear of
// the labels beside it.
void DrawAxes(QPainter& painter, const Chart& chart, const ChartLayout& layout);

// The last column of the bottom axis's title's ink, as DrawAxes draws it, so that controls over
// the chart can keep clear of it.
int BottomTitleEnd(const Chart& chart, const ChartLayout& layout);

}  // namespace qta
