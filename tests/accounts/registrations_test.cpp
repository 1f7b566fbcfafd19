// The registration lists and the ledgers as an operator drives them: amounts owed added,
// audited one by one and all at once, refused; a payment against one document audited in the
// payment list; a pending receipt deleted; audit on save; the ledgers' rows and balances.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accounts/docpaymentdialog.h"
#include "accounts/ledgerform.h"
#include "accounts/registrationdialog.h"
#include "accounts/registrationlist.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class RegistrationTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The day shows up in generated numbers: with 2024-03-20 the entry dialog offers
    // YS24032010001, so the numbers expected below depend on this date.
    qos::Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    // With this off, a saved entry stays pending (k_check 0) until it is audited; the
    // audit-on-save tests switch it on before they open a form.
    csShdj = u"False"_s;
    csXjyh = u"1"_s;
    csBarunique = u"1"_s;
    csZerocost = u"1"_s;
  }
  void TearDown() override {
    // The clock and these settings are process-wide, so they are put back before the base class
    // takes the rest down.
    qos::Clock::reset();
    csShdj.clear();
    csXjyh.clear();
    csBarunique.clear();
    csZerocost.clear();
    clearHandOverGlobals();
    FormTest::TearDown();
  }

  // Text that is not a number reads as 0, so an expected 0 does not by itself prove that a row
  // exists.
  static double number(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toDouble(); }

  // Types the name into the list's partner box and takes the partner the picker shows.
  static void pickPartner(qui::BaseForm& form, const QString& box, const QString& name) {
    // Looked up by object name, which lets the same helper serve both the registration lists and
    // the ledgers.
    auto* edit = form.control<QLineEdit>(box);
    edit->setFocus();
    // Typed as the keyboard's input method delivers it: the text with each key.
    for (QChar c : name) {
      // Key_unknown with the character as text, since a Chinese character has no key code to send.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(edit, &press);
    }
    QTest::keyClick(edit, Qt::Key_F5);
  }

  // Compares the whole caption, including the mnemonic such as (&A). A missing menu or caption
  // fails the test, but the fatal assertion leaves only this helper and the caller runs on.
  static void choosePeriod(qui::BaseForm& form, const QString& caption) {
    auto* menu = form.findChild<QMenu*>();
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a->trigger();
    FAIL() << caption.toStdString();
  }

  // Adds an amount owed of the picked partner through the entry dialog.
  void addOwed(TF_Registrations& list, double amount, const QDate& date) {
    // Queued before the click below, which opens the dialog. F5 saves, so the date and the amount
    // have to be set first.
    runner.expect<TF_Yskdj_Sele>([amount, date](TF_Yskdj_Sele& d) {
      d.dateCg->setDate(date);
      d.tgsj->setValue(amount);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.btn_Add->click();
  }

  // Keeps the query's own row order, so a comparison with a literal list checks the sorting as
  // well as the values.
  static QList<QStringList> rowsOf(const qdb::Query& q, const QStringList& columns) {
    QList<QStringList> out;
    for (int r = 0; r < q.recordCount(); ++r) {
      QStringList row;
      for (const QString& c : columns) row << q.value(r, c).toString();
      out << row;
    }
    return out;
  }
};

// Enters the later amount first (500 on 03-10, then 200 on 03-05), so a ledger that followed the
// order of entry would show 500, 700 instead of 200, 700.
TEST_F(RegistrationTest, AmountsOwedAuditedAllAtOnceRunTheLedgerInDateOrder) {
  runner.expect<TF_Yskdj>([this](TF_Yskdj& list) {
    // No partner is picked yet, so Add is refused before any dialog opens; that is why no dialog
    // handler is queued for this click.
    prompts.expectMessage(u"请选择客户！"_s);
    list.btn_Add->click();
    pickPartner(list, u"tKhName1"_s, u"普通"_s);
    EXPECT_EQ(list.tName->text(), u"普通客户"_s);

    runner.expect<TF_Yskdj_Sele>([this](TF_Yskdj_Sele& d) {
      EXPECT_EQ(d.windowTitle(), u"增加应收款"_s);
      EXPECT_EQ(d.gldjh->text(), u"YS24032010001"_s);
      // The amount is left untouched at 0, so F5 is refused. Leaving through btnExit saves
      // nothing, and the count further down is 2 and not 3.
      prompts.expectMessage(u"应收款不能为0！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible()) << "a refusal keeps the dialog open";
      d.btnExit->click();
    });
    list.btn_Add->click();
    addOwed(list, 500, QDate(2024, 3, 10));
    addOwed(list, 200, QDate(2024, 3, 5));
    // Both entries are stored but unaudited, which is what the audit of the whole list needs to
    // find.
    EXPECT_EQ(value(u"select count(*) from jxc_ysyfk_dj where k_djlx = 'YS' and k_check = 0"_s), u"2"_s);

    choosePeriod(list, u"所有时间(&A)"_s);
    EXPECT_EQ(list.cxGrid1View->recordCount(), 2);
    // The prompts are chained in the order they appear: first the confirmation, then the closing
    // count.
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true)
        .expectMessage(u"审核完成，共 2 个单据，\r\n\r\n审核成功 2 个单据。"_s);
    list.btn_Check->click();
    EXPECT_EQ(prompts.shown().last().text, u"审核完成，共 2 个单据，\r\n\r\n审核成功 2 个单据。"_s);
    EXPECT_EQ(list.cxGrid1View->sumText(u"k_yfje"_s).isEmpty(), false);
  });
  qui::runModal(*F_Yskdj());

  // Auditing is what moves the amounts into the customer's balance: 500 + 200 = 700.
  EXPECT_EQ(currentBalance(u"100001"_s, u"kh"_s), u"700"_s);
  runner.expect<TF_Yskgl>([this](TF_Yskgl& ledger) {
    choosePeriod(ledger, u"所有时间(&A)"_s);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Ysk, {u"k_rq"_s, u"k_yfje"_s, u"k_ljje"_s}),
              (QList<QStringList>{{u"2024-03-05"_s, u"200"_s, u"200"_s}, {u"2024-03-10"_s, u"500"_s, u"700"_s}}));
    // From 03-08 the customer opens with 200 and closes with 700.
    ledger.period.from->setDate(QDate(2024, 3, 8));
    ledger.btnSearch->click();
    // The entry of 03-05 now lies before the period and is folded into an opening row of 200; the
    // entry of 03-10 carries it to 700. The opening row has dsort 1 and the movement dsort 2,
    // which keeps the opening on top.
    EXPECT_EQ(
        rowsOf(F_DataModule->Q_Ysk, {u"k_djtxt"_s, u"k_qcje"_s, u"k_ljje"_s, u"dsort"_s}),
        (QList<QStringList>{{u"期初应收"_s, u"200"_s, u"200"_s, u"1"_s}, {u"增加应收款"_s, u"0"_s, u"700"_s, u"2"_s}}));
    // The summary condenses the same period into one line per customer: opening 200 + due 500 -
    // paid 0 = 700.
    ledger.rHzb->setChecked(true);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Yskhz, {u"k_ghskh"_s, u"qcje"_s, u"yfje"_s, u"sfje"_s, u"wfje"_s}),
              (QList<QStringList>{{u"100001"_s, u"200"_s, u"500"_s, u"0"_s, u"700"_s}}));
  });
  qui::runModal(*F_Yskgl());
}

