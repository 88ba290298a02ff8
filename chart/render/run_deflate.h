#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qta {

// `raw` as a zlib stream (one deflate block of fixed codes, then the Adler-32 of `raw`), made for
// the scanlines of a chart picture: each byte is either a copy of the same run continued from the
// previous pixel (`pixel_bytes` back) or of the byte above it (`row_bytes` back), or stands as a
// literal. It finds no other repeats, and does so at a small fraction of a general compressor's
// cost, at much the same size on such pictures.
std::string RunDeflate(std::string_view raw, std::size_t pixel_bytes, std::size_t row_bytes);

}  // namespace qta
