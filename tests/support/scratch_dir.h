#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qta::test {

// A fresh folder for one test under the temporary directory, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("qta-test-" + std::string(test->test_suite_name()) + "-" + test->name());
    RemoveAll();
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { RemoveAll(); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  // Windows refuses to delete a read-only file, which tests make here: each is made writable
  // first.
  void RemoveAll() const {
    std::error_code ignored;
    for (std::filesystem::recursive_directory_iterator it(path_, ignored), end;
         !ignored && it != end; it.increment(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path path_;
};

}  // namespace qta::test
