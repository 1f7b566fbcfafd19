/*
 * Collects benchmarks while statics are initialised, then registers each one once per shop size,
 * runs them and prints a table of medians. Entries wait in one shared list until runAll pairs them
 * with the sizes; the reporter passed to the run fills its table as results arrive and prints it
 * at the end. One shared pointer holds the current shop between benchmarks.
 */
#include "bench/bysize.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "platform/ui/forminstance.h"

namespace benchsizes {
namespace {

struct Entry {
  std::string name;
  std::function<void(benchmark::State&)> fn;
  int iterations;
  int repetitions;
};

// Built on the first call, so add() can run from another source file's static initialiser whatever
// the order of those initialisers.
std::vector<Entry>& entries() {
  static std::vector<Entry> added;
  return added;
}

}  // namespace

std::vector<int> shopSizes() {
  const QString asked = qEnvironmentVariable("QUARROW_BENCH_SIZES", QStringLiteral("2000,20000,50000"));
  std::vector<int> sizes;
  for (const QString& s : asked.split(',', Qt::SkipEmptyParts)) sizes.push_back(s.trimmed().toInt());
  return sizes;
}

bool add(const std::string& name, std::function<void(benchmark::State&)> fn, int iterations, int repetitions) {
  entries().push_back({name, std::move(fn), iterations, repetitions});
  return true;
}

std::unique_ptr<SizedShop>& currentShop() {
  static std::unique_ptr<SizedShop> shop;
  return shop;
}

void releaseShop() {
  if (!currentShop()) return;
  qui::destroyFormInstances();
  currentShop().reset();
}

void runAll(int* argc, char** argv) {
  benchmark::Initialize(argc, argv);
  const bool quick = qEnvironmentVariableIntValue("QUARROW_BENCH_QUICK") != 0;
  for (int size : shopSizes()) {
    for (const Entry& e : entries()) {
      // The size becomes the run's argument, which ReportRuns reads back as the column: "fn/label"
      // with 2000 runs as "fn/label/2000".
      auto* b = benchmark::RegisterBenchmark(e.name.c_str(), e.fn)->Unit(benchmark::kMillisecond)->Arg(size);
      if (quick)
        b->Iterations(3)->Repetitions(1);
      else
        b->Iterations(e.iterations)->Repetitions(e.repetitions)->ReportAggregatesOnly(true);
    }
  }
  MedianTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  // Must happen here: left to its static pointer, the shop would be destroyed only after main has
  // returned.
  releaseShop();
  benchmark::Shutdown();
}

void MedianTable::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& r : runs) {
    // The median of the repetitions, or the one run when there is no other; only the runs of a
    // size (a benchmark of one shop has no argument).
    const bool median = r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : r.repetitions <= 1;
    // The check for empty arguments also protects std::stoi below, which throws on an empty
    // string.
    if (!median || r.error_occurred || r.run_name.args.empty()) continue;
    Cell& cell = table_[r.run_name.function_name][std::stoi(r.run_name.args)];
    cell.real = r.GetAdjustedRealTime();
    cell.cpu = r.GetAdjustedCPUTime();
    // Adding 0.5 before the cut to an integer rounds a count: 49.6 becomes 50.
    for (const auto& [name, counter] : r.counters)
      cell.note += (cell.note.empty() ? "" : " ") + name + " " + std::to_string(qint64(counter.value + 0.5));
  }
}

void MedianTable::Finalize() {
  ConsoleReporter::Finalize();
  if (table_.empty()) return;
  std::vector<int> sizes;
  // A benchmark may lack some sizes, so the columns are the union over all rows.
  for (const auto& [name, bySize] : table_)
    for (const auto& [size, cell] : bySize)
      if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
  std::sort(sizes.begin(), sizes.end());
  std::size_t width = 34;
  for (const auto& [name, bySize] : table_) width = std::max(width, name.size());
  // Real time and the process's CPU time: on a machine busy with other work the real time
  // also holds the waits for a core; on a server it holds the server's work too.
  std::printf("\nmedian ms by goods in the shop, real / cpu\n%-*s", int(width), "benchmark");
  for (int size : sizes) std::printf(" %17d", size);
  std::printf("\n");
  for (const auto& [name, bySize] : table_) {
    std::printf("%-*s", int(width), name.c_str());
    std::string notes;
    for (int size : sizes) {
      const auto it = bySize.find(size);
      if (it == bySize.end()) {
        std::printf(" %17s", "-");
        continue;
      }
      // Eighteen characters, as wide as the heading's and the dash's " %17" fields, which keeps
      // the columns aligned.
      std::printf(" %8.2f /%7.2f", it->second.real, it->second.cpu);
      if (!it->second.note.empty()) notes += "  " + std::to_string(size) + ": " + it->second.note;
    }
    std::printf("%s\n", notes.c_str());
  }
}

}  // namespace benchsizes
