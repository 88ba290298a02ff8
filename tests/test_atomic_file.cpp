/*
 * Checks WriteFileAtomically in three ways. It checks what each WhenTaken mode returns or throws
 * for each earlier state of the target name, and the exact folder content left behind. It checks
 * how NextName numbers on. It checks that failures name the path and leave no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "report/atomic_file.h"
#include "support/folder_content.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomically, WhatItDoesWhereTheNameIsTaken) {
  enum class Before { Nothing, File, Link, DanglingLink };
  const struct {
    WhenTaken when_taken;
    Before before;
    std::optional<std::string> written;  // the name written, nothing when it is refused
    std::map<std::string, std::string> after;
  } cases[] = {
      {WhenTaken::Replace, Before::Nothing, "out.png", {{"out.png", "new"}}},
      {WhenTaken::Replace, Before::File, "out.png", {{"out.png", "new"}}},
      // The link is replaced; the file it pointed to is left alone.
      {WhenTaken::Replace, Before::Link, "out.png", {{"out.png", "new"}, {"other", "old"}}},
      {WhenTaken::Refuse, Before::Nothing, "out.png", {{"out.png", "new"}}},
      {WhenTaken::Refuse, Before::File, std::nullopt, {{"out.png", "old"}}},
      {WhenTaken::Refuse, Before::DanglingLink, std::nullopt, {{"out.png", "-> missing"}}},
      {WhenTaken::NextName, Before::Nothing, "out.png", {{"out.png", "new"}}},
      {WhenTaken::NextName, Before::File, "out-2.png", {{"out.png", "old"}, {"out-2.png", "new"}}},
      {WhenTaken::NextName,
       Before::Link,
       "out-2.png",
       {{"out.png", "-> other"}, {"other", "old"}, {"out-2.png", "new"}}},
  };
  // The row number goes into SCOPED_TRACE, so a failure names its table row.
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    // Each row gets a fresh folder, which the ScratchDir constructor empties, so rows cannot see
    // each other's files.
    test::ScratchDir dir;
    const fs::path out = dir.Path() / "out.png";
    switch (c.before) {
      case Before::Nothing:
        break;
      case Before::File:
        std::ofstream(out) << "old";
        break;
      case Before::Link:
        std::ofstream(dir.Path() / "other") << "old";
        // The relative target resolves beside the link, in the same scratch folder.
        fs::create_symlink("other", out);
        break;
      case Before::DanglingLink:
        // The name exists only as a link to nothing, and the table expects Refuse to treat it as
        // taken.
        fs::create_symlink("missing", out);
        break;
    }
    try {
      const fs::path written = WriteFileAtomically(out, "new", c.when_taken);
      // If a row that expects refusal is written anyway, value_or makes the mismatch read
      // "(refused)".
      EXPECT_EQ(written.filename().string(), c.written.value_or("(refused)"));
    } catch (const std::system_error& error) {
      // A throw is accepted only on rows expecting refusal, and only with errc::file_exists.
      EXPECT_FALSE(c.written.has_value()) << error.what();
      EXPECT_EQ(error.code(), std::errc::file_exists);
    }
    // The folder must hold exactly the listed names; links appear as "-> target" in the table's
    // entries.
    EXPECT_EQ(test::FolderContent(dir.Path()), c.after);
  }
}

TEST(WriteFileAtomically, NumbersOnUntilAFreeName) {
  test::ScratchDir dir;
  const fs::path out = dir.Path() / "qta-report-20240101-120000.docx";
  std::vector<std::string> names;
  // Three writes to one name: the first takes it, and the next two get "-2" and "-3" before the
  // extension.
  for (int i = 0; i < 3; ++i) {
    names.push_back(WriteFileAtomically(out, "r", WhenTaken::NextName).filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"qta-report-20240101-120000.docx",
                                             "qta-report-20240101-120000-2.docx",
                                             "qta-report-20240101-120000-3.docx"}));
}

TEST(WriteFileAtomically, FailureNamesThePathAndLeavesNothing) {
  test::ScratchDir dir;
  std::ofstream(dir.Path() / "file") << "x";
  // These are a missing parent folder, a parent that is a regular file, and the folder itself;
  // each write must throw.
  for (const fs::path& out :
       {dir.Path() / "missing" / "out.png", dir.Path() / "file" / "out.png", dir.Path()}) {
    try {
      WriteFileAtomically(out, "new", WhenTaken::Replace);
      ADD_FAILURE() << out << " written";
    } catch (const std::system_error& error) {
      // rfind at position 0 tests that the message starts with "cannot write <path>: ".
      EXPECT_EQ(std::string(error.what()).rfind("cannot write " + out.string() + ": ", 0), 0u)
          << error.what();
    }
  }
  // Only the file made before the loop may remain, so no failed write leaves a partial file.
  EXPECT_EQ(test::FolderContent(dir.Path()), (std::map<std::string, std::string>{{"file", "x"}}));
}

}  // namespace
}  // namespace qta
