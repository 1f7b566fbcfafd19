// The header edit of pending purchase documents: supplier and warehouse changes keep the
// number, a date change renumbers header and lines together (and back), a future date needs
// the question, a failure midway leaves the document as it was, a return's warehouse must
// have held its goods, and an order renumbers over its own tables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/db/dberror.h"
#include "purchasing/cgdmodi.h"
#include "purchasing/modidate.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Each test starts from one pending receipt, CJ25030410001, dated 2025-03-04, with a line each of
// G and H and a contract pointing at it. A second supplier T and a second warehouse W2 exist only
// to be switched to. The numbers read as prefix, yymmdd and a five-digit serial starting at 10001,
// so the first receipt of 2 March is CJ25030210001.
class ModiDateTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    // These settings are globals that outlive the test, so whatever is set here has to be cleared
    // again in TearDown.
    csKddy = u"True"_s;
    csKp = u"True"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2.5);
    // The receipt's handler. The dialog lists him because u_cg is 1, and one test clears that flag
    // to make him drop out of the list.
    execSql(u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_jy) values ('100002', '采购员乙', 1, 0, 0)"_s);
    execSql(u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_forbid) values ('100002', 'T', 0)"_s);
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name) values ('100002', 'W2')"_s);
    // The contract stores both the receipt's number and its supplier, so a header edit has to
    // carry either change over to this row as well.
    execSql(u"insert into jxc_htgl (ht_sn, ghs_sn, gl_djh) values ('100001', '100001', 'CJ25030410001')"_s);
    // The freight of 8 makes the dialog open with its freight box ticked, and the invoice fields
    // are filled so that a save can be seen to keep or replace them.
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, u_sn, j_jhrq, j_status, j_yf, j_bzf, j_yffs, j_fpno, j_fpje, "
        "ht_sn, a_name) values ('CJ25030410001', '100001', '100001', '100002', '2025-03-04', 0, 8, 0, '我方付运费', "
        "'F1', 20, '100001', 'admin')"_s);
    // With two lines, a renumbering that moved just one of them would show up in the counts.
    for (const char* goods : {"G", "H"})
      execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, a_name) values ('CJ25030410001', :g, 1, 'admin')"_s,
              {{u"g"_s, QString::fromLatin1(goods)}});
  }
  // csKc is set by the return test alone, but it is cleared here so that a test that stops early
  // does not leave it to the next one.
  void TearDown() override {
    csKddy.clear();
    csKp.clear();
    csKc.clear();
    ReceiptShopTest::TearDown();
  }

  // findText gives -1 for a text that is not listed, which leaves the combo with no choice instead
  // of the former one.
  static void choose(QComboBox* combo, const QString& text) { combo->setCurrentIndex(combo->findText(text)); }
  static QString receiptHeader() {
    return tableText(u"select j_sn, j_jhrq, ghs_sn, ck_sn, u_sn from jxc_jhd order by id"_s, {}, u" "_s, u"|"_s);
  }
  // Gives the distinct document numbers of a line table in the order of their first row. A single
  // number in the result means the lines moved together or not at all; a half-moved document would
  // give two.
  static QString lineNumbers(const QString& table, const QString& column) {
    return tableText(u"select %1 from %2 group by %1 order by min(id)"_s.arg(column, table));
  }
  // Edits the receipt through the entry point the pending tab calls.
  QString editReceipt(std::function<void(TF_ModiDateJh&)> edit) {
    // The dialog runs inside the call below, so its script has to be registered first. The call
    // returns the number the document was saved under, or an empty string when nothing was saved.
    runner.expect<TF_ModiDateJh>(std::move(edit));
    const QString saved = editPendingPurchaseHeader(u"cgjh"_s, u"CJ25030410001"_s);
    runner.verifyDone();
    return saved;
  }
};

