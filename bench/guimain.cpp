// The main of the benchmarks that show forms or draw: an application on the offscreen
// platform (unless another is asked for), then the benchmarks chosen on the command line, those
// of every shop size among them (bench/bysize.h).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bysize.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchsizes::runAll(&argc, argv);
  return 0;
}