// Follows the balance through both directions: 300 - 50 = 250 once both entries are audited, then
// 250 - 300 = -50 after the first is taken back.
TEST_F(RegistrationTest, UnauditTakesTheLedgerRowBackAndRebalances) {
  runner.expect<TF_Yskdj>([this](TF_Yskdj& list) {
    pickPartner(list, u"tKhName1"_s, u"普通"_s);
    addOwed(list, 300, QDate(2024, 3, 1));
    addOwed(list, -50, QDate(2024, 3, 2));
    // The audit action works on the query's current row, so the 03-01 entry is made current before
    // the trigger.
    F_DataModule->Q_Yskdj.locate(u"k_rq"_s, u"2024-03-01"_s);
    prompts.answer(u"您确定要审核该应收款信息吗！"_s, true);
    list.itemAudit->trigger();
    list.cxGrid1View->selectRow(0);
    prompts.answer(u"您确定要审核该应收款信息吗！"_s, true);
    list.itemAudit->trigger();
    EXPECT_EQ(currentBalance(u"100001"_s, u"kh"_s), u"250"_s) << "a negative amount lowers the balance";

    list.cxGrid1View->selectRow(1);  // 03-01, listed below the newer entry
    // An audited entry refuses deletion, so its audit has to be cancelled first.
    prompts.expectMessage(u"该单据已审核，不能删除！"_s);
    list.btn_Dele->click();
    // The same menu action serves both ways: on a pending row it asks to audit, on an audited row
    // it asks to cancel the audit.
    prompts.answer(u"您确定要取消审核该应收款信息吗！"_s, true);
    list.itemAudit->trigger();
  });
  qui::runModal(*F_Yskdj());
  EXPECT_EQ(currentBalance(u"100001"_s, u"kh"_s), u"-50"_s);
  // Cancelling removes the ledger row itself instead of booking an opposite one, so nothing
  // remains under this number.
  EXPECT_EQ(value(u"select count(*) from jxc_ysyfk where gl_djh = 'YS24030110001'"_s), u"0"_s);
  // Reads the newest log row by id, which must describe the cancellation and not the audits before
  // it.
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s),
            u"取消审核应收款，客户：普通客户，金额：300"_s);
}

