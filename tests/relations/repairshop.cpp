/*
 * Sets up a repair shop with stock in two warehouses and provides the steps its tests repeat.
 * openOrder makes an order through the core functions, handOver completes it through the form, and
 * books turns the tables involved into one text, so a test can compare the state before and after
 * a posting. Clock, settings and commit hook are global and are reset in TearDown.
 */
#include "tests/relations/repairshop.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/repairorders.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "relations/wxgl.h"
#include "relations/wxglset.h"
#include "tests/support/printedrows.h"

using namespace Qt::StringLiterals;

void RepairShopTest::SetUp() {
  FormTest::SetUp();
  qos::Clock::setFixed(QDateTime(QDate(2024, 4, 20), QTime(10, 0)));
  // Warehouses already in the table are removed first, so the two below are the only ones and 主仓库
  // is the single default.
  execSql(u"delete from jxc_ckxx"_s);
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_default) values ('100001', '主仓库', '100001,', 1), "
      "('100002', '配件仓库', '100001,', 0)"_s);
  execSql(
      u"insert into jxc_goodsclass (gc_name, gc_pid, gc_cid, gc_sn, gc_jm, gc_key) values "
      "('配件', 1, 3, '1001', 'PJ', 3)"_s);
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, gc_sn, g_sj, g_lsj, g_jj, g_pjjj, g_kc, g_jy, g_xspl, dw_name, "
      "gg_name, color_name, g_sptm, g_sccs, g_bz) values "
      "('P1', '电源板', 'DYB', '1001', 50, 55, 18, 20, 10, 0, 5, '块', 'A型', '绿', '', '', ''), "
      "('P2', '螺丝', 'LS', '1001', 1, 1, 0.4, 0.5, 100, 0, 9, '个', 'M3', '', '', '', ''), "
      "('P3', '屏幕', 'PM', '1001', 300, 300, 180, 200, 5, 0, 1, '块', '15寸', '', '', '', ''), "
      "('P4', '风扇', 'FS', '1001', 15, 15, 8, 10, 0.5, 0, 0, '个', '', '', '', '', '')"_s);
  // Each quantity matches g_kc above, because the goods and the stock rows are checked side by
  // side. 配件仓库 holds 10 + 100 + 0.5 = 110.5 pieces worth 200 + 50 + 5 = 255.
  execSql(
      u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_xssl, kc_cbj) values ('P1', '100002', 10, 10, 0, 20), "
      "('P2', '100002', 100, 100, 0, 0.5), ('P3', '100001', 5, 5, 0, 200), ('P4', '100002', 0.5, 0.5, 0, 10)"_s);
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_tele, kh_address, kh_lwje, kh_default, kh_forbid, "
      "kh_usn, ck_sn, kt_sn, kt_name) values ('100002', '王五', 'WW', '王先生', '13900000000', '东大街1号', 0, 0, 0, "
      "'', '-1', '1000', '零售客户')"_s);
  ensureStockRows(u"2024-04"_s);
  csKc = u"0"_s;
  csXgdj = u"1"_s;
  csXjyh = u"1"_s;
  csKp = u"0"_s;
}

