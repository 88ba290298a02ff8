#pragma once

#include "chart/series.h"

namespace qta {

// The readout marker: a down-pointing triangle of half-size 5 x 5 with the given fill.
SeriesLook ReadoutLook(Color fill);

// The resonance marker: a white diamond of half-size 4 x 4 outlined in red, its mark joined by a
// connector of 5 pixels, dotted and clipped to the plot, or solid and not clipped.
SeriesLook ResonanceLook(bool dotted_and_clipped);

}  // namespace qta