// Two pending entries of 10 differ only in number and handler. The first loses its handler and
// must be refused, and that refusal must not stop the second.
TEST_F(RegistrationTest, AuditAllShowsEachRefusalAndGoesOn) {
  execSql(u"insert into jxc_user (u_sn, u_name, u_jy) values ('100002', '小王', 0)"_s);
  for (const auto& [number, handler] :
       QList<QPair<QString, QString>>{{u"YS24032010001"_s, u"100002"_s}, {u"YS24032010002"_s, u"100001"_s}})
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_type, k_djlx, k_djtxt, k_flag, "
        "k_check, u_sn, a_name, k_ghskh) values (:n, '2024-03-20', '应收款', 10, 0, 'kh', 'YS', '增加应收款', 1, "
        "0, :h, 'admin', '100001')"_s,
        {{u"n"_s, number}, {u"h"_s, handler}});
  runner.expect<TF_Yskdj>([this](TF_Yskdj& list) {
    ASSERT_EQ(list.cxGrid1View->recordCount(), 2);
    // Another workstation removes the first entry's handler after the list was read.
    execSql(u"delete from jxc_user where u_sn = '100002'"_s);
    // Three prompts in sequence: the confirmation, the refusal naming the first number, and a
    // total that counts both entries as handled but one as successful.
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true)
        .expectMessage(u"单据YS24032010001的经手人不存在，不能审核！"_s)
        .expectMessage(u"审核完成，共 2 个单据，\r\n\r\n审核成功 1 个单据。"_s);
    list.btn_Check->click();
  });
  qui::runModal(*F_Yskdj());
  // The refused entry keeps k_check 0 and the other has 1.
  EXPECT_EQ(tableText(u"select gl_djh, k_check from jxc_ysyfk_dj order by gl_djh"_s),
            u"YS24032010001:0,YS24032010002:1"_s);

  // Only the second entry's 10 reached the balance; 20 would mean the refused one was booked too.
  EXPECT_EQ(currentBalance(u"100001"_s, u"kh"_s), u"10"_s);
}

