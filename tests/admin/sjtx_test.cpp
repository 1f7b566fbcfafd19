/*
 * Tests the reminder form and its add and modify dialogs against a database filled with SQL. Each
 * case inserts its rows, registers a handler for the form it is about to open and then runs that
 * form modally; a dialog opened from the form needs its handler registered before the click.
 * Results are read from the data module's shared queries, which the form refills on a search, and
 * from its labels and the tables. The clock is fixed because what is due depends on the day, and
 * globals that steer the form are set before it opens.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include "admin/sjtx.h"
#include "admin/sjtxgledit.h"
#include "core/datamodule.h"
#include "core/posting/registrations.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"

using namespace Qt::StringLiterals;

namespace {

// Wednesday 16 December 2026.
class RemindersTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Fixed after the base SetUp. The expectations below depend on the date, the day of the month
    // and the weekday, so another day changes which reminders are due.
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    // 绿茶 has 5 in stock against a minimum of 10 and raises a stock alert. 红茶, with 50 against 10,
    // does not.
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, g_jy, g_kc, g_zdkc) values ('10000001', '绿茶', 'LC', 0, 5, 10)"_s);
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, g_jy, g_kc, g_zdkc) values ('10000002', '红茶', 'HC', 0, 50, 10)"_s);
  }
  // The text in time depends on the kind: a date for 1 (once), the start-up text for 2 (daily),
  // weekdays for 3 (weekly) and a day of the month for 4 (monthly). Target -1 means everybody, any
  // other value one operator's number.
  static void addReminder(const QString& goods, int kind, const QString& time, const QString& note,
                          const QString& target = u"-1"_s) {
    execSql(
        u"insert into jxc_tx (g_sn, tx_dx, tx_fs, tx_sj, tx_note, tx_tjsj, a_name, tx_lb) "
        u"values (:g, :dx, :fs, :sj, :note, '2026-12-01', 'admin', 0)"_s,
        {{u"g"_s, goods}, {u"dx"_s, target}, {u"fs"_s, kind}, {u"sj"_s, time}, {u"note"_s, note}});
  }
  // Reads the shared query behind the goods reminders, so it shows the result of the form's last
  // search. Sorted, because the cases check which rows are listed and not their order.
  static QStringList listed() {
    QStringList notes;
    const qdb::Query& q = F_DataModule->Q_Sjtx3;
    for (int r = 0; r < q.recordCount(); ++r) notes << q.value(r, u"tx_note"_s).toString();
    notes.sort();
    return notes;
  }
};

TEST_F(RemindersTest, AReminderNeedsPickedGoodsAndAText) {
  runner.expect<TF_Sjtxgl_Add>([&](TF_Sjtxgl_Add& d) {
    // The text is filled in first, which leaves the missing goods as the only reason for a
    // refusal.
    setText(d, "tnote", u"补货"_s);
    prompts.expectMessage(u"提醒商品必须填写！"_s);
    d.btnOKClick();
    // A name typed but not picked is no goods either.
    QTest::keyClicks(d.control<QLineEdit>(u"tname"_s), u"LC"_s);
    prompts.expectMessage(u"提醒商品必须填写！"_s);
    d.btnOKClick();
    prompts.verifyDone();
    EXPECT_TRUE(d.isVisible());
    // LC is the g_jm of the first goods row. Picking resolves it and puts the name 绿茶 in place of
    // the typed code.
    d.pickGoods();
    EXPECT_EQ(d.control<QLineEdit>(u"tname"_s)->text(), u"绿茶"_s);
    // Blanks alone count as no text.
    setText(d, "tnote", u"  "_s);
    prompts.expectMessage(u"提醒内容必须填写！"_s);
    d.btnOKClick();
    prompts.verifyDone();
    // None of the three refusals may have stored a row.
    EXPECT_EQ(value(u"select count(*) from jxc_tx"_s), u"0"_s);
    setText(d, "tnote", u"补货"_s);
    // The list counts from 0 and the stored kind from 1, so index 2 is kept as the 3 seen in the
    // row below.
    d.control<QComboBox>(u"comTxfs"_s)->setCurrentIndex(2);  // weekly, no day ticked
    d.btnOKClick();
    EXPECT_FALSE(d.isVisible());
  });
  qui::runModal(*F_Sjtxgl_Add());
  // The two bars side by side are the empty time, and the last part is the fixed clock's day. In
  // standard SQL a null in one column would make the whole joined text null, so the time has to be
  // stored as an empty text.
  EXPECT_EQ(value(u"select g_sn || '|' || tx_dx || '|' || tx_fs || '|' || tx_sj || '|' || tx_tjsj from jxc_tx"_s),
            u"10000001|-1|3||2026-12-16"_s)
      << "no weekday ticked stores no time";
}

TEST_F(RemindersTest, TheListShowsWhatIsDueInThePeriod) {
  addReminder(u"10000001"_s, 1, u"2026-12-16"_s, u"once today"_s);
  addReminder(u"10000001"_s, 1, u"2026-12-20"_s, u"once later"_s);
  addReminder(u"10000001"_s, 2, u"程序启动时"_s, u"daily"_s);
  // 3 is Wednesday, the fixed day, so one matching day in the list is enough to make it due.
  addReminder(u"10000002"_s, 3, u"每周3,5"_s, u"weekly wednesday"_s);
  addReminder(u"10000002"_s, 3, QString(), u"weekly none"_s);
  addReminder(u"10000002"_s, 4, u"每月16日"_s, u"monthly 16th"_s);
  addReminder(u"10000002"_s, 4, u"每月05日"_s, u"monthly 5th"_s);
  addReminder(u"10000002"_s, 2, u"程序启动时"_s, u"aimed at admin"_s, u"100001"_s);
  addReminder(u"10000002"_s, 2, u"程序启动时"_s, u"aimed at nobody"_s, u"999999"_s);
  addReminder(u"99999999"_s, 2, u"程序启动时"_s, u"goods gone"_s);
  runner.expect<TF_Sjtx>([&](TF_Sjtx& f) {
    // Five of the ten are due. The others fall out because the date is still to come, no weekday
    // is set, the 5th is not in the period, the target is another operator, or the goods no longer
    // exist.
    EXPECT_EQ(listed(), (QStringList{u"aimed at admin"_s, u"daily"_s, u"monthly 16th"_s, u"once today"_s,
                                     u"weekly wednesday"_s}));
    EXPECT_EQ(f.control<QLabel>(u"sptx"_s)->text(), u"5 条"_s);
    EXPECT_EQ(f.control<QLabel>(u"kctx"_s)->text(), u"1 条"_s);  // 绿茶 below its minimum
    EXPECT_EQ(f.control<QTabWidget>(u"cxPage"_s)->currentIndex(), 0);
    f.control<QDateEdit>(u"tdate21"_s)->setDate(QDate(2000, 1, 1));
    f.control<QDateEdit>(u"tdate22"_s)->setDate(QDate(9999, 12, 31));
    f.btnSearch2Click();
    // The wide period brings in the later date, the 5th and even the reminder without a weekday.
    // The one for operator 999999 and the one whose goods are gone stay out, so 10 - 2 = 8.
    EXPECT_EQ(listed().size(), 8);
    // The text narrows the list by the note, while the wide period set above still applies.
    setText(f, "tname2", u"monthly"_s);
    f.btnSearch2Click();
    EXPECT_EQ(listed(), (QStringList{u"monthly 16th"_s, u"monthly 5th"_s}));
  });
  qui::runModal(*F_Sjtx());
  EXPECT_EQ(value(u"select t_sjtx from jxc_txdisp"_s), u"0"_s);
}

TEST_F(RemindersTest, ReceivablesFollowTheCustomerPickedHere) {
  for (const char* sn : {"100101", "100102"})
    execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid, ck_sn) values (:sn, :name, '', 0, '-1')"_s,
            {{u"sn"_s, QString::fromLatin1(sn)}, {u"name"_s, u"客户"_s + QString::fromLatin1(sn)}});
  execSql(u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('kh', '100101', '2026-12-01', 30)"_s);
  execSql(u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('kh', '100102', '2026-11-01', 80)"_s);
  // k_ljje is a running balance, so the row with the later date replaces the earlier one. Customer
  // 100102 owes 20, not 80 and not 80 + 20 = 100.
  execSql(u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('kh', '100102', '2026-12-02', 20)"_s);
  passCustomerSn = u"100101"_s;  // another form's customer must not be used
  runner.expect<TF_Sjtx>([&](TF_Sjtx& f) {
    f.control<QTabWidget>(u"cxPage"_s)->setCurrentIndex(2);
    // One row for each customer, although three rows were inserted.
    EXPECT_EQ(F_DataModule->Q_Sjtx1.recordCount(), 2);
    EXPECT_EQ(f.control<QLabel>(u"qktx"_s)->text(), u"2 条"_s);
    QTest::keyClicks(f.control<QLineEdit>(u"tKhName"_s), u"100102"_s);
    f.btnSearch1Click();  // typed, not picked: nobody
    EXPECT_EQ(F_DataModule->Q_Sjtx1.recordCount(), 0);
    // Picking runs the search by itself, with no click in between.
    f.pickCustomer();
    ASSERT_EQ(F_DataModule->Q_Sjtx1.recordCount(), 1);
    EXPECT_EQ(F_DataModule->Q_Sjtx1.value(0, u"k_ljje"_s).toDouble(), 20);
  });
  qui::runModal(*F_Sjtx());
}

TEST_F(RemindersTest, ACustomerWhoPaidHisBalanceExactlyOwesNothing) {
  for (const char* sn : {"100101", "100102", "100103"})
    execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid, ck_sn) values (:sn, :name, '', 0, '-1')"_s,
            {{u"sn"_s, QString::fromLatin1(sn)}, {u"name"_s, u"客户"_s + QString::fromLatin1(sn)}});
  // 100101 owed 0.3 and paid 0.1 and 0.2; 100103 still owes a cent.
  const auto registered = [](const QString& no, const QString& customer, const QString& date, double owed,
                             double paid) {
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, k_djlx, "
        "k_djtxt, k_note, k_check, u_sn, a_name, k_ghskh, gl_djh2) values (:no, :rq, '现金', :owed, :paid, 0, 0, 1, "
        "'kh', :djlx, '', '', 0, '100001', 'admin', :kh, '')"_s,
        {{u"no"_s, no},
         {u"rq"_s, date},
         {u"owed"_s, owed},
         {u"paid"_s, paid},
         {u"djlx"_s, no.left(2)},
         {u"kh"_s, customer}});
    ASSERT_TRUE(auditRegistration(no));
  };
  // These amounts have no exact binary form: 0.3 - 0.1 - 0.2 in doubles leaves about -2.8e-17
  // instead of 0. Without rounding, a customer who paid in full would keep a balance that is not
  // zero.
  registered(u"YS1"_s, u"100101"_s, u"2026-12-01"_s, 0.3, 0);
  registered(u"SK1"_s, u"100101"_s, u"2026-12-02"_s, 0, 0.1);
  registered(u"SK2"_s, u"100101"_s, u"2026-12-03"_s, 0, 0.2);
  // The smallest real debt. It must stay listed, so whatever hides the residue of 1.42e-14 may not
  // reach up to 0.01.
  registered(u"YS2"_s, u"100103"_s, u"2026-12-01"_s, 0.01, 0);
  // 100102's balance is the residue a file written before the rounding holds.
  execSql(u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('kh', '100102', '2026-12-02', 1.42e-14)"_s);
  EXPECT_EQ(value(u"select kh_lwje from jxc_khxx where kh_sn = '100101'"_s), u"0"_s);
  runner.expect<TF_Sjtx>([&](TF_Sjtx& f) {
    f.control<QTabWidget>(u"cxPage"_s)->setCurrentIndex(2);
    ASSERT_EQ(F_DataModule->Q_Sjtx1.recordCount(), 1);
    EXPECT_EQ(F_DataModule->Q_Sjtx1.value(0, u"kh_sn"_s).toString(), u"100103"_s);
    EXPECT_EQ(f.control<QLabel>(u"qktx"_s)->text(), u"1 条"_s);
  });
  qui::runModal(*F_Sjtx());
}

TEST_F(RemindersTest, ModifyingAndDeletingWorkOnTheCurrentRow) {
  addReminder(u"10000001"_s, 4, u"每月16日"_s, u"monthly"_s);
  runner.expect<TF_Sjtx>([&](TF_Sjtx& f) {
    runner.expect<TF_Sjtxgl_Modi>([&](TF_Sjtxgl_Modi& d) {
      // The dialog takes the day out of the stored 每月16日 and builds the text again on OK, so the
      // two digits of 05 come back as 每月05日.
      EXPECT_EQ(d.control<QComboBox>(u"comYue"_s)->currentText(), u"16"_s);
      EXPECT_EQ(d.control<QComboBox>(u"comAdmin"_s)->currentText(), u"全体人员"_s);
      d.control<QComboBox>(u"comYue"_s)->setCurrentText(u"05"_s);
      d.btnOKClick();
    });
    f.modifyClick();
    EXPECT_EQ(value(u"select tx_sj from jxc_tx"_s), u"每月05日"_s);
    prompts.answer(u"您确定要删除该提醒信息吗！"_s, true);
    // Moved to the 5th, the reminder is no longer due on 16 December. The longer period takes in
    // later months, so the row is listed again and can be the current one for the deletion.
    f.control<QDateEdit>(u"tdate22"_s)->setDate(QDate(2027, 12, 31));
    f.btnSearch2Click();
    f.deleteClick();
    EXPECT_EQ(value(u"select count(*) from jxc_tx"_s), u"0"_s);
    // The shared query is refilled after the deletion, so the form does not go on showing the row.
    EXPECT_EQ(F_DataModule->Q_Sjtx3.recordCount(), 0);
  });
  qui::runModal(*F_Sjtx());
}

TEST_F(RemindersTest, StockAlertsFollowTheWarehousesAnOperatorOwns) {
  execSql(u"update jxc_ckxx set ck_asn = '2,' where ck_sn = '100002'"_s);
  // In warehouse 100002 红茶 has 3 against its minimum of 10 and is short, although its total of 50
  // is not. 绿茶 is short in total but has no row in this warehouse, so it is not listed.
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('10000002', '100002', 3)"_s);
  csCgyh = u"1"_s;
  // csCgyh is a global and would outlive the case, leaving later ones bound to their own
  // warehouses.
  const auto unbind = qScopeGuard([] { csCgyh = u"0"_s; });
  loginAs(u"2"_s, u"clerk"_s, u"200001"_s);
  runner.expect<TF_Sjtx>([&](TF_Sjtx& f) {
    auto* warehouses = f.control<QComboBox>(u"comCk"_s);
    ASSERT_EQ(warehouses->count(), 1);  // no 所有仓库 item
    EXPECT_EQ(warehouses->currentData().value<TMyObject>().comboS, u"100002"_s);
    ASSERT_EQ(F_DataModule->Q_Sjtx2.recordCount(), 1);  // 红茶 is short in that warehouse only
    EXPECT_EQ(F_DataModule->Q_Sjtx2.value(0, u"g_sn"_s).toString(), u"10000002"_s);
    // Both quantities as quantities: the stock and the minimum it fell under.
    auto* grid = f.control<qui::DataGrid>(u"cxGrid3"_s);
    // Reads the first row as the grid displays it and finds the column by its field name, so the
    // check survives a change of column order. The query alone would not show the two decimals.
    const auto shown = [&](const char* column) {
      return grid->model()->index(0, grid->columnOf(QString::fromLatin1(column))).data().toString();
    };
    EXPECT_EQ(shown("kc"), u"3.00"_s);
    EXPECT_EQ(shown("g_zdkc"), u"10.00"_s);
  });
  qui::runModal(*F_Sjtx());
}

}  // namespace
