#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/file_names.h"

namespace qta {
namespace {

TEST(FileNameOf, ReplacesWhatFileSystemsRefuseAndTrimsBlanks) {
  EXPECT_EQ(FileNameOf("  a/b\\c:d*e?f\"g<h>i|j\tk\x7F  "), "a_b_c_d_e_f_g_h_i_j_k_");
  EXPECT_EQ(FileNameOf("焊接 支架"), "焊接 支架");
  EXPECT_EQ(FileNameOf("   "), "");
}

// A name longer than 255 bytes loses the end of its first part first, never half a character, and
// keeps the extension.
TEST(FittedFileName, CutsTheFirstPartsAtACharacterToFit) {
  std::string hans;
  for (int i = 0; i < 100; ++i) hans += "焊";  // 300 bytes
  const struct {
    std::vector<std::string> parts;
    std::string extension;
    std::string expected;
  } cases[] = {
      {{"焊接支架", "_sweep_before"}, ".csv", "焊接支架_sweep_before.csv"},
      {{std::string(300, 'x'), "_tail"}, ".png", std::string(246, 'x') + "_tail.png"},
      {{hans, "_ab"}, ".pdf", hans.substr(0, 246) + "_ab.pdf"},
      {{std::string(10, 'x'), std::string(300, 'y')}, ".csv", std::string(251, 'y') + ".csv"},
  };
  for (const auto& c : cases) {
    const std::string name = FittedFileName(c.parts, c.extension);
    EXPECT_EQ(name, c.expected) << c.parts.front();
    EXPECT_LE(name.size(), 255u);
  }
}

}  // namespace
}  // namespace qta
