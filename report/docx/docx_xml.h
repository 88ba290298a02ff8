#pragma once

#include <string>
#include <string_view>

#include "report/page_geometry.h"

namespace qta {

// The text as XML character data or attribute value: markup characters escaped, characters that
// XML does not allow and invalid UTF-8 replaced by U+FFFD.
std::string XmlEscaped(std::string_view utf8);

// A picture in a run, `extent` large: drawing `number`, its picture related as rId<relationship>.
std::string InlinePictureXml(int number, int relationship, Extent extent);

}  // namespace qta
