#pragma once

#include <string>

namespace qta {

// The lab's logo for the page header, read from a PNG or JPEG file (a regular file of at most
// 20 MB and 4,000,000 pixels) and made a PNG picture of at most 600 x 300 pixels (larger ones
// scaled down, keeping their proportions), or why it could not be: a missing or unreadable file,
// no regular file (a FIFO is never waited on), too many bytes or pixels, another format, a broken
// picture.
struct LogoPicture {
  std::string png;
  std::string failure;  // for the operator; empty when the picture was read
};
LogoPicture ReadLogo(const std::string& path);

}  // namespace qta