// Saving has to audit the entry just written and not whatever row the list has current, because
// here the list has none.
TEST_F(RegistrationTest, AuditOnSaveAuditsTheEntryTheListDoesNotShow) {
  csShdj = u"True"_s;
  runner.expect<TF_Yskdj>([this](TF_Yskdj& list) {
    pickPartner(list, u"tKhName1"_s, u"普通"_s);
    // A search key that matches nothing empties the list and keeps the new entry out of it after
    // saving.
    list.tKey->setText(u"不会匹配"_s);
    list.btnSearch->click();
    addOwed(list, 80, QDate(2024, 3, 20));
    EXPECT_EQ(list.cxGrid1View->recordCount(), 0);
  });
  qui::runModal(*F_Yskdj());
  EXPECT_EQ(value(u"select k_check from jxc_ysyfk_dj where gl_djh = 'YS24032010001'"_s), u"1"_s);
  EXPECT_EQ(currentBalance(u"100001"_s, u"kh"_s), u"80"_s);
}

// The entry dialogs show the partner's balance as money: none yet, then what is owed.
TEST_F(RegistrationTest, TheEntryDialogShowsThePartnersBalanceInTheMoneyFormat) {
  // With audit on save, the 104.8 entered in the first dialog is in the balance at once, so the
  // second dialog has something to show without a separate audit.
  csShdj = u"True"_s;
  runner.expect<TF_Yskdj>([this](TF_Yskdj& list) {
    pickPartner(list, u"tKhName1"_s, u"普通"_s);
    runner.expect<TF_Yskdj_Sele>([](TF_Yskdj_Sele& d) {
      EXPECT_EQ(d.control<QLabel>(u"lblBalance"_s)->text(), u"0.00"_s);
      d.tgsj->setValue(104.8);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.btn_Add->click();
  });
  qui::runModal(*F_Yskdj());
  // Opens a different list for the same customer; its dialog is left by btnExit, so it only reads
  // the balance and books no receipt.
  runner.expect<TF_Ysksk>([this](TF_Ysksk& list) {
    pickPartner(list, u"tKhName1"_s, u"普通"_s);
    runner.expect<TF_Ysksk_Sele>([](TF_Ysksk_Sele& d) {
      EXPECT_EQ(d.control<QLabel>(u"lblBalance"_s)->text(), u"104.80"_s);
      d.btnExit->click();
    });
    list.btn_Add->click();
  });
  qui::runModal(*F_Ysksk());
}

// A note keeps its dots, dashes, brackets and slashes as typed, and the number-or-note search
// finds it by any part of it; a note an earlier version stored shaped is found as well.
TEST_F(RegistrationTest, NotesKeepTheirPunctuationAndTheSearchFindsThemByAnyPart) {
  // The stored note uses full-width punctuation, ３．５ style marks around ordinary digits, while the
  // searches below type the half-width forms.
  execSql(
      u"insert into jxc_ysyfk_dj (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_yhje, k_qcje, "
      "k_ljje, k_flag, k_check, u_sn, a_name, k_note) values ('YS24031510001', '100001', 'kh', 'YS', '增加应收款', "
      "'2024-03-15', 10, 0, 0, 0, 0, 1, 0, '100001', 'admin', '旧单3．5（2）')"_s);
  runner.expect<TF_Yskdj>([this](TF_Yskdj& list) {
    pickPartner(list, u"tKhName1"_s, u"普通"_s);
    runner.expect<TF_Yskdj_Sele>([](TF_Yskdj_Sele& d) {
      d.tgsj->setValue(30);
      d.tnote->setText(u"批次3.5-A(1)/B+"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.btn_Add->click();
    choosePeriod(list, u"所有时间(&A)"_s);
    // Each key is paired with the numbers it must find. "3.5" occurs in both notes once the width
    // of the dot is disregarded; "3.5-A" and "(1)/B+" fit only the new note and "(2)" only the old
    // one.
    const QList<std::pair<QString, QStringList>> cases{{u"3.5-A"_s, {u"YS24032010001"_s}},
                                                       {u"(1)/B+"_s, {u"YS24032010001"_s}},
                                                       {u"3.5"_s, {u"YS24032010001"_s, u"YS24031510001"_s}},
                                                       {u"(2)"_s, {u"YS24031510001"_s}}};
    for (const auto& [key, numbers] : cases) {
      list.tKey->setText(key);
      list.btnSearch->click();
      // Both lists are sorted before comparing, so this test leaves the order of the rows open.
      QStringList found;
      for (const QStringList& row : rowsOf(F_DataModule->Q_Yskdj, {u"gl_djh"_s})) found << row.first();
      found.sort();
      QStringList expected = numbers;
      expected.sort();
      EXPECT_EQ(found, expected) << key.toStdString();
    }
  });
  qui::runModal(*F_Yskdj());
  // The column must hold the half-width characters exactly; finding the note by search alone would
  // not prove that.
  EXPECT_EQ(value(u"select k_note from jxc_ysyfk_dj where gl_djh = 'YS24032010001'"_s), u"批次3.5-A(1)/B+"_s);
}

// Follows a payment of 20 against a receipt of 50: pending it changes nothing, audited it lowers
// the balance, writes the cash book and counts against the receipt.
TEST_F(RegistrationTest, PaymentAgainstAReceiptWaitsInThePaymentListUntilAudited) {
  execSql(u"update jxc_ghsxx set ghs_name = '甲供货商' where ghs_sn = '100001'"_s);
  // The receipt and its ledger row are written by hand under the same number. The ledger lists the
  // second, while the last check of this test reads what is still owed from the first.
  execSql(
      u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, j_yhje, j_hkje, u_sn, a_name, j_status, "
      "j_kmmc) values ('CJ24030110001', '100001', '100001', '2024-03-01', 50, 0, 0, 0, '100001', 'admin', 1, '现金')"_s);
  execSql(
      u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_yhje, k_qcje, "
      "k_ljje, k_flag, u_sn, a_name) values ('CJ24030110001', '100001', 'ghs', 'CJ', '采购进货单', '2024-03-01', "
      "50, 0, 0, 0, 50, 1, '100001', 'admin')"_s);

  runner.expect<TF_Yfkgl>([this](TF_Yfkgl& ledger) {
    runner.expect<TF_Yfkgl_Fk>([](TF_Yfkgl_Fk& d) {
      d.tje->setValue(20);
      d.tnote->setText(u"第2批(3.5-A)"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    ledger.btn_Fukuan->click();
  });
  qui::runModal(*F_Yfkgl());
  EXPECT_EQ(currentBalance(u"100001"_s, u"ghs"_s), u"50"_s) << "pending until audited";
  // Only the end of the note is compared, because the stored text has something in front of the
  // typed part, separated by a space.
  EXPECT_TRUE(value(u"select k_note from jxc_ysyfk_dj where gl_djh = 'FK24032010001'"_s).endsWith(u" 第2批(3.5-A)"_s))
      << "the note as typed";

  runner.expect<TF_Yfkfk>([this](TF_Yfkfk& list) {
    ASSERT_EQ(list.cxGrid1View->recordCount(), 1);
    // The status text is empty while the payment is pending and is read again from the same row
    // after the audit, so the list has to refresh it in place.
    EXPECT_EQ(F_DataModule->Q_Yskdj.field(u"k_shzt"_s).asText(), QString());
    prompts.answer(u"您确定要审核该付款信息吗！"_s, true);
    list.itemAudit->trigger();
    EXPECT_EQ(F_DataModule->Q_Yskdj.field(u"k_shzt"_s).asText(), u"已审核"_s);
  });
  qui::runModal(*F_Yfkfk());
  EXPECT_EQ(currentBalance(u"100001"_s, u"ghs"_s), u"30"_s);
  // Money paid out enters the cash book as a negative amount.
  EXPECT_DOUBLE_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = 'FK24032010001'"_s), -20);

  // The statement's closing balance is what the documents still owe.
  runner.expect<TF_Yfkgl>([this](TF_Yfkgl& ledger) {
    ledger.rHzb->setChecked(true);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Yskhz, {u"yfje"_s, u"sfje"_s, u"wfje"_s}),
              (QList<QStringList>{{u"50"_s, u"20"_s, u"30"_s}}));
    // The receipt must agree with the statement: 50 due less the 20 recorded across j_sfje and
    // j_hkje leaves 30.
    EXPECT_DOUBLE_EQ(number(u"select j_yfje - j_sfje - j_hkje from jxc_jhd"_s), 30);
  });
  qui::runModal(*F_Yfkgl());
}

// A pending receipt has already been counted on the document it settles, so deleting it must take
// that amount off again: -40 - (-40) = 0.
TEST_F(RegistrationTest, DeletingAPendingReceiptGivesTheSettledDocumentItsAmountBack) {
  // Says where the settled document lives: its number, table, key column and the column that holds
  // the settled amount.
  struct Case {
    QString settled, table, key, column;
  };
  const QList<Case> cases{{u"XT24030110001"_s, u"jxc_xsthd"_s, u"gl_djh"_s, u"th_hkje"_s},
                          {u"XS24030110001"_s, u"jxc_lsxsd"_s, u"gl_djh"_s, u"ls_hkje"_s}};
  for (const Case& c : cases) {
    execSql(u"insert into %1 (%2, kh_sn, %3) values (:n, '100001', -40)"_s.arg(c.table, c.key, c.column),
            {{u"n"_s, c.settled}});
    // Both rounds use the same receipt number, which works because the first round deletes its
    // row. The record count of 1 in the handler would catch a leftover.
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_sfje, k_yfje, k_type, k_djlx, k_djtxt, gl_djh2, "
        "k_check, u_sn, a_name, k_ghskh) values ('SK24032010001', '2024-03-20', '现金', -40, 0, 'kh', 'SK', "
        "'单据收款', :n, 0, '100001', 'admin', '100001')"_s,
        {{u"n"_s, c.settled}});
    runner.expect<TF_Ysksk>([this](TF_Ysksk& list) {
      ASSERT_EQ(list.cxGrid1View->recordCount(), 1);
      prompts.answer(u"您确定要删除该应收款信息吗！"_s, true);
      list.btn_Dele->click();
      EXPECT_EQ(list.cxGrid1View->recordCount(), 0);
    });
    qui::runModal(*F_Ysksk());
    EXPECT_EQ(value(u"select %1 from %2"_s.arg(c.column, c.table)), u"0"_s) << c.settled.toStdString();
  }
}

// Puts one set of rows through the filters in turn, in the detail view and then in the summary.
// The filters stay set between steps, so the order of the steps matters.
TEST_F(RegistrationTest, LedgerDetailAndSummaryFollowHandlerPartnerAndZeroFilters) {
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid, kt_sn, ck_sn) values ('100002', '乙客户', 'yk', "
      "0, '1000', '-1')"_s);
  execSql(u"insert into jxc_user (u_sn, u_name, u_jy) values ('100002', '小王', 0)"_s);
  // (partner, date, due, paid, handler): 100001 owes 100 before March, then 30 paid in March by
  // 小王; 100002 owes 40 before March and nothing moves in March.
  const QList<std::tuple<QString, QString, double, double, QString>> rows{
      {u"100001"_s, u"2024-02-10"_s, 100, 0, u"100001"_s},
      {u"100002"_s, u"2024-02-11"_s, 40, 0, u"100001"_s},
      {u"100001"_s, u"2024-03-31 15:20:00"_s, 0, 30, u"100002"_s}};
  int n = 0;
  for (const auto& [partner, date, due, paid, handler] : rows)
    execSql(
        u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, "
        "k_yhje, k_ljje, k_flag, u_sn, a_name) values (:n, :p, 'kh', 'XS', '商品销售单', :d, :due, :paid, 0, "
        "0, 0, 1, :h, 'admin')"_s,
        {{u"n"_s, u"XS2402%1"_s.arg(++n)},
         {u"p"_s, partner},
         {u"d"_s, date},
         {u"due"_s, due},
         {u"paid"_s, paid},
         {u"h"_s, handler}});
  // The rows above are inserted with k_ljje 0; this fills in the running balances. The start date
  // lies before the first row, so nothing is left out.
  rebalanceAccount(u"100001"_s, u"kh"_s, u"2000-01-01"_s);
  rebalanceAccount(u"100002"_s, u"kh"_s, u"2000-01-01"_s);
  // Moved to the last day of March before the ledger opens, so that the period it starts with
  // covers the payment of 03-31.
  qos::Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(18, 0)));

  runner.expect<TF_Yskgl>([this](TF_Yskgl& ledger) {
    const QStringList detail{u"k_ghskh"_s, u"k_djtxt"_s, u"k_ljje"_s};
    EXPECT_EQ(rowsOf(F_DataModule->Q_Ysk, detail), (QList<QStringList>{{u"100001"_s, u"期初应收"_s, u"100"_s},
                                                                       {u"100001"_s, u"商品销售单"_s, u"70"_s},
                                                                       {u"100002"_s, u"期初应收"_s, u"40"_s}}))
        << "the sale at 15:20 on the period's last day is inside it";
    // The row still shows 70, the customer's running balance (100 - 30), and not a balance worked
    // out from this handler's rows alone.
    ledger.comUser->setCurrentIndex(ledger.comUser->findText(u"小王"_s));
    ledger.btnSearch->click();
    EXPECT_EQ(rowsOf(F_DataModule->Q_Ysk, detail), (QList<QStringList>{{u"100001"_s, u"商品销售单"_s, u"70"_s}}))
        << "a handler's view has no opening rows";

    // Index 0 lifts the handler filter, which brings the opening balances back into the summary.
    ledger.comUser->setCurrentIndex(0);
    ledger.rHzb->setChecked(true);
    const QStringList summary{u"k_ghskh"_s, u"qcje"_s, u"sfje"_s, u"wfje"_s};
    // Customer 100002 owes 40 but has no movement in the period, so the summary omits it until
    // chkAll is checked.
    EXPECT_EQ(rowsOf(F_DataModule->Q_Yskhz, summary), (QList<QStringList>{{u"100001"_s, u"100"_s, u"30"_s, u"70"_s}}));
    ledger.chkAll->setChecked(true);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Yskhz, summary),
              (QList<QStringList>{{u"100001"_s, u"100"_s, u"30"_s, u"70"_s}, {u"100002"_s, u"40"_s, u"0"_s, u"40"_s}}));
    // The footer adds up the closing balances of the listed customers: 70 + 40 = 110.
    EXPECT_EQ(ledger.cxGrid2->sumText(u"wfje"_s), u"￥110.00"_s);

    // Picking a partner refreshes the summary by itself; no search click follows.
    pickPartner(ledger, u"tKhName1"_s, u"乙"_s);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Yskhz, summary), (QList<QStringList>{{u"100002"_s, u"40"_s, u"0"_s, u"40"_s}}));

    runner.expect<TF_Yskgl_Js>([this](TF_Yskgl_Js& d) {
      EXPECT_EQ(d.lblName->text(), u"乙客户"_s);
      EXPECT_EQ(d.lblDate->text(), u"2024-03-01"_s);
      prompts.answer(u"重新计算可能会修改期末应付金额"_s, true).expectMessage(u"重新计算完成！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    // Plants a wrong balance on all customers, so that a recalculated value (40) can be told from
    // one left alone (999).
    execSql(u"update jxc_khxx set kh_lwje = 999"_s);
    ledger.btn_Cxjs->click();
  });
  qui::runModal(*F_Yskgl());
  EXPECT_EQ(value(u"select kh_lwje from jxc_khxx where kh_sn = '100002'"_s), u"40"_s)
      << "the balance before the start date is carried and stored";
  EXPECT_EQ(value(u"select kh_lwje from jxc_khxx where kh_sn = '100001'"_s), u"999"_s) << "only the chosen customer";
}

// In binary floating point 0.3 - 0.1 - 0.2 leaves about -2.8e-17 and not 0. Both customers
// therefore stand at zero as far as money goes, one through rebalancing and the other with a
// residue still stored.
TEST_F(RegistrationTest, TheZeroFilterLeavesOutABalancePaidExactlyAndAnOlderFilesResidue) {
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid, kt_sn, ck_sn) values ('100002', '乙客户', 'yk', "
      "0, '1000', '-1')"_s);
  // 100001 owed 0.3 before March and paid 0.1 and 0.2 in March; 100002's only row is the residue
  // a file written before the rounding holds.
  const QList<std::tuple<QString, QString, double, double>> rows{
      {u"2024-02-10"_s, u"XS1"_s, 0.3, 0}, {u"2024-03-05"_s, u"SK1"_s, 0, 0.1}, {u"2024-03-06"_s, u"SK2"_s, 0, 0.2}};
  for (const auto& [date, no, due, paid] : rows)
    execSql(
        u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, "
        "k_yhje, k_ljje, k_flag, u_sn, a_name) values (:n, '100001', 'kh', 'XS', '商品销售单', :d, :due, :paid, 0, "
        "0, 0, 1, '100001', 'admin')"_s,
        {{u"n"_s, no}, {u"d"_s, date}, {u"due"_s, due}, {u"paid"_s, paid}});
  rebalanceAccount(u"100001"_s, u"kh"_s, u"2000-01-01"_s);
  // Inserted after the rebalancing and not rebalanced itself, so the stored 5.55e-17 stays:
  // 0.30000000000000004 due less 0.3 paid.
  execSql(
      u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
      "k_ljje, k_flag, u_sn, a_name) values ('XS2', '100002', 'kh', 'XS', '商品销售单', '2024-02-11', "
      "0.30000000000000004, 0.3, 0, 0, 5.55e-17, 1, '100001', 'admin')"_s);
  qos::Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(18, 0)));

  runner.expect<TF_Yskgl>([this](TF_Yskgl& ledger) {
    const QStringList detail{u"k_ghskh"_s, u"gl_djh"_s, u"k_ljje"_s};
    // Three rows for 100001, the opening 0.3 and two payments, plus one opening row for 100002.
    // That last row, index 3, holds the residue whose colour is checked next.
    EXPECT_EQ(rowsOf(F_DataModule->Q_Ysk, detail).size(), 4);
    EXPECT_FALSE(ledger.cxGrid1->cellColour(3, ledger.cxGrid1->columnOf(u"k_ljje"_s)).has_value())
        << "a balance shown as 0.00 is not red";
    ledger.chkZero->setChecked(true);
    // The first payment's row goes too, although its running balance is 0.2: movements are dropped
    // by what the customer ends with, not by the balance on the row.
    EXPECT_EQ(rowsOf(F_DataModule->Q_Ysk, detail), (QList<QStringList>{{u"100001"_s, QString(), u"0.3"_s}}))
        << "the opening row of what was owed when the period began, no row of a balance that ends at 0";
    ledger.rHzb->setChecked(true);
    ledger.chkAll->setChecked(true);
    // chkAll would bring in customers without movement, yet the zero filter still wins and both
    // are left out.
    EXPECT_EQ(rowsOf(F_DataModule->Q_Yskhz, {u"k_ghskh"_s}), QList<QStringList>{});
  });
  qui::runModal(*F_Yskgl());
  // Compared exactly, so a stored residue of even 1e-17 fails here.
  EXPECT_EQ(number(u"select kh_lwje from jxc_khxx where kh_sn = '100001'"_s), 0.0);
}

}  // namespace
