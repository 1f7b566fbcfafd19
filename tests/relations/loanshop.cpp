/*
 * Seeds a small shop with two warehouses, three goods and an extra customer, and offers helpers
 * that take a goods loan through its life. A loan comes into being either through the forms, with
 * queued handlers answering the nested dialogs, or by direct inserts followed by the posting call.
 * The return helper then reads such a loan back, stages it and saves it. Clock and settings are
 * process-wide, so teardown undoes what setup changes there. The text snapshot of the tables lets
 * a test compare the state before and after an action.
 */
#include "tests/relations/loanshop.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QStringList>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/posting/postloan.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "relations/khjhgl.h"
#include "relations/khjhgladd.h"
#include "relations/khjhglsele.h"
#include "relations/loanrules.h"
#include "relations/returnstaging.h"
#include "tests/support/printedrows.h"

using namespace Qt::StringLiterals;

void LoanShopTest::SetUp() {
  FormTest::SetUp();
  qos::Clock::setFixed(QDateTime(QDate(2024, 4, 20), QTime(10, 0)));
  // Emptying the table first makes the two warehouses below the only ones and frees their numbers
  // for the insert.
  execSql(u"delete from jxc_ckxx"_s);
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_default) values ('100001', '主仓库', '100001,', 1), "
      "('100002', '配件仓库', '100001,', 0)"_s);
  execSql(
      u"insert into jxc_goodsclass (gc_name, gc_pid, gc_cid, gc_sn, gc_jm, gc_key) values "
      "('工具', 1, 3, '1001', 'GJ', 3)"_s);
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, gc_sn, g_sj, g_lsj, g_jj, g_pjjj, g_kc, g_jy, dw_name, gg_name, "
      "color_name, g_sptm, g_sccs, g_bz) values "
      "('G', '脚手架', 'JSJ', '1001', 30, 35, 20, 20, 10, 0, '套', '2米', '', '', '', ''), "
      "('T', '电钻', 'DZ', '1001', 150, 160, 100, 100, 3, 0, '台', '', '', '', '', ''), "
      "('N', '新品', 'XP', '1001', 9, 9, 5, 5, 0, 0, '个', '', '', '', '', '')"_s);
  // These quantities repeat g_kc of the goods above, 10 for G and 3 for T; change both together or
  // the shop starts out of balance.
  execSql(
      u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_xssl, kc_cbj) values ('G', '100001', 10, 10, 0, 20), "
      "('T', '100001', 3, 3, 0, 100)"_s);
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_tele, kh_address, kh_lwje, kh_default, kh_forbid, "
      "kh_usn, ck_sn, kt_sn, kt_name) values ('100002', '王五', 'WW', '王先生', '13900000000', '东大街1号', 0, 0, 0, '', '-1', '1000', '零售客户')"_s);
  execSql(
      u"insert into jxc_yhzh (yh_sn, yh_type, yh_name, yh_zje, yh_note) values ('100002', '银行', '工商银行', 0, '')"_s);
  ensureStockRows(u"2024-04"_s);
  csShdj = u"1"_s;
  csKc = u"0"_s;
}

void LoanShopTest::TearDown() {
  postingCommitHook = nullptr;
  qos::Clock::reset();
  // Globals outlive the fixture, so settings that SetUp leaves alone are cleared here too, in case
  // a test has turned them on.
  for (QString* setting : {&csShdj, &csKc, &csCgyh, &csXsjgts, &csLsj, &csActivatets}) setting->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

void LoanShopTest::inLoans(const std::function<void(TF_Khjhgl&)>& body) {
  drive.command<TF_Khjhgl>(u"khjhgl"_s, [&](TF_Khjhgl& form) { body(form); });
}

// Handlers are queued from the outside in: the picker's before F2 opens it, the line dialog's
// before btnSele opens that. A handler queued after its trigger would come too late to answer the
// dialog.
void LoanShopTest::lendThroughPicker(TF_Khjhgl& form, const QString& goods, const QString& quantity, double rent,
                                     double deposit, const QString& account) {
  drive.next<TF_Khjhgl_Add>([&](TF_Khjhgl_Add& picker) {
    const int row = FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, goods);
    // A failed ASSERT returns from this handler only, not from the test that called the helper.
    ASSERT_GE(row, 0) << goods.toStdString();
    drive.clickRow(*picker.cxGrid1, row);
    drive.next<TF_Khjhgl_Sele>([&](TF_Khjhgl_Sele& dialog) {
      EXPECT_TRUE(dialog.tsl->hasFocus());
      drive.type(dialog, quantity);
      dialog.tzj->setValue(rent);
      dialog.tyj->setValue(deposit);
      dialog.comYhzh->setCurrentIndex(dialog.comYhzh->findText(account));
      drive.press(dialog, Qt::Key_F5);
    });
    picker.btnSele->click();
    drive.press(picker, Qt::Key_F5);
  });
  drive.press(form, Qt::Key_F2);
}

