// Indexing archive-kind records into the catalogue, per record, beside loading and evaluating one
// in process (the floor), with one worker and with two; and a rescan of an unchanged tree of
// 10,000 records, which reads none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/cli/lasting_threads.h"
#include "app/cli/record_finder.h"
#include "bench/support/records.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/indexer.h"
#include "catalogue/record_facts.h"

namespace {

namespace fs = std::filesystem;
using qta::catalogue::IndexTools;

constexpr int kRecords = 10000;

// A folder of kRecords copies of the archive-kind record in 100 subfolders, made once.
const fs::path& ArchiveFolder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "qta-bench-index-records";
    fs::remove_all(dir);
    for (int i = 0; i < kRecords; ++i) {
      const fs::path sub = dir / ("part" + std::to_string(i % 100));
      fs::create_directories(sub);
      fs::copy_file(qta::bench::ArchiveRecordPath(), sub / ("record" + std::to_string(i) + ".QTA"));
    }
    return dir;
  }();
  return folder;
}

IndexTools Tools(std::size_t workers) {
  IndexTools tools;
  tools.find = [](const fs::path& root) {
    std::vector<qta::catalogue::FoundFile> found;
    for (qta::cli::FoundPath& path : qta::cli::FindRecords(root, {})) {
      found.push_back({path.relative, path.unsearchable});
    }
    return found;
  };
  tools.run = qta::cli::RunOnLastingThreads;
  tools.workers = workers;
  tools.indexed_by = "bench";
  return tools;
}

fs::path CatalogueFile() { return fs::temp_directory_path() / "qta-bench-index.sqlite"; }

void RemoveCatalogue() {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path file = CatalogueFile();
    file += suffix;
    fs::remove(file);
  }
}

void BM_LoadAndEvaluateArchiveRecord(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(qta::catalogue::ReadRecordFacts(qta::bench::ArchiveRecordPath()));
  }
}
BENCHMARK(BM_LoadAndEvaluateArchiveRecord)->Unit(benchmark::kMillisecond);

// The whole tree indexed into a new catalogue, once (the table divides by kRecords).
void BM_IndexArchiveRecords(benchmark::State& state) {
  const fs::path& folder = ArchiveFolder();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveCatalogue();
    state.ResumeTiming();
    const auto opened = qta::catalogue::OpenForWriting(CatalogueFile());
    qta::catalogue::IndexRoots(*opened.db, {folder},
                               Tools(static_cast<std::size_t>(state.range(0))));
  }
  RemoveCatalogue();
}
BENCHMARK(BM_IndexArchiveRecords)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_RescanUnchangedArchive(benchmark::State& state) {
  RemoveCatalogue();
  const auto opened = qta::catalogue::OpenForWriting(CatalogueFile());
  qta::catalogue::IndexRoots(*opened.db, {ArchiveFolder()}, Tools(2));
  for (auto _ : state) {
    qta::catalogue::IndexRoots(*opened.db, {ArchiveFolder()}, Tools(2));
  }
  RemoveCatalogue();
}
BENCHMARK(BM_RescanUnchangedArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
