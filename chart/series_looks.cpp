/*
 * Builds the two marker looks from the SeriesLook defaults, overriding only the symbol's shape,
 * size and colours and, for resonances, whether the connector is dotted and the marks clipped.
 */
#include "chart/series_looks.h"

namespace qta {

SeriesLook ReadoutLook(Color fill) {
  SeriesLook look;
  look.symbol = SymbolShape::DownTriangle;
  look.half_width = 5;
  look.half_height = 5;
  look.symbol_fill = fill;
  return look;
}

SeriesLook ResonanceLook(bool dotted_and_clipped) {
  SeriesLook look;
  look.symbol = SymbolShape::Diamond;
  look.half_width = 4;
  look.half_height = 4;
  look.symbol_fill = clWhite;
  look.symbol_outline = clRed;
  look.connector_dotted = dotted_and_clipped;
  look.marks_clipped = dotted_and_clipped;
  return look;
}

}  // namespace qta
