#pragma once
// Benchmarks run on the generated shops of several sizes (2,000, 20,000 and 50,000 goods unless
// QUARROW_BENCH_SIZES names others, e.g. "20000"), so that a cost that grows with the shop shows
// between them. A benchmark added here reads its shop's size as state.range(0); all of one size
// run before the next, so each program copies a shop once per size (`shopOf`). After the runs a
// table gives each benchmark's median per size with its counters (the rows a report shows).
// QUARROW_BENCH_QUICK=1 runs each benchmark a few times only (for instruction counts under
// callgrind).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchsizes {

// The sizes asked, in goods.
std::vector<int> shopSizes();

// Adds a benchmark of every size: `fn` runs it on the shop of state.range(0) goods. Returns true
// (for a registration at static initialisation).
bool add(const std::string& name, std::function<void(benchmark::State&)> fn, int iterations, int repetitions);

// Registers the added benchmarks size by size, runs those the command line picks with the
// console's output and the table by size, and lets the shop go while the program still stands.
void runAll(int* argc, char** argv);

// A shop a program's benchmarks share, made for one size.
struct SizedShop {
  virtual ~SizedShop() = default;
  int goods = 0;
};

// The current shop, or none.
std::unique_ptr<SizedShop>& currentShop();
// Lets the current shop go, the forms shown on it first.
void releaseShop();

// The program's shop of the benchmark's size, made as a Shop(goods) when there is none of that
// size and type yet; the shop before goes first.
template <class Shop>
Shop& shopOf(const benchmark::State& state) {
  const int goods = int(state.range(0));
  auto* shop = dynamic_cast<Shop*>(currentShop().get());
  if (shop && shop->goods == goods) return *shop;
  releaseShop();
  auto made = std::make_unique<Shop>(goods);
  made->goods = goods;
  shop = made.get();
  currentShop() = std::move(made);
  return *shop;
}

// Prints every run as the console does and keeps the medians of the runs by size, for the
// table.
class MedianTable : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Cell {
    double real = 0, cpu = 0;
    std::string note;
  };
  std::map<std::string, std::map<int, Cell>> table_;
};

}  // namespace benchsizes

// A benchmark of every shop size: fn(state, args…) under the name "fn/label".
#define BENCH_BY_SIZE(fn, label, iterations, repetitions, ...) \
  [[maybe_unused]] static const bool fn##_##label##_added = benchsizes::add( \
      #fn "/" #label, [](benchmark::State& state) { fn(state __VA_OPT__(, ) __VA_ARGS__); }, iterations, repetitions)
