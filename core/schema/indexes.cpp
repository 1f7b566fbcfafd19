#include "core/schema/indexes.h"

#include <QHash>
#include <algorithm>

#include "core/dbo.h"

using namespace Qt::StringLiterals;

namespace {

// The columns of an index and the condition of the rows it holds (empty: every row); the
// name of one whose columns would make too long a name.
struct IndexKey {
  QStringList columns;
  QString where = {};
  QString name = {};
};

// Keys of the master tables, and the ledger and balance tables by goods, warehouse or
// partner: the cost walk reads the ledger of one goods in one warehouse in (date, id) order,
// the running balances read one partner's or account's rows from a date onward.
const QHash<QString, QList<IndexKey>>& keyIndexes() {
  static const QHash<QString, QList<IndexKey>> indexes = {
      {"jxc_goods", {{{"g_sn"}}, {{"g_sptm"}}}},
      {"jxc_goodsdw", {{{"g_sn"}}, {{"g_sptm"}}}},
      {"jxc_goodstm", {{{"g_sn"}}, {{"g_sptm"}}}},
      {"jxc_khxx", {{{"kh_sn"}}}},
      {"jxc_ghsxx", {{{"ghs_sn"}}}},
      {"jxc_user", {{{"u_sn"}}}},
      {"jxc_ckxx", {{{"ck_sn"}}}},
      {"jxc_admin", {{{"a_sn"}}, {{"a_name"}}}},
      {"jxc_hyxx", {{{"hy_sn"}}, {{"hy_bh"}}}},
      // The queries of a period read the ledger by document or audit date. The date index
      // holds what the statistics sum of each row (its kind, goods, warehouse, partner,
      // quantity and amounts, none a running value: the cost walk rewrites those while it reads
      // the rows through the goods index), so that the sums of a period come from it alone; a
      // posting's rows of one date lie side by side in it. Within a date its rows stand by kind
      // and goods, so the rows a statistic sums per goods come nearly in order. The un-audit of a receipt, sale,
      // warehousing-in or issue looks for a return booked over its lines: the return rows by
      // the line they name, which the postings of receipts and sales never write.
      {"jxc_goodslist",
       {{{"g_sn", "ck_sn", "gl_kdrq", "id"}},
        {{"gl_kdrq", "gl_flag", "g_sn", "ck_sn", "ghs_sn", "gl_sl", "gl_je", "gl_taxje", "gl_zje", "gl_zcb", "gl_lr"},
         {},
         "jxc_goodslist_gl_kdrq_sums"},
        {{"gl_chkrq"}},
        {{"id2", "g_sn"}, "[gl_flag] in ('ct', 'xt')"}}},
      // The month rows sum a warehouse's stock: this one holds what they read, in row order.
      {"jxc_kcsp", {{{"g_sn", "ck_sn"}}, {{"ck_sn", "id", "kc_sl", "kc_cbj"}}}},
      // A warehouse's month row.
      {"jxc_kcjs", {{{"ck_sn", "js_rq"}}}},
      // A partner's account of one kind: its running balance is read from a date onward in
      // (date, id) order, and the ledgers sum its period from this one alone (amounts and
      // handler). The receipts and payments registered against a document name it in gl_djh2,
      // which a document's own rows leave null.
      {"jxc_ysyfk",
       {{{"k_ghskh", "k_type", "k_rq", "id", "k_yfje", "k_sfje", "u_sn"}}, {{"gl_djh2"}, "[gl_djh2] is not null"}}},
      {"jxc_ysyfk_dj", {{{"gl_djh2"}}}},
      {"jxc_fpdjb", {{{"fp_ghskh", "fp_rq", "id"}}}},
      {"jxc_xjyh", {{{"xj_kmmc", "xj_rq", "id"}}}},
      // A receipt's or a sale's lines by its number, in line order, with the quantity and
      // amount the business analysis sums of each document: those sums need no line row.
      {"jxc_jhsp", {{{"j_sn", "id", "jh_sl", "jh_zje"}}}},
      {"jxc_lsxssp", {{{"gl_djh", "id", "ls_sl", "ls_zje"}}}},
      // The receipt a warehousing-in takes in, the sale an issue gives out.
      {"jxc_rksp", {{{"j_sn"}}}},
      {"jxc_cksp", {{{"gl_djh2"}}}},
      // The back office reads the tills' tickets, cash movements and mobile payments by period.
      {"jxc_posxsd", {{{"pos_xsrq"}}}},
      {"jxc_crk", {{{"crk_rq"}}}},
      {"jxc_wxfk", {{{"wx_time"}}}},
  };
  return indexes;
}

// Indexes of earlier versions that one above took over: every posting kept them up, and no
// statement needs them any more.
const QHash<QString, QStringList>& formerIndexes() {
  static const QHash<QString, QStringList> indexes = {
      {"jxc_ysyfk", {"jxc_ysyfk_k_ghskh_k_rq_id", "jxc_ysyfk_k_ghskh_k_type_k_rq_k_yfje_k_sfje_u_sn"}},
      {"jxc_goodslist", {"jxc_goodslist_gl_kdrq"}},
      {"jxc_jhsp", {"jxc_jhsp_j_sn"}},
      {"jxc_lsxssp", {"jxc_lsxssp_gl_djh"}},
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

QString IndexDef::name() const { return fixedName.isEmpty() ? table + "_" + columns.join('_') : fixedName; }

QString ledgerDateIndex() {
  for (const IndexKey& key : keyIndexes().value(QStringLiteral("jxc_goodslist")))
    if (key.columns.value(0) == QLatin1String("gl_kdrq")) return key.name;
  return {};
}

QString IndexDef::createStatement() const {
  QStringList quoted;
  for (const QString& c : columns) quoted << "[" + c + "]";
  const QString create =
      QStringLiteral("create index [%1] on [%2] (%3)").arg(name(), table, quoted.join(QStringLiteral(", ")));
  return where.isEmpty() ? create : create + QStringLiteral(" where ") + where;
}

QString IndexDef::createIfMissingStatement() const {
  return createStatement().replace(QStringLiteral("create index "), QStringLiteral("create index if not exists "));
}

QList<IndexDef> indexesOf(const TableDef& table) {
  QList<IndexDef> result;
  const QList<IndexKey> keys = keyIndexes().value(table.name);
  // A document's number has an index of its own unless one of the table's keys begins with it.
  const QString number = documentNumberColumn(table);
  const bool numberLeads = std::any_of(keys.begin(), keys.end(),
                                       [&number](const IndexKey& key) { return key.columns.value(0) == number; });
  if (!number.isEmpty() && !numberLeads) result.append({table.name, {number}, {}});
  for (const IndexKey& key : keys) result.append({table.name, key.columns, key.where, key.name});
  return result;
}

void createIndexes(const TableDef& table) {
  for (const IndexDef& index : indexesOf(table)) execSql(index.createStatement());
}

void createMissingIndexes(const TableDef& table) {
  for (const QString& former : formerIndexes().value(table.name)) execSql(u"drop index if exists [%1]"_s.arg(former));
  for (const IndexDef& index : indexesOf(table)) execSql(index.createIfMissingStatement());
}
