// The administrator's long jobs on the generated shop (20,000 goods, 500,000 ledger rows over
// 2023 and 2024, about 200 MB): the copy of the database in use into a backup file, a backup
// restored over it, and the settlement of 2023; each alone and shown on a progress bar as its
// form shows it (the bar set and the window painted at most every 50 ms), which must cost next
// to nothing.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>
#include <memory>

#include "admin/backupfiles.h"
#include "admin/settlement.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbpassword.h"
#include "platform/ui/progressshow.h"

namespace {

struct BackupShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm{shopgen::openShopCopy(dir.path())};
  QString folder = dir.filePath(QStringLiteral("backups"));
  QProgressBar bar;
  BackupShop() {
    QDir().mkpath(folder);
    bar.setRange(0, 100);
    bar.show();
  }
};

BackupShop& shop() {
  static BackupShop s;
  return s;
}

void BM_BackupShop(benchmark::State& state, bool shown) {
  BackupShop& s = shop();
  for (auto _ : state) {
    QString file;
    if (shown) {
      qui::ProgressShow show(&s.bar);
      file = writeBackup(s.folder, QStringLiteral("bench"), show.progress());
    } else {
      file = writeBackup(s.folder, QStringLiteral("bench"));
    }
    state.PauseTiming();
    QFile::remove(file);
    state.ResumeTiming();
  }
}

void BM_RestoreShop(benchmark::State& state, bool shown) {
  BackupShop& s = shop();
  const QString file = writeBackup(s.folder, QStringLiteral("restore"));
  for (auto _ : state) {
    QString failure;
    if (shown) {
      qui::ProgressShow show(&s.bar);
      failure = restoreDatabase(file, core::databasePassword(), show.progress());
    } else {
      failure = restoreDatabase(file, core::databasePassword());
    }
    if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
  }
  QFile::remove(file);
}

// Each run settles a fresh copy of the shop (the restore of its backup, not timed).
void BM_SettleShop(benchmark::State& state, bool shown) {
  BackupShop& s = shop();
  const QString file = writeBackup(s.folder, QStringLiteral("settle"));
  for (auto _ : state) {
    state.PauseTiming();
    restoreDatabase(file, core::databasePassword());
    state.ResumeTiming();
    if (shown) {
      qui::ProgressShow show(&s.bar);
      settleData(QStringLiteral("2023-12-31"), QStringLiteral("2025-01-01"), show.progress());
    } else {
      settleData(QStringLiteral("2023-12-31"), QStringLiteral("2025-01-01"));
    }
  }
  restoreDatabase(file, core::databasePassword());
  QFile::remove(file);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BackupShop, alone, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BackupShop, shown, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RestoreShop, alone, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_SettleShop, alone, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_SettleShop, shown, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RestoreShop, shown, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
