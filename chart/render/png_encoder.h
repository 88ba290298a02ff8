#pragma once

#include <QImage>
#include <string>

namespace qta {

// The image as PNG bytes, made for speed over size: chart pictures are mostly white with few
// colours, so an image of at most 256 colours is written with a palette, any other as 8-bit RGB;
// rows are not filtered and are compressed as runs along the row and copies of the row above
// (RunDeflate). Lossless: the PNG decodes to exactly the image's pixels (alpha is not kept).
// Empty for a null image.
std::string EncodePng(const QImage& image);

}  // namespace qta
