#include "tests/support/reportshop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace {

// Few partners, so that each has a few documents a month.
constexpr shopgen::ShopSize kShop{.goods = 100, .customers = 40, .suppliers = 40, .ledgerRows = 2500};

// A ledger row of another kind for every row of the source kind whose id leaves that remainder
// by 61: its number under the kind's prefix, quantity and amounts signed as given.
struct CopiedKind {
  const char* flag;
  const char* prefix;
  const char* source;
  int sign;
  int remainder;
};

const CopiedKind kCopiedKinds[] = {
    {"ct", "CT", "cj", 1, 1},  {"xt", "XT", "xs", 1, 2},   {"xs", "XS", "xs", -1, 3}, {"pd", "PD", "cj", 1, 4},
    {"pd", "PD", "xs", -1, 5}, {"db", "DB", "cj", 1, 6},   {"db", "DB", "xs", -1, 7}, {"bs", "BS", "xs", 1, 8},
    {"by", "BY", "cj", 1, 9},  {"cf", "CF", "xs", -1, 10}, {"cf", "CF", "cj", 1, 11}, {"kb", "KB", "xs", -1, 12},
    {"kb", "KB", "cj", 1, 13}, {"jh", "JH", "xs", 1, 14},  {"hh", "HH", "cj", 1, 15}, {"dh", "DH", "xs", 1, 16},
};

const QString kLedgerColumns =
    u"gl_flag, gl_djh, gl_kdrq, g_sn, g_name, dw_name, gl_dj, gl_cbj, gl_zcb, gl_sl, gl_dzl, gl_zje, gl_je, "
    "gl_lr, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje, u_name, a_name, ck_sn, ck_name, "
    "ghs_sn, ghs_name, id2"_s;

void copyOtherKinds() {
  for (const CopiedKind& k : kCopiedKinds)
    execSql(u"insert into jxc_goodslist ("_s + kLedgerColumns +
                u") select :flag, :prefix || substr(gl_djh, 3), gl_kdrq, g_sn, g_name, dw_name, gl_dj, gl_cbj, "
                "gl_zcb * :sign, gl_sl * :sign, gl_dzl, gl_zje * :sign, gl_je * :sign, gl_lr * :sign, gl_checker, "
                "gl_chkrq, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje, u_name, a_name, ck_sn, ck_name, ghs_sn, "
                "ghs_name, id from jxc_goodslist where gl_flag = :source and id % 61 = :remainder order by id"_s,
            {{u"flag"_s, QString::fromLatin1(k.flag)},
             {u"prefix"_s, QString::fromLatin1(k.prefix)},
             {u"source"_s, QString::fromLatin1(k.source)},
             {u"sign"_s, k.sign},
             {u"remainder"_s, k.remainder}});
  // Price differences of receipts and sales: amounts on the goods "00000000".
  execSql(u"insert into jxc_goodslist ("_s + kLedgerColumns +
          u") select gl_flag, gl_djh, gl_kdrq, '00000000', '价格调整', dw_name, 0, 0, 0, 0, 1, gl_zje, gl_je, "
          "gl_lr, gl_checker, gl_chkrq, 0, 0, 0, 0, 0, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, id "
          "from jxc_goodslist where gl_flag in ('cj', 'xs') and id % 83 = 0 order by id"_s);
}

// A fifth of the sales still owing; the sales of odd days handled by 张三, paid by profit; the
// purchases' payable and the sales' receivable rows; goods in each commission class.
void addAccountsAndStaff() {
  execSql(u"update jxc_lsxsd set ls_sfje = 0, ls_yhje = 0, ls_hkje = 0, ls_th = 0, ls_jsfs = 1 where id % 5 = 0"_s);
  execSql(u"update jxc_lsxsd set ls_yhje = 0, ls_hkje = 0, ls_th = 0, ls_jsfs = 1 where id % 5 <> 0"_s);
  execSql(u"update jxc_user set u_tcfs = 0, u_tc = 3 where u_sn = '100001'"_s);
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jm, u_xs, u_cg, u_kc, u_jy, ck_sn, u_tcfs, u_tc, u_zdlr) values "
      "('100002', '张三', 'ZS', 1, 1, 0, 0, '-1', 1, 10, 1)"_s);
  execSql(
      u"update jxc_goodslist set u_name = '张三' where gl_flag = 'xs' and cast(substr(gl_kdrq, 9, 2) as integer) "
      "% 2 = 1"_s);
  execSql(
      u"update jxc_lsxsd set u_sn = '100002', ls_sfje = round(ls_yfje * 0.8, 2) where "
      "cast(substr(ls_xsrq, 9, 2) as integer) % 2 = 1"_s);
  execSql(
      u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
      "k_ljje, k_flag, u_sn, a_name, k_fkfs, k_note) select gl_djh, kh_sn, 'kh', 'XS', '商品销售单', ls_xsrq, "
      "ls_yfje, ls_sfje, 0, 0, 0, 1, u_sn, 'admin', '现金', '' from jxc_lsxsd order by id"_s);
  execSql(
      u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
      "k_ljje, k_flag, u_sn, a_name, k_fkfs, k_note) select j_sn, ghs_sn, 'ghs', 'CJ', '采购入库单', j_jhrq, "
      "j_yfje, round(j_yfje * 0.7, 2), 0, 0, 0, 1, u_sn, 'admin', '现金', '' from jxc_jhd order by id"_s);
  execSql(
      u"update jxc_goods set g_tclb = cast(substr(g_sn, 8, 1) as integer), g_tc = 2 where substr(g_sn, 8, 1) "
      "in ('1', '2', '3')"_s);
}

