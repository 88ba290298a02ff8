#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "report/paragraph.h"

namespace qta {

// The parts of the package. Pictures are numbered from 1 in paragraph order: picture i is
// word/media/image<i>.png with the relationship rId<i>. A `framed` document has a header and a
// footer on every page (related after the styles and the settings); `form_styles` adds the
// styles of the test-report form.
std::string ContentTypesXml(bool framed = false);
std::string PackageRelsXml();
std::string StylesXml(bool form_styles = false);
std::string SettingsXml();
// word/fontTable.xml: SimSun (宋体), 黑体 and Times New Roman with their character sets, families,
// pitches and, as alternative names, the faces of the set that the PDF draws them in.
std::string FontTableXml();
// docProps/core.xml: the title, and `created` as the time of creation and of the last change.
std::string CorePropertiesXml(std::string_view title, std::time_t created);
// docProps/app.xml: the program that wrote the document.
std::string AppPropertiesXml();
std::string DocumentRelsXml(int picture_count, bool framed = false);
std::string DocumentXml(const std::vector<Paragraph>& paragraphs, bool framed = false);

}  // namespace qta
