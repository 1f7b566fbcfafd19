#include "purchasing/cgjhimportrows.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rounding.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/excel/workbookreader.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

std::optional<double> numberOf(const QString& cell) {
  if (cell.isEmpty()) return 0.0;
  bool ok = false;
  const double value = cell.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

LineVerdict judgeSheetLine(const SheetLine& line, const std::optional<QString>& storedName) {
  LineVerdict v{RowVerdict::Correct, u"可顺利导入"_s};
  if (storedName.value_or(QString()) != line.goodsName) v = {RowVerdict::Doubtful, u"商品名称和编号不一致"_s};
  if (!storedName) v = {RowVerdict::Refused, u"商品不存在"_s};
  const std::optional<double> quantity = numberOf(line.quantity);
  if (line.quantity.isEmpty())
    v = {RowVerdict::Refused, u"数量不能为空"_s};
  else if (quantity && *quantity <= 0)
    v = {RowVerdict::Refused, u"数量不能为零或负数"_s};
  // A cell that is no number would be read as some number by chance: the row is refused.
  if (!quantity) v = {RowVerdict::Refused, u"数量不是数字"_s};
  if (!numberOf(line.price)) v = {RowVerdict::Refused, u"单价不是数字"_s};
  return v;
}

bool isWorkbookFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == u"xlsx" || suffix == u"xls";
}

void clearStagedRows() { execSql(u"delete from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, curOperatorName}}); }

StagedCount stageReceiptWorkbook(const QString& path) {
  if (!isWorkbookFile(path)) throw qexcel::ExcelError(path);
  connectExcel(path);
  struct CloseWorkbook {
    ~CloseWorkbook() { closeExcel(); }
  } closeWorkbook;
  qexcel::WorkbookReader& reader = F_DataModule->XLSConn;
  const QStringList sheets = reader.sheetNames();
  QList<QStringList> rows = reader.readSheet(sheets.value(0));
  if (!rows.isEmpty()) rows.removeFirst();  // the caption row

  const bool roundTotals = strToBool(csZjews);
  const int totalDecimals = csJews.toInt();
  StagedCount count;
  qdb::Transaction tx(F_DataModule->ADOConn);
  clearStagedRows();
  qdb::Query goods(&F_DataModule->ADOConn);
  for (const QStringList& row : rows) {
    const auto cell = [&row](int column) { return row.value(column).trimmed(); };
    const SheetLine line{cell(0), cell(1), cell(5), cell(6)};
    openQuery(goods, u"select ifnull(g_name, '') from jxc_goods where g_sn = :g"_s, {{u"g"_s, line.goodsSn}});
    const std::optional<QString> stored = goods.isEmpty() ? std::nullopt
                                                          : std::optional<QString>(goods.field(0).value().toString());
    goods.close();
    const LineVerdict verdict = judgeSheetLine(line, stored);
    const double price = numberOf(line.price).value_or(0);
    const double quantity = numberOf(line.quantity).value_or(0);
    double total = quantity * price;
    if (roundTotals) total = engineRound(total, totalDecimals);
    execSql(
        u"insert into jxc_tempspxf (g_sn, ts_dj, ts_sl, ts_zje, ts_dzl, ts_note, a_name) "
        "values (:g, :price, :qty, :total, :verdict, :note, :op)"_s,
        {{u"g"_s, line.goodsSn},
         {u"price"_s, price},
         {u"qty"_s, quantity},
         {u"total"_s, total},
         {u"verdict"_s, static_cast<int>(verdict.verdict)},
         {u"note"_s, verdict.note},
         {u"op"_s, curOperatorName}});
    ++count.rowsRead;
    if (verdict.verdict == RowVerdict::Refused) ++count.failed;
  }
  tx.commit();
  return count;
}

int importStagedRows(docs::EntryState& entry) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  entry.leaveTakenNumber();
  const bool separateStockIn = strToBool(csSprk);
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(
      q, u"select g_sn, ts_dj, ts_sl, ts_zje from jxc_tempspxf where a_name = :op and ts_dzl in (0, 1) order by id"_s,
      {{u"op"_s, curOperatorName}});
  int written = 0;
  for (; !q.eof(); q.next()) {
    const QVariant price = q.field(u"ts_dj"_s).value(), quantity = q.field(u"ts_sl"_s).value();
    const QVariant total = q.field(u"ts_zje"_s).value();
    entry.appendLine({{u"g_sn"_s, q.field(u"g_sn"_s).value()},
                      {u"jh_dj"_s, price},
                      {u"jh_sl"_s, quantity},
                      {u"jh_zje"_s, total},
                      {u"jh_je"_s, total},
                      {u"jh_tax"_s, 0},
                      {u"jh_taxdj"_s, price},
                      {u"jh_taxje"_s, 0},
                      {u"jh_dzl"_s, 1},
                      {u"jh_rksl"_s, separateStockIn ? QVariant(0) : quantity},
                      {u"jh_qxsl"_s, 0}});
    ++written;
  }
  q.close();
  clearStagedRows();
  tx.commit();
  return written;
}

}  // namespace purchasing
