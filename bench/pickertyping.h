#pragma once
// The goods picker's filter as typed, for the benchmarks of every kind's picker: each iteration
// is one keystroke, the shortest code of the newest goods one character longer than the last.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>

#include "core/dbo.h"
#include "documents/goodspicker.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

inline void typeIntoPicker(benchmark::State& state, docs::GoodsPicker* picker) {
  picker->show();
  picker->activate();
  const QString code = queryValue(u"select g_jm from jxc_goods where length(g_jm) >= 3 order by id desc limit 1"_s);
  int n = 0;
  for (auto _ : state) {
    picker->tkey->setText(code.left(1 + n++ % code.size()));
    QApplication::processEvents();
  }
  state.counters["rows"] = double(picker->cxGrid1->model()->rowCount());
  picker->reject();
}
