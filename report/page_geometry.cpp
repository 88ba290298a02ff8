#include "report/page_geometry.h"

namespace qta {

Extent PictureExtent(PixelSize size) {
  Extent extent{size.width * kEmuPerPixel, size.height * kEmuPerPixel};
  if (extent.cx > kTextWidthEmu) {
    extent.cy = extent.cy * kTextWidthEmu / extent.cx;
    extent.cx = kTextWidthEmu;
  }
  return extent;
}

}  // namespace qta