void RepairShopTest::TearDown() {
  // A test that stops early may leave its throwing hook behind, which would make later postings
  // fail.
  postingCommitHook = nullptr;
  qos::Clock::reset();
  for (QString* setting : {&csKc, &csXgdj, &csXjyh, &csKp, &csCgyh}) setting->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

void RepairShopTest::inRepairs(const std::function<void(TF_Wxgl&)>& body) {
  drive.command<TF_Wxgl>(u"wxgl"_s, [&](TF_Wxgl& form) { body(form); });
}

// Works in the order the amounts become known: the order is added, its parts are staged and
// attached, and only then is the received amount set, because the total depends on the parts.
QString RepairShopTest::openOrder(const QString& date, double fee, double received, const QList<Part>& parts) {
  RepairOrderInput o;
  o.customerSn = u"100002"_s;
  o.customerName = u"王五"_s;
  o.contact = u"王先生"_s;
  o.product = u"打印机"_s;
  o.warrantyType = u"非保修"_s;
  o.intakeMode = u"送修"_s;
  o.workOrderType = u"新工单"_s;
  o.warrantyPeriod = u"三个月"_s;
  o.purchaseDate = date;
  o.repairDate = date;
  o.repairFee = fee;
  // Provisional, as the parts have no amount yet; it is replaced before the order is saved again.
  o.received = fee;
  o.clerkSn = u"100001"_s;
  o.warehouseSn = u"100002"_s;
  o.account = u"现金"_s;
  // The number is built from the date: 2024-04-18 gives WX24041810001 for the first order of that
  // day.
  const QString number = addRepairOrder(repairNumberForDate({}, date), o);
  for (const Part& p : parts) {
    // Staged at the cost of the repair warehouse's stock row, 0 without one.
    const double cost = queryValue(u"select kc_cbj from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s,
                                   {{u"g"_s, p.goods}})
                            .toDouble();
    // The rate lowers or raises the amount but not the cost. P1 at price 30, rate 1 and quantity 1
    // is staged with amount 30 and cost 20. The row carries the current operator's name.
    execSql(
        u"insert into jxc_tempspxf (g_sn, ts_dj, ts_dzl, ts_sl, ts_zje, ts_cbj, ts_zcb, a_name) values (:g, :dj, "
        ":dzl, :sl, :amount, :cost, :costs, :op)"_s,
        {{u"g"_s, p.goods},
         {u"dj"_s, p.price},
         {u"dzl"_s, p.rate},
         {u"sl"_s, p.quantity},
         {u"amount"_s, p.price * p.rate * p.quantity},
         {u"cost"_s, cost},
         {u"costs"_s, cost * p.quantity},
         {u"op"_s, curOperatorName}});
  }

  if (!parts.isEmpty()) addStagedRepairParts(number);
  const qint64 id = queryValue(u"select id from jxc_wxd where gl_djh = :n"_s, {{u"n"_s, number}}).toLongLong();
  // Zero is a real amount, meaning nothing was paid; only a negative one asks for the total. With
  // fee 100 and parts of 30, -1 becomes 130.
  o.received = received >= 0
                   ? received
                   : fee + queryValue(u"select wx_pjfy from jxc_wxd where id = :id"_s, {{u"id"_s, id}}).toDouble();
  modifyRepairOrder(id, o);
  return number;
}

// Needs the order in the open list. The assertion leaves only this function when the order is
// missing, so the calling test carries on.
void RepairShopTest::handOver(TF_Wxgl& form, const QString& number) {
  const int row = FormDriver::rowOf(*form.cxGrid1, u"gl_djh"_s, number);
  ASSERT_GE(row, 0) << number.toStdString();
  drive.clickRow(*form.cxGrid1, row);
  // Registered before the button is clicked, since the click opens the dialog.
  drive.next<TF_Wxgl_Set>([&](TF_Wxgl_Set& dialog) {
    EXPECT_FALSE(dialog.comZt->isEnabled());
    EXPECT_EQ(dialog.lblDjh->text(), number);
    dialog.comQz->setCurrentIndex(dialog.comQz->findText(u"已完成"_s));
    drive.press(dialog, Qt::Key_F5);
  });
  form.btnQj->click();
}

QString RepairShopTest::books() {
  // Tests split the text at " | " and pick sections by position, from 0 for the orders to 12 for
  // the invoices, so a new section belongs at the end. Within a section rows are parted by a space
  // or " / ", which keeps the split unambiguous. The order's sale number is part of section 0 and
  // survives a withdrawal, so a comparison with the earlier state has to strip it.
  const QStringList rows{
      printedRows(u"%s:%d/%s/%s/%s/%s"_s,
                  u"select gl_djh, wx_status, wx_qz, wx_checker, wx_chkrq, wx_bcxx from jxc_wxd order by id"_s, {},
                  u" "_s),
      printedRows(u"%s@%s:%g/%g/%g/%g"_s,
                  u"select g_sn, ck_sn, kc_sl, kc_zsl, kc_xssl, kc_cbj from jxc_kcsp where g_sn <> '00000000' "
                  "order by ck_sn, g_sn, id"_s,
                  {}, u" "_s),
      printedRows(u"%s:%g/%g"_s, u"select g_sn, g_kc, ifnull(g_xspl, 0) from jxc_goods order by g_sn, id"_s, {},
                  u" "_s),
      printedRows(u"%s@%s:%g/%g"_s, u"select ck_sn, js_rq, js_sl, js_zje from jxc_kcjs order by ck_sn, js_rq, id"_s, {},
                  u" "_s),
      queryValue(u"select count(*) from jxc_lsxsd"_s),
      queryValue(u"select count(*) from jxc_lsxssp"_s),
      queryValue(u"select count(*) from jxc_goodslist"_s),
      printedRows(u"%s %s %g=%g %s"_s,
                  u"select gl_djh, xj_dlx, xj_je, xj_ljje, xj_kmmc from jxc_xjyh where ifnull(gl_djh, '') <> '' "
                  "order by id"_s,
                  {}, u" / "_s),
      printedRows(u"%s %s %g"_s, u"select gl_djh, fy_lx, fy_je from jxc_yyfy order by id"_s, {}, u" / "_s),
      printedRows(u"%s %s %g-%g=%g"_s, u"select gl_djh, k_djtxt, k_yfje, k_sfje, k_ljje from jxc_ysyfk order by id"_s,
                  {}, u" / "_s),
      printedRows(u"%g"_s, u"select kh_lwje from jxc_khxx where kh_sn = '100002'"_s),
      queryValue(u"select count(*) from jxc_ysyfk_dj"_s),
      printedRows(u"%s %s %g=%g"_s, u"select gl_djh, fp_djtxt, fp_yfje, fp_ljje from jxc_fpdjb order by id"_s, {},
                  u" / "_s)};
  return rows.join(u" | "_s);
}