TEST_F(ModiDateTest, SupplierWarehouseAndInvoiceChangesKeepTheNumber) {
  const QString saved = editReceipt([](TF_ModiDateJh& d) {
    EXPECT_EQ(d.gldjh->text(), u"CJ25030410001"_s);
    EXPECT_EQ(d.comUser->currentText(), u"采购员乙"_s);
    EXPECT_TRUE(d.chkYf->isChecked());
    choose(d.comParty, u"T"_s);
    choose(d.comCk2, u"W2"_s);
    d.tfpno->setText(u"F2"_s);
    // The receipt opened with a freight of 8. Taking it to 0 must also blank the stored payer
    // text.
    d.tyf->setValue(0);
    d.okButton()->click();
  });
  EXPECT_EQ(saved, u"CJ25030410001"_s);
  EXPECT_EQ(receiptHeader(), u"CJ25030410001 2025-03-04 100002 100002 100002"_s);
  // No freight left: nobody pays it.
  EXPECT_EQ(tableText(u"select j_fpno, j_fpje, j_yffs from jxc_jhd order by id"_s, {}, u"/"_s), u"F2/20/"_s);
  // The contract takes the new supplier even though the number it refers to has not changed.
  EXPECT_EQ(value(u"select gl_djh || ' ' || ghs_sn from jxc_htgl"_s), u"CJ25030410001 100002"_s);
}

TEST_F(ModiDateTest, ADateChangeRenumbersHeaderLinesAndContractAndTheFormerDateRestoresTheNumber) {
  // Another operator's unsaved lines hold the first number of the new date.
  execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, a_name) values ('CJ25030210001', 'G', 1, 'clerk')"_s);
  const QString saved = editReceipt([](TF_ModiDateJh& d) {
    d.dateCg->setDate(QDate(2025, 3, 2));
    // The clerk's line has no header yet, but its number still counts as taken: 10001 is held, so
    // 10002 is offered.
    EXPECT_EQ(d.gldjh->text(), u"CJ25030210002"_s);
    d.dateCg->setDate(QDate(2025, 3, 4));
    // The document's own former number is in use by itself, so returning to its date must give
    // that number back and not draw 10002.
    EXPECT_EQ(d.gldjh->text(), u"CJ25030410001"_s);
    d.dateCg->setDate(QDate(2025, 3, 2));
    // The clerk takes the shown number meanwhile: the save draws the next free one.
    execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, a_name) values ('CJ25030210002', 'G', 1, 'clerk')"_s);
    d.okButton()->click();
  });
  // 10001 and 10002 are both held by the clerk's lines by now, which leaves 10003 even though the
  // dialog last showed 10002.
  EXPECT_EQ(saved, u"CJ25030210003"_s);
  EXPECT_EQ(receiptHeader(), u"CJ25030210003 2025-03-02 100001 100001 100002"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_jhsp where j_sn = 'CJ25030210003'"_s), u"2"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_jhsp where j_sn = 'CJ25030410001'"_s), u"0"_s);
  // The underscore in the pattern matches one character, so this covers 10001 and 10002: the
  // clerk's two lines keep their numbers.
  EXPECT_EQ(value(u"select count(*) from jxc_jhsp where a_name = 'clerk' and j_sn like 'CJ2503021000_'"_s), u"2"_s);
  EXPECT_EQ(value(u"select gl_djh from jxc_htgl"_s), u"CJ25030210003"_s);
}

TEST_F(ModiDateTest, AFutureDateIsTakenOnlyAfterTheQuestion) {
  const QString saved = editReceipt([this](TF_ModiDateJh& d) {
    // Setting the date raises the question at once, so the answer has to be queued before setDate.
    prompts.answer(u"大于计算机的当前日期：2025-03-04"_s, false);
    d.dateCg->setDate(QDate(2025, 3, 9));
    // Answering no puts back both the date and the number that belongs to it.
    EXPECT_EQ(d.dateCg->date(), QDate(2025, 3, 4));
    EXPECT_EQ(d.gldjh->text(), u"CJ25030410001"_s);
    emit d.dateCg->editingFinished();  // the field is left: the next future date is asked about again
    prompts.answer(u"您选择的日期：2025-03-10"_s, true);
    d.dateCg->setDate(QDate(2025, 3, 10));
    EXPECT_EQ(d.gldjh->text(), u"CJ25031010001"_s);
    d.okButton()->click();
  });
  prompts.verifyDone();
  EXPECT_EQ(saved, u"CJ25031010001"_s);
  EXPECT_EQ(lineNumbers(u"jxc_jhsp"_s, u"j_sn"_s), u"CJ25031010001"_s);
}

