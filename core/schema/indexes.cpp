#include "core/schema/indexes.h"

#include <QHash>

#include "core/dbo.h"

namespace {

// Keys of the master tables, and the ledger and balance tables by goods, warehouse or
// partner: the cost walk reads the ledger of one goods in one warehouse in (date, id) order,
// the running balances read one partner's or account's rows from a date onward.
const QHash<QString, QList<QStringList>>& keyIndexes() {
  static const QHash<QString, QList<QStringList>> indexes = {
      {"jxc_goods", {{"g_sn"}, {"g_sptm"}}},
      {"jxc_goodsdw", {{"g_sn"}, {"g_sptm"}}},
      {"jxc_goodstm", {{"g_sn"}, {"g_sptm"}}},
      {"jxc_khxx", {{"kh_sn"}}},
      {"jxc_ghsxx", {{"ghs_sn"}}},
      {"jxc_user", {{"u_sn"}}},
      {"jxc_ckxx", {{"ck_sn"}}},
      {"jxc_admin", {{"a_sn"}, {"a_name"}}},
      {"jxc_hyxx", {{"hy_sn"}, {"hy_bh"}}},
      // The queries of a period read the ledger by document or audit date.
      {"jxc_goodslist", {{"g_sn", "ck_sn", "gl_kdrq", "id"}, {"gl_kdrq"}, {"gl_chkrq"}}},
      // The month rows sum a warehouse's stock: this one holds what they read, in row order.
      {"jxc_kcsp", {{"g_sn", "ck_sn"}, {"ck_sn", "id", "kc_sl", "kc_cbj"}}},
      // The ledgers sum a partner's period from this one alone.
      {"jxc_ysyfk", {{"k_ghskh", "k_rq", "id"}, {"k_ghskh", "k_type", "k_rq", "k_yfje", "k_sfje", "u_sn"}}},
      {"jxc_fpdjb", {{"fp_ghskh", "fp_rq", "id"}}},
      {"jxc_xjyh", {{"xj_kmmc", "xj_rq", "id"}}},
      // The back office reads the tills' tickets, cash movements and mobile payments by period.
      {"jxc_posxsd", {{"pos_xsrq"}}},
      {"jxc_crk", {{"crk_rq"}}},
      {"jxc_wxfk", {{"wx_time"}}},
  };
  return indexes;
}

bool hasColumn(const TableDef& table, const QString& column) {
  for (const ColumnDef& c : table.columns)
    if (c.name == column) return true;
  return false;
}

// The document number of a header or line table: gl_djh, or j_sn in the purchase receipts.
QString documentNumberColumn(const TableDef& table) {
  if (hasColumn(table, QStringLiteral("gl_djh"))) return QStringLiteral("gl_djh");
  if (hasColumn(table, QStringLiteral("j_sn"))) return QStringLiteral("j_sn");
  return {};
}

}  // namespace

QString IndexDef::name() const { return table + "_" + columns.join('_'); }

QString IndexDef::createStatement() const {
  QStringList quoted;
  for (const QString& c : columns) quoted << "[" + c + "]";
  return QStringLiteral("create index [%1] on [%2] (%3)").arg(name(), table, quoted.join(QStringLiteral(", ")));
}

QString IndexDef::createIfMissingStatement() const {
  return createStatement().replace(QStringLiteral("create index "), QStringLiteral("create index if not exists "));
}

QList<IndexDef> indexesOf(const TableDef& table) {
  QList<IndexDef> result;
  if (const QString number = documentNumberColumn(table); !number.isEmpty()) result.append({table.name, {number}});
  for (const QStringList& columns : keyIndexes().value(table.name)) result.append({table.name, columns});
  return result;
}

void createIndexes(const TableDef& table) {
  for (const IndexDef& index : indexesOf(table)) execSql(index.createStatement());
}

void createMissingIndexes(const TableDef& table) {
  for (const IndexDef& index : indexesOf(table)) execSql(index.createIfMissingStatement());
}
