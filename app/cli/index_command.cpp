// qta-cli index ROOT... [--catalog FILE] [--jobs N]: registers the folders ROOT in the catalogue
// and brings its rows of them up to date, reading only the records that are new or changed.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/batch_progress.h"
#include "app/cli/catalogue_option.h"
#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/jobs_option.h"
#include "app/cli/lasting_threads.h"
#include "app/cli/record_finder.h"
#include "catalogue/indexer.h"
#include "output/interrupts.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::cli {
namespace {

namespace fs = std::filesystem;

// The index command's arguments: the folders given, the --catalog value (empty when not given) and
// the --jobs count.
struct IndexPlan {
  std::vector<fs::path> roots;
  std::string catalogue;
  unsigned jobs = MachineCores();
};

// Set by the first Ctrl-C: no further record is read; what was read is kept.
std::atomic<bool> interrupted{false};

// Passed to RemoveTemporariesOnInterrupt, so a Ctrl-C sets the stop flag that IndexRoots watches
// through tools.stop.
void OnFirstInterrupt() { interrupted.store(true); }

std::optional<IndexPlan> ParseArguments(const std::vector<std::string>& args) {
  IndexPlan plan;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An option given as the last argument has no value. It then falls to the "--" branch and is
    // refused, so "--jobs" alone is a usage error.
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--catalog" && has_value) {
      // A repeated --catalog or --jobs keeps the last value.
      plan.catalogue = args[++i];
    } else if (args[i] == "--jobs" && has_value) {
      const std::optional<unsigned> jobs = ParseJobs(args[++i]);
      if (!jobs) return std::nullopt;
      plan.jobs = *jobs;
    } else if (args[i].starts_with("--")) {
      return std::nullopt;
    } else {
      // Each argument that is not an option is a root, kept in the given order. Duplicates are not
      // removed.
      plan.roots.push_back(NativePath(args[i]));
    }
  }
  // At least one root is required; "--jobs 4" alone is a usage error.
  if (plan.roots.empty()) return std::nullopt;
  return plan;
}

// A root as the catalogue registers it: absolute, without "." and ".." and a trailing "/".
fs::path RootOf(const fs::path& given) {
  std::error_code error;
  // The error from absolute is not checked. lexically_normal turns "runs/./a/../b" into "runs/b".
  fs::path root = fs::absolute(given, error).lexically_normal();
  // A trailing separator leaves an empty filename: "/data/runs/" becomes "/data/runs". "/" has no
  // relative path, so it stays "/".
  if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();
  return root;
}

std::vector<catalogue::FoundFile> FindUnder(const fs::path& root) {
  std::vector<catalogue::FoundFile> found;
  // FindRecords' paths are turned into the indexer's FoundFile, moving the relative path and the
  // unsearchable folders.
  for (FoundPath& path : FindRecords(root, {})) {
    found.push_back({std::move(path.relative), std::move(path.unsearchable)});
  }
  return found;
}

// For example, 5 read with 1 failed, 10 unchanged, 0 moved and 2 removed gives "5 read (1 did not
// load), 10 unchanged, 0 moved, 2 removed". Unsearchable folders and unreachable roots are
// appended after it.
std::string SummaryLine(const catalogue::IndexSummary& s) {
  std::string line = std::to_string(s.read) + " read";
  if (s.failed > 0) line += " (" + std::to_string(s.failed) + " did not load)";
  line += ", " + std::to_string(s.unchanged) + " unchanged, " + std::to_string(s.moved) +
          " moved, " + std::to_string(s.removed) + " removed";
  if (!s.unsearchable.empty()) {
    line += "; " + std::to_string(s.unsearchable.size()) +
            (s.unsearchable.size() == 1 ? " folder" : " folders") + " could not be searched";
  }
  for (const std::string& root : s.unavailable_roots) {
    line += "; " + root + " could not be reached (its rows are kept)";
  }
  return line + "\n";
}

int Index(const IndexPlan& plan, catalogue::Database& db, StandardOutput& out) {
  // The progress display is made at the first record finished, once the total is known. A run that
  // reads nothing shows none.
  std::optional<BatchProgress> progress;
  catalogue::IndexTools tools;
  tools.find = FindUnder;
  // The workers run on threads kept for the process's life, so a worker's end tears no Qt state
  // down.
  tools.run = RunOnLastingThreads;
  // Workers caps the asked --jobs at the machine's cores and tells it when it does.
  tools.workers = Workers("index", plan.jobs);
  tools.stop = &interrupted;
  tools.indexed_by = "qta-cli " QTA_VERSION;
  tools.progress = [&progress](std::size_t, std::size_t total, const std::string& path) {
    if (!progress) progress.emplace(stderr, total);
    progress->Finished(path, "indexed");
  };
  std::vector<fs::path> roots;
  // Roots are normalised before indexing so that one folder given in two spellings registers as
  // the same root.
  for (const fs::path& root : plan.roots) roots.push_back(RootOf(root));
  const catalogue::IndexSummary summary = catalogue::IndexRoots(db, roots, tools);
  // The progress line is closed before the unsearchable folders and the summary are printed, so
  // they do not mix with it.
  if (progress) progress->Close();
  for (const std::string& folder : summary.unsearchable) {
    PrintText(stderr, "qta-cli index: cannot search %s\n", folder.c_str());
  }
  out.Write(SummaryLine(summary));
  if (summary.stopped) {
    WriteText(stderr,
              "qta-cli index: interrupted; the records read are kept, the next run goes on\n");
  }
  // An interrupt or an unreachable root ends with 1. Records that failed to load still end with 0.
  return summary.stopped || !summary.unavailable_roots.empty() ? 1 : 0;
}

}  // namespace

int RunIndex(const std::vector<std::string>& args, StandardOutput& out) {
  const std::optional<IndexPlan> plan = ParseArguments(args);
  if (!plan) {
    // Unparsable arguments print the command's usage and end with 2.
    WriteText(stderr, UsageOf("index"));
    return 2;
  }
  // CatalogueFileOf chooses the catalogue file, with plan->catalogue empty when --catalog was not
  // given.
  const fs::path file = CatalogueFileOf(plan->catalogue);
  try {
    const catalogue::OpenedCatalogue opened = catalogue::OpenForWriting(file);
    TellSetAside("index", opened);
    // The interrupt handler is installed only once the catalogue is open, so a Ctrl-C during
    // indexing stops reading rather than ending the process at once.
    RemoveTemporariesOnInterrupt(OnFirstInterrupt);
    return Index(*plan, *opened.db, out);
  } catch (const catalogue::CatalogueRefused& refusal) {
    PrintText(stderr, "qta-cli index: %s\n", refusal.what());
  } catch (const catalogue::SqliteError& failure) {
    PrintText(stderr, "qta-cli index: the catalogue %s could not be written: %s\n",
              PathText(PathString(file)).c_str(), failure.what());
  }
  // A refused catalogue and a SQLite failure both end with 1, after their message.
  return 1;
}

}  // namespace qta::cli