TEST_F(ModiDateTest, AHandlerNoLongerAmongThePurchasingStaffIsAskedForAndNothingIsWritten) {
  execSql(u"update jxc_user set u_cg = 0 where u_sn = '100002'"_s);
  const QString saved = editReceipt([this](TF_ModiDateJh& d) {
    // The stored handler is not in the list, so nothing is selected and the save has to ask for
    // one. The date is changed too, to show that the refusal also holds back the renumbering.
    EXPECT_EQ(d.comUser->currentIndex(), -1);
    d.dateCg->setDate(QDate(2025, 3, 2));
    prompts.expectMessage(u"请选择经办人！"_s);
    d.okButton()->click();
    prompts.verifyDone();
    EXPECT_TRUE(d.isVisible());
  });
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_EQ(receiptHeader(), u"CJ25030410001 2025-03-04 100001 100001 100002"_s);
}

TEST_F(ModiDateTest, AFailureWhileMovingTheLinesLeavesHeaderAndLinesAsTheyWere) {
  // Makes updates of the line table fail. The test calls the save directly, without the dialog, to
  // catch the database error itself.
  failWrites(u"lines_locked"_s, u"update"_s, u"jxc_jhsp"_s, u"lines locked"_s);
  const std::optional<docs::PendingHeader> former = docs::loadPendingHeader(purchasing::receiptHeaderKind(),
                                                                            u"CJ25030410001"_s);
  ASSERT_TRUE(former);
  docs::HeaderValues changed = former->values;
  changed.date = u"2025-03-02"_s;
  // The supplier changes along with the date, so a partial write would show in the header or in
  // the contract, whichever was written first.
  changed.partySn = u"100002"_s;
  EXPECT_THROW(docs::saveHeaderEdit(purchasing::receiptHeaderKind(), *former, u"CJ25030210001"_s, changed),
               qdb::DbError);
  EXPECT_EQ(receiptHeader(), u"CJ25030410001 2025-03-04 100001 100001 100002"_s);
  EXPECT_EQ(lineNumbers(u"jxc_jhsp"_s, u"j_sn"_s), u"CJ25030410001"_s);
  EXPECT_EQ(value(u"select gl_djh || ' ' || ghs_sn from jxc_htgl"_s), u"CJ25030410001 100001"_s);
}

TEST_F(ModiDateTest, AnAuditedDocumentIsNotEditedAndAnOperatorWithoutTheRightIsRefused) {
  // Audited at another workstation while the dialog is open: nothing moves.
  const QString saved = editReceipt([this](TF_ModiDateJh& d) {
    d.dateCg->setDate(QDate(2025, 3, 2));
    // The status changes after the dialog has loaded the document, so the save has to check it
    // again and not rely on what was read on opening.
    execSql(u"update jxc_jhd set j_status = 1"_s);
    prompts.expectMessage(u"该单据已审核或已删除，不能修改！"_s);
    d.okButton()->click();
  });
  prompts.verifyDone();
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_EQ(receiptHeader(), u"CJ25030410001 2025-03-04 100001 100001 100002"_s);
  EXPECT_EQ(lineNumbers(u"jxc_jhsp"_s, u"j_sn"_s), u"CJ25030410001"_s);
  // Audited before: the dialog does not open.
  prompts.expectMessage(u"该单据已审核或已删除，不能修改！"_s);
  // No dialog script is registered here: the refusal has to come before a dialog is created.
  EXPECT_TRUE(editPendingPurchaseHeader(u"cgjh"_s, u"CJ25030410001"_s).isEmpty());
  prompts.verifyDone();

  // Back to pending, so that the next refusal can come only from the operator's missing right.
  execSql(u"update jxc_jhd set j_status = 0"_s);
  execSql(u"insert into jxc_role (r_sn, r_name, qtcz) values ('100002', '录入员', '1111111011')"_s);
  loginAs(u"100003"_s, u"clerk"_s, u"100002"_s);
  prompts.expectMessage(u"您没有权限进行更改单据日期！"_s);
  EXPECT_TRUE(editPendingPurchaseHeader(u"cgjh"_s, u"CJ25030410001"_s).isEmpty());
  prompts.verifyDone();
  // Of the three calls in this test, the first alone got as far as a dialog.
  EXPECT_EQ(runner.dialogsRun().size(), 1);
}