// The sales of the till warehouse as the tills ring them up: one ticket per sale under three
// cashiers, a third of them a member's, one line per ledger row, the ledger rows marked "99".
void ringUpTillSales() {
  execSql(
      u"insert into jxc_admin (a_sn, a_name, r_sn, a_pwd) values ('100002', '收银一', '100001', ''), "
      "('100003', '收银二', '100001', '')"_s);
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hy_jm, hy_mobile, hl_sn) values ('000001', 'VIP001', "
      "'会员一', 'HY', '13800000001', '100001')"_s);
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, kh_sn, ck_sn, pos_yfje, pos_sfje, pos_mlje, a_name, u_sn, "
      "pos_note, pos_xj, pos_czk, pos_yhk, pos_djq, pos_yhzkje, pos_wxje, pos_zfbje, pos_bcjf, pos_zlje, pos_zjf) "
      "select gl_djh, case when min(id) % 3 = 0 then '000001' else '' end, max(gl_kdrq) || ' 10:00:00', "
      "max(ghs_sn), max(ck_sn), sum(gl_zje), sum(gl_zje), 0, "
      "case min(id) % 3 when 0 then 'admin' when 1 then '收银一' else '收银二' end, '100001', ' ', sum(gl_zje), "
      "0, 0, 0, 0, 0, 0, 0, 0, 0 from jxc_goodslist where gl_flag = 'xs' and gl_sl > 0 and ck_sn = '100003' "
      "group by gl_djh order by gl_djh"_s);
  execSql(
      u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
      "pos_zcb, pos_lsj, t_zp) select l.gl_djh, l.g_sn, l.gl_dj, l.gl_sl, l.gl_zje, 1, l.gl_dj, h.a_name, l.gl_cbj, "
      "l.gl_zcb, l.gl_dj, '' from jxc_goodslist l join jxc_posxsd h on h.gl_djh = l.gl_djh "
      "where l.gl_flag = 'xs' and l.gl_sl > 0 order by l.id"_s);
  execSql(
      u"update jxc_goodslist set gl_fdmc = '99', a_name = (select h.a_name from jxc_posxsd h where h.gl_djh = "
      "jxc_goodslist.gl_djh) where gl_flag = 'xs' and gl_sl > 0 and gl_djh in (select gl_djh from jxc_posxsd)"_s);
}

QString cellText(const QVariant& v) {
  if (v.isNull()) return u"∅"_s;
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
      QString text = QString::number(v.toDouble(), 'f', 6);
      while (text.endsWith(u'0')) text.chop(1);
      if (text.endsWith(u'.')) text.chop(1);
      return text == u"-0"_s ? u"0"_s : text;
    }
    default:
      return v.toString();
  }
}

QString digestOf(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

}  // namespace

void ReportShopTest::SetUp() {
  FormTest::SetUp();
  shopgen::generateShop(kShop);
  shopgen::writeLedgerDocuments();
  qdb::Transaction t(F_DataModule->ADOConn);
  copyOtherKinds();
  addAccountsAndStaff();
  ringUpTillSales();
  execSql(
      u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje) select substr(gl_kdrq, 1, 7), ck_sn, sum(gl_sl), "
      "sum(gl_zje) from jxc_goodslist group by substr(gl_kdrq, 1, 7), ck_sn order by 1, 2"_s);
  t.commit();
  loadSysParams();
}

QDate ReportShopTest::lastDay() { return QDate(2024, 12, 31); }
QDate ReportShopTest::monthStart() { return QDate(2024, 12, 1); }
QDate ReportShopTest::yearStart() { return QDate(2024, 1, 1); }

QString ReportShopTest::rowsText(const qdb::Query& query) {
  QStringList lines{query.columnNames().join(u'|')};
  for (int r = 0; query.isOpen() && r < query.recordCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < query.columnCount(); ++c) cells << cellText(query.value(r, c));
    lines << cells.join(u'|');
  }
  return lines.join(u'\n') + u'\n';
}

namespace {

// The text's digest against the one it had, and its rows' count against theirs; else the text
// written to a file the failure names.
void checkText(const QString& view, const QString& text, int count, int rows, const char* digest) {
  const QString actual = digestOf(text);
  if (count == rows && actual == QLatin1String(digest)) return;
  const QString engine = F_DataModule->ADOConn.engine() == qdb::Engine::Postgres ? u"server"_s : u"file"_s;
  const QString file = QDir(QString::fromStdString(::testing::TempDir()))
                           .filePath(u"reportrows-%1-%2.txt"_s.arg(QString(view).replace(u' ', u'_'), engine));
  QFile out(file);
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(text.toUtf8());
  ADD_FAILURE() << view.toStdString() << ": " << count << " rows, digest \"" << actual.toStdString()
                << "\" where they were " << rows << " rows, digest \"" << digest << "\"; the rows are in "
                << file.toStdString();
}

}  // namespace

void ReportShopTest::expectRows(const QString& view, const qdb::Query& query, const Shown& shown) {
  checkText(view, rowsText(query), query.isOpen() ? query.recordCount() : -1, shown.rows, shown.digest);
}

void ReportShopTest::expectText(const QString& view, const QString& text, const Shown& shown) {
  checkText(view, text, 0, shown.rows, shown.digest);
}

void ReportShopTest::expectRows(const QString& view, const qui::DataGrid& grid, const Shown& shown) {
  ASSERT_NE(grid.query(), nullptr) << view.toStdString();
  expectRows(view, *grid.query(), shown);
}
