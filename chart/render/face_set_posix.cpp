#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "chart/render/face_set.h"

namespace qta {
namespace {

struct FaceFile {
  Face face;
  const char* family;
  const char* path;
  const char* package;  // the Debian package that installs it
};

// Debian's files of the set, regular and bold (nothing is drawn in italics).
constexpr FaceFile kFaceFiles[] = {
    {Face::LatinSans, "Liberation Sans",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"},
    {Face::LatinSans, "Liberation Sans",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2"},
    {Face::LatinSerif, "Liberation Serif",
     "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2"},
    {Face::LatinSerif, "Liberation Serif",
     "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", "fonts-liberation2"},
    {Face::ChineseSans, "Noto Sans CJK SC",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "fonts-noto-cjk"},
    {Face::ChineseSans, "Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
     "fonts-noto-cjk"},
    {Face::ChineseSerif, "Noto Serif CJK SC",
     "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", "fonts-noto-cjk"},
    {Face::ChineseSerif, "Noto Serif CJK SC",
     "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", "fonts-noto-cjk"},
    {Face::Signs, "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "fonts-dejavu-core"},
    {Face::Signs, "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "fonts-dejavu-core"},
};

std::string Family(Face face) {
  for (const FaceFile& file : kFaceFiles) {
    if (file.face == face) return file.family;
  }
  return {};
}

std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}

std::string FamilyPattern(const std::string& family) {
  return "<pattern><patelt name=\"family\"><string>" + family + "</string></patelt></pattern>";
}

// A generic family that asks for `faces` in turn.
std::string Alias(const char* generic, std::initializer_list<Face> faces) {
  std::string prefer;
  for (Face face : faces) prefer += Element("family", Family(face));
  return "<alias binding=\"same\"><family>" + std::string(generic) + "</family><prefer>" + prefer +
         "</prefer></alias>";
}

// A fontconfig configuration that offers the set's files and nothing else: their folders (with
// the system's caches of them), of which only the set's files and of a collection only the set's
// face (the Simplified Chinese one of Noto's CJK collections) are taken; the generic families
// as the set; one rendering for every machine (grey antialiasing, light hinting), whatever the
// desktop's configuration says.
std::string Configuration() {
  std::set<std::string> folders;
  std::set<std::string> families;
  std::string files;
  for (const FaceFile& file : kFaceFiles) {
    folders.insert(std::filesystem::path(file.path).parent_path().string());
    families.insert(file.family);
    files += Element("glob", file.path);
  }
  std::string xml = "<?xml version=\"1.0\"?><fontconfig>";
  for (const std::string& folder : folders) xml += Element("dir", folder);
  xml += "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>";
  std::string patterns;
  for (const std::string& family : families) patterns += FamilyPattern(family);
  xml += "<selectfont><acceptfont>" + files + patterns +
         "</acceptfont><rejectfont><glob>*</glob><pattern/></rejectfont></selectfont>";
  xml += Alias("sans-serif", {Face::LatinSans, Face::ChineseSans, Face::Signs});
  xml += Alias("serif", {Face::LatinSerif, Face::ChineseSerif, Face::Signs});
  xml += Alias("monospace", {Face::LatinSans, Face::ChineseSans, Face::Signs});
  // A family the set does not have is asked for as sans-serif.
  xml +=
      "<match target=\"pattern\"><edit name=\"family\" mode=\"append_last\">"
      "<string>sans-serif</string></edit></match>";
  xml +=
      "<match target=\"font\">"
      "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
      "<edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>"
      "<edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>"
      "<edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>"
      "<edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>"
      "</match>";
  return xml + "</fontconfig>";
}

}  // namespace

void PrepareFaceSet() {
  bool complete = true;
  for (const FaceFile& file : kFaceFiles) {
    if (std::filesystem::exists(file.path)) continue;
    std::fprintf(stderr, "缺少字体文件 %s（软件包 %s），图表和报告改用系统的字体\n", file.path,
                 file.package);
    complete = false;
  }
  if (!complete) return;
  FcConfig* config = FcConfigCreate();
  const std::string xml = Configuration();
  if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                     FcTrue) &&
      FcConfigSetCurrent(config)) {
    FcConfigDestroy(config);  // the current configuration holds it
    return;
  }
  FcConfigDestroy(config);
  std::fprintf(stderr, "字体配置无效，图表和报告改用系统的字体\n");
}

QString FamilyOf(Face face) { return QString::fromStdString(Family(face)); }

}  // namespace qta