TEST_F(ModiDateTest, AReturnsWarehouseMustHaveHeldEachOfItsGoods) {
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, u_sn, th_thrq, th_status, th_fpno, a_name) "
      "values ('CT25030410001', '100001', '100001', '100002', '2025-03-04', 0, '', 'admin')"_s);
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_sl, a_name) values ('CT25030410001', 'G', 1, 'admin'), "
      "('CT25030410001', 'H', 1, 'admin')"_s);
  // W2 has a stock row for G and none for H. A missing row is refused outright, whereas a row with
  // quantity 0, added further down, is treated as a shortage.
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('G', '100002', 5, 5)"_s);
  runner.expect<TF_ModiDateJh>([this](TF_ModiDateJh& d) {
    EXPECT_FALSE(d.tyf->isVisible());
    choose(d.comCk2, u"W2"_s);
    d.dateCg->setDate(QDate(2025, 3, 3));
    prompts.expectMessage(u"当前仓库中不存在商品：“H”，不能更换仓库！"_s);
    d.okButton()->click();
    prompts.verifyDone();
    EXPECT_TRUE(d.isVisible());
  });
  // The date was changed as well as the warehouse, and neither may be kept when the warehouse is
  // refused.
  EXPECT_TRUE(editPendingPurchaseHeader(u"cgth"_s, u"CT25030410001"_s).isEmpty());
  EXPECT_EQ(value(u"select gl_djh || ' ' || th_thrq || ' ' || ck_sn from jxc_thd"_s),
            u"CT25030410001 2025-03-04 100001"_s);

  // W2 holds H now, but none of it to send back: refused (and the dialog closes) while
  // negative stock is not allowed, asked about when it is.
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('H', '100002', 0, 0)"_s);
  // The same edit is run twice, so the differing results come from csKc alone.
  const auto moveToW2 = [](TF_ModiDateJh& d) {
    choose(d.comCk2, u"W2"_s);
    d.dateCg->setDate(QDate(2025, 3, 3));
    d.okButton()->click();
  };
  // The return sends back 1 of each: W2 has 5 of G but 0 of H, so H falls short.
  csKc = u"0"_s;
  prompts.expectMessage(u"该单据中至少一种商品库存不足，\r\n\r\n“H"_s);
  runner.expect<TF_ModiDateJh>(moveToW2);
  EXPECT_TRUE(editPendingPurchaseHeader(u"cgth"_s, u"CT25030410001"_s).isEmpty());
  prompts.verifyDone();
  EXPECT_EQ(value(u"select ck_sn from jxc_thd"_s), u"100001"_s);

  csKc = u"1"_s;
  prompts.answer(u"该单据中至少一种商品库存不足"_s, true);
  runner.expect<TF_ModiDateJh>(moveToW2);
  // After the yes, warehouse and date are saved together, and 3 March has no return yet, so the
  // number is the first of that day.
  EXPECT_EQ(editPendingPurchaseHeader(u"cgth"_s, u"CT25030410001"_s), u"CT25030310001"_s);
  prompts.verifyDone();
  EXPECT_EQ(value(u"select gl_djh || ' ' || th_thrq || ' ' || ck_sn from jxc_thd"_s),
            u"CT25030310001 2025-03-03 100002"_s);
  EXPECT_EQ(lineNumbers(u"jxc_thsp"_s, u"gl_djh"_s), u"CT25030310001"_s);
}

