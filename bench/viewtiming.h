#pragma once
// What the benchmarks of the query forms share: a copy of the generated shop of the benchmark's
// size whose purchases and sales have their headers and lines, with the ledger's last day and
// the month or the year up to it; a form shown once; a view's search timed until its grid shows
// its rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/ui/datagrid.h"
#include "queries/queryframe.h"

namespace benchviews {

struct LedgerShop : benchsizes::SizedShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate last;

  explicit LedgerShop(int goods) : dm(shopgen::openShopCopy(dir.path(), goods)) {
    shopgen::writeLedgerDocuments();
    shopgen::keepStatistics();
    last = QDate::fromString(queryValue(QStringLiteral("select max(gl_kdrq) from jxc_goodslist")).left(10),
                             QStringLiteral("yyyy-MM-dd"));
  }
  // The first day of the last month, or of the year up to the last day.
  QDate from(bool year) const { return year ? last.addYears(-1).addDays(1) : QDate(last.year(), last.month(), 1); }
};

template <class Form>
Form* shown(Form* form) {
  if (!form->isVisible()) {
    form->show();
    QApplication::processEvents();
  }
  return form;
}

// Runs the view's search until its grid shows, after the setup (not timed) has chosen the page
// and the period.
inline void timeView(benchmark::State& state, queries::QueryFrame& form, const std::function<void()>& setup,
                     const std::function<void()>& run, const qui::DataGrid* grid) {
  {
    queries::QueryFrame::LoadingGuard quiet(form);
    setup();
  }
  for (auto _ : state) {
    run();
    QApplication::processEvents();  // the grid repaints
  }
  if (grid) state.counters["rows"] = double(grid->recordCount());
}

}  // namespace benchviews
