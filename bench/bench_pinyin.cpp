// Short codes of goods names as an import or a renumbering makes them: a few thousand names
// of Chinese words, sizes and ASCII model numbers.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/pinyin.h"

namespace {

QStringList goodsNames(int count) {
  const QStringList materials = {"不锈钢", "镀锌", "铝合金", "黄铜", "塑料", "碳钢", "铸铁", "尼龙"};
  const QStringList kinds = {"管", "弯头", "法兰", "螺栓", "阀门", "垫片", "三通", "丝杆"};
  const QStringList makers = {"鑫隆", "恒通", "华晟", "瑞丰", "骏驰", "鹏翔"};
  QStringList names;
  names.reserve(count);
  for (int i = 0; i < count; ++i)
    names << QStringLiteral("%1%2%3 DN%4 型号%5-%6")
                 .arg(makers[i % makers.size()], materials[(i / 3) % materials.size()], kinds[(i / 7) % kinds.size()])
                 .arg(15 + (i % 12) * 5)
                 .arg(QChar('A' + i % 26))
                 .arg(i);
  return names;
}

void BM_GetPyCodeOfGoodsNames(benchmark::State& state) {
  const QStringList names = goodsNames(int(state.range(0)));
  for (auto _ : state) {
    for (const QString& name : names) benchmark::DoNotOptimize(getPyCode(name));
  }
  state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_GetPyCodeOfGoodsNames)->Arg(5000);

// Every goods name of the generated shop, as a renumbering of all goods would recode them.
void BM_GetPyCodeOfShopGoods(benchmark::State& state) {
  TF_DataModule dm;
  shopgen::openShop(dm);
  openSelect(QStringLiteral("select g_name from jxc_goods"));
  QStringList names;
  for (qdb::Query& q = dm.QuerySelect; !q.eof(); q.next()) names << q.field(0).asText();
  dm.QuerySelect.close();
  for (auto _ : state) {
    for (const QString& name : names) benchmark::DoNotOptimize(getPyCode(name));
  }
  state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_GetPyCodeOfShopGoods)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