TEST_F(ModiDateTest, AReturnsDateChangeRenumbersWithItsLinesPastATakenNumberAndAnAuditedReturnIsRefused) {
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, u_sn, th_thrq, th_status, th_fpno, a_name) "
      "values ('CT25030410001', '100001', '100001', '100002', '2025-03-04', 0, '', 'admin')"_s);
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_sl, a_name) values ('CT25030410001', 'G', 1, 'admin'), "
      "('CT25030410001', 'H', 1, 'admin'), ('CT25030210001', 'G', 3, 'clerk')"_s);
  // The return's own warehouse holds 5 of each against the 1 of each being returned, so stock does
  // not stand in the way of the date change.
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('G', '100001', 5, 5), ('H', '100001', 5, 5)"_s);
  // Header rows come first, then the lines with their owner, so one string shows both what moved
  // and what had to stay.
  const auto returnRows = [] {
    return tableText(u"select gl_djh, th_thrq from jxc_thd order by id"_s, {}, u" "_s, u"|"_s) + u" / "_s +
           tableText(u"select gl_djh, a_name from jxc_thsp order by id"_s, {}, u" "_s, u"|"_s);
  };
  runner.expect<TF_ModiDateJh>([](TF_ModiDateJh& d) {
    d.dateCg->setDate(QDate(2025, 3, 2));
    EXPECT_EQ(d.gldjh->text(), u"CT25030210002"_s);  // the clerk's lines hold the first number
    d.okButton()->click();
  });
  EXPECT_EQ(editPendingPurchaseHeader(u"cgth"_s, u"CT25030410001"_s), u"CT25030210002"_s);
  // The lines are listed by id: the return's two carry the new number in their old places, and the
  // clerk's third line still holds 10001.
  EXPECT_EQ(returnRows(), u"CT25030210002 2025-03-02 / CT25030210002 admin|CT25030210002 admin|CT25030210001 clerk"_s);

  execSql(u"update jxc_thd set th_status = 1"_s);
  prompts.expectMessage(u"该单据已审核或已删除，不能修改！"_s);
  EXPECT_TRUE(editPendingPurchaseHeader(u"cgth"_s, u"CT25030210002"_s).isEmpty());
  prompts.verifyDone();
  EXPECT_EQ(returnRows(), u"CT25030210002 2025-03-02 / CT25030210002 admin|CT25030210002 admin|CT25030210001 clerk"_s);
}

TEST_F(ModiDateTest, AnOrderRenumbersOverItsOwnTables) {
  execSql(
      u"insert into jxc_cgd (gl_djh, ghs_sn, ck_sn, u_sn, j_jhrq, j_status, a_name) "
      "values ('CD25030410001', '100001', '100001', '100002', '2025-03-04', 0, 'admin')"_s);
  execSql(u"insert into jxc_cgsp (gl_djh, g_sn, jh_sl, a_name) values ('CD25030410001', 'G', 2, 'admin')"_s);
  // An unsaved line of another operator takes the order's first number of 1 March, as in the
  // receipt test but in the order's line table.
  execSql(u"insert into jxc_cgsp (gl_djh, g_sn, jh_sl, a_name) values ('CD25030110001', 'G', 2, 'clerk')"_s);
  runner.expect<TF_Cgd_Modi>([](TF_Cgd_Modi& d) {
    d.dateCg->setDate(QDate(2025, 3, 1));
    EXPECT_EQ(d.gldjh->text(), u"CD25030110002"_s);
    choose(d.comParty, u"T"_s);
    d.okButton()->click();
  });
  // Orders have their own entry point and dialog class, apart from the one shared by receipts and
  // returns.
  EXPECT_EQ(editPendingOrderHeader(u"CD25030410001"_s), u"CD25030110002"_s);
  EXPECT_EQ(value(u"select gl_djh || ' ' || j_jhrq || ' ' || ghs_sn from jxc_cgd"_s),
            u"CD25030110002 2025-03-01 100002"_s);
  // One line, not two: the order's line moved to 10002 and the clerk's was not drawn in with it.
  EXPECT_EQ(value(u"select count(*) from jxc_cgsp where gl_djh = 'CD25030110002'"_s), u"1"_s);
  // The receipt has the same date, supplier and handler as the order had, so this shows that the
  // edit did not reach into the receipt's table.
  EXPECT_EQ(receiptHeader(), u"CJ25030410001 2025-03-04 100001 100001 100002"_s);
}

}  // namespace