QString LoanShopTest::auditedLoan(const QString& date, const QList<LentLine>& lines, const QString& customer) {
  // Takes yy, mm and dd out of a yyyy-mm-dd date and adds a counter over all loans, whatever their
  // date. The first loan, dated 2024-04-20, becomes JH24042010001; a second one dated 2024-04-18
  // becomes JH24041810002.
  const QString no = u"JH"_s + date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2) +
                     QString::number(10001 + int(number(u"select count(*) from jxc_khjh where jh_flag = 'jh'"_s)));
  execSql(
      u"insert into jxc_khjh (gl_djh, kh_sn, ck_sn, jh_rq, u_sn, jh_note, jh_flag, a_name, jh_status, jh_checker, "
      "jh_chkrq) values (:n, :kh, '100001', :d, '100001', '', 'jh', 'admin', 1, 'admin', :d)"_s,
      {{u"n"_s, no}, {u"d"_s, date}, {u"kh"_s, customer}});
  // Price and amount come from the stock row in 100001, so 2 of G are lent at 20 for 40. Goods
  // without a row there, such as N, select nothing and add no line.
  for (const LentLine& l : lines)
    execSql(
        u"insert into jxc_khjhsp (gl_djh, g_sn, a_name, jh_flag, jh_dj, jh_zje, jh_sl, jh_sl2, jh_hhsl, jh_xssl, "
        u"jh_yj, "
        "jh_yj2, jh_zj, jh_ts, jh_zzj, jh_thyj, jh_kmmc, gl_djh2) select :n, g_sn, 'admin', '借货', kc_cbj, "
        "kc_cbj * :q, :q, :q, 0, 0, :yj, 0, :zj, 0, 0, 0, :km, '' from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s,
        {{u"n"_s, no},
         {u"g"_s, l.goods},
         {u"q"_s, l.quantity},
         {u"yj"_s, l.deposit},
         {u"zj"_s, l.rent},
         {u"km"_s, l.account}});
  // Posting comes last because header and lines must already be in the tables under this number.
  posting::postCustomerLoan(no);
  return no;
}

// The return takes customer and warehouse from the loan itself. Its date is written out and must
// stay equal to the day fixed in SetUp.
QString LoanShopTest::savedReturn(const QString& loanNo) {
  const relations::ReturnedLoan loan = relations::loanToReturn(false, loanNo);
  relations::stageReturn(false, loanNo, u"HH"_s, relations::daysLent(loan.loanDate));
  return posting::saveLoanReturn({u"2024-04-20"_s, loan.customerSn, loan.warehouseSn, u"100001"_s, QString()});
}

qint64 LoanShopTest::loanLineId(const QString& loanNo, const QString& goods) {
  return queryValue(u"select id from jxc_khjhsp where gl_djh = :n and g_sn = :g"_s, {{u"n"_s, loanNo}, {u"g"_s, goods}})
      .toLongLong();
}

// Sections are joined by " | " and rows are sorted, so equal states give equal text. The seeded
// stock of G reads G@100001:10/10/20.
QString LoanShopTest::books() {
  QStringList rows{
      printedRows(u"%s@%s:%g/%g/%g"_s,
                  u"select g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj from jxc_kcsp where g_sn <> '00000000' "
                  "order by ck_sn, g_sn, id"_s,
                  {}, u" "_s),
      printedRows(u"%s:%g"_s, u"select g_sn, g_kc from jxc_goods order by g_sn, id"_s, {}, u" "_s),
      printedRows(u"%s@%s:%g/%g"_s, u"select ck_sn, js_rq, js_sl, js_zje from jxc_kcjs order by ck_sn, js_rq, id"_s, {},
                  u" "_s),
      printedRows(u"%s:%s:%g/%g/%g/%g"_s,
                  u"select gl_djh, g_sn, jh_sl, jh_hhsl, jh_xssl, jh_yj2 from jxc_khjhsp where jh_flag = '借货' "
                  "order by id"_s,
                  {}, u" "_s),
      printedRows(u"%s:%s%s"_s, u"select gl_djh, jh_flag, jh_status from jxc_khjh order by id"_s, {}, u" "_s)};
  // These tables enter as row counts only; a changed amount in an existing row does not alter the
  // text.
  for (const QString& sql :
       {u"select count(*) from jxc_khjhsp where jh_flag <> '借货'"_s, u"select count(*) from jxc_goodslist"_s,
        u"select count(*) from jxc_yyfy"_s, u"select count(*) from jxc_xjyh where ifnull(gl_djh, '') <> ''"_s,
        u"select count(*) from jxc_ysyfk"_s, u"select count(*) from jxc_lsxsd"_s})
    rows << queryValue(sql);
  return rows.join(u" | "_s);
}

double LoanShopTest::number(const QString& sql, const QVariantMap& params) {
  return queryValue(sql, params).toDouble();
}
