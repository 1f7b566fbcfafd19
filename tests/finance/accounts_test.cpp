// The account list 现金银行期初建账 opened from the journal: accounts added with their opening
// rows, refused, renamed with their journal rows, deleted, and their opening amounts changed.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/posting/balances.h"
#include "finance/xjyh.h"
#include "finance/yhzh.h"
#include "finance/yhzhdialogs.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/financeshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Drives the account list through its real dialogs and checks the result in the grid and in two
// tables, jxc_yhzh for the accounts and jxc_xjyh for their journal rows. A test first writes what
// it needs with SQL, then opens the list from the journal and acts on the current row. The
// expected message, answer or dialog is always registered before the click or key that brings it
// up. The three accounts 现金, 工行帐号 and 建行帐号 are there from the start, so counts and new numbers
// build on them.
class AccountsTest : public FinanceTest {
 protected:
  // The account list opened from the journal; the body runs while it shows.
  void openAccounts(const std::function<void(TF_Yhzh&)>& body) {
    openJournal([&](TF_Xjyh& j) {
      runner.expect<TF_Yhzh>(body);
      j.btn_Qcjz->click();
    });
  }
  // Makes the named account the current row, which the modify, delete and opening amount actions
  // then work on. A name that is not listed ends only this helper; the calling test goes on.
  static void choose(TF_Yhzh& list, const QString& name) {
    const int row = FormDriver::rowOf(*list.grid(), u"yh_name"_s, name);
    ASSERT_GE(row, 0) << name.toStdString();
    FormDriver::clickRow(*list.grid(), row);
  }
  // Fills the add dialog and confirms it with F5. With an empty refusal the dialog must close;
  // otherwise that message must appear and the dialog must stay open. The date is fixed at
  // 2025-03-02 and the note at 备注, which the checks on the opening row rely on.
  void add(TF_Yhzh& list, const QString& type, const QString& name, double amount, const QString& refusal = {}) {
    runner.expect<TF_Yhzh_Add>([&](TF_Yhzh_Add& d) {
      d.tType->setText(type);
      d.tName->setText(name);
      d.tje->setValue(amount);
      d.tNote->setText(u"备注"_s);
      d.tdate->setDate(QDate(2025, 3, 2));
      if (!refusal.isEmpty()) prompts.expectMessage(refusal);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_EQ(d.isVisible(), !refusal.isEmpty()) << refusal.toStdString();
    });
    list.control<QPushButton>(u"btnAdd"_s)->click();
  }
  // Writes an audited receipt straight into the journal with a running balance of 0, then lets
  // rebalanceCash work out the balances of the account from that date. Without that call the
  // ledger checks would read 0 where they expect the sum so far.
  static void audited(const QString& docNo, const QString& account, const QString& date, double amount) {
    execSql(
        u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc) values "
        "(:d, :n, '现金银行收款', :a, 0, '1', :k)"_s,
        {{u"d"_s, date}, {u"n"_s, docNo}, {u"a"_s, amount}, {u"k"_s, account}});
    rebalanceCash(account, date);
  }
};

TEST_F(AccountsTest, AddWritesTheAccountAndItsOpeningRowAndRefusesMissingOrTakenNamesAndTypes) {
  openAccounts([&](TF_Yhzh& list) {
    EXPECT_EQ(list.windowTitle(), u"现金银行期初建账"_s);
    EXPECT_EQ(list.grid()->recordCount(), 3);
    add(list, u"招商银行"_s, u"招行"_s, 300);
    // The new account takes 100004, the number after the three existing accounts.
    EXPECT_EQ(tableText(u"select yh_sn, yh_type, yh_zje, yh_note from jxc_yhzh where yh_name = '招行'"_s, {}, u"|"_s),
              u"100004|招商银行|300|备注"_s);
    // The opening row has no document number, and its running balance equals its amount because it
    // is the account's first row.
    EXPECT_EQ(tableText(u"select xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_note, a_name from jxc_xjyh "
                        "where xj_kmmc = '招行' order by id"_s,
                        {}, u"|"_s),
              u"2025-03-02||期初金额|300|300|1|备注|admin"_s);
    EXPECT_EQ(list.grid()->query()->field(u"yh_name"_s).asText(), u"招行"_s) << "the new account is current";

    // Each pair is type, then name. Blanks alone count as missing, and blanks around a name are
    // ignored, so " 招行 " meets the stored 招行. One taken value is enough for a refusal: the third
    // pair has a new type, the fourth a new name.
    const QList<std::pair<QStringList, QString>> refusals{
        {{u"储蓄"_s, u"  "_s}, u"账户名称必须填写！"_s},
        {{u" "_s, u"农行"_s}, u"账户类型必须填写！"_s},
        {{u"农行"_s, u" 招行 "_s}, u"账户名称或账户类型不能重复！"_s},
        {{u"招商银行"_s, u"农行"_s}, u"账户名称或账户类型不能重复！"_s},
        // The built-in types end in a blank; the stored forms are compared.
        {{u"现金"_s, u"农行"_s}, u"账户名称或账户类型不能重复！"_s},
    };
    for (const auto& [input, refusal] : refusals) add(list, input[0], input[1], 0, refusal);
    // This account is accepted and serves the next two refusals. "A，B" with the full-width comma
    // counts as the same name as "A,B", and VISA as the same type as Visa.
    add(list, u"Visa"_s, u"A,B"_s, 0);
    add(list, u"visa卡"_s, u"A，B"_s, 0, u"账户名称或账户类型不能重复！"_s);
    add(list, u"VISA"_s, u"Card"_s, 0, u"账户名称或账户类型不能重复！"_s);
    // Three accounts at the start plus 招行 and "A,B"; the refused ones added no row.
    EXPECT_EQ(list.grid()->recordCount(), 5);
  });
}

TEST_F(AccountsTest, RenameCarriesTheAccountsOwnJournalRowsAndItsBalanceGoesOn) {
  execSql(
      u"insert into jxc_yhzh (yh_sn, yh_type, yh_name, yh_zje, yh_note) values ('100004', '招商', '招行', 100, "
      "'')"_s);
  execSql(
      u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc, xj_note) values "
      "('2025-03-01', '', '期初金额', 100, 100, '1', '招行', '')"_s);
  // The receipt brings 招行 to 120 on top of its opening 100. The one for 工行帐号 is there to show that
  // the rename leaves other accounts alone.
  audited(u"XJ25030210001"_s, u"招行"_s, u"2025-03-02"_s, 20);
  audited(u"XJ25030210002"_s, u"工行帐号"_s, u"2025-03-02"_s, 7);
  // A pending sale names the account too; documents keep the name they were written with.
  execSql(u"insert into jxc_lsxsd (gl_djh, ls_kmmc, ls_status) values ('XS25030310001', '招行', 0)"_s);
  openAccounts([&](TF_Yhzh& list) {
    choose(list, u"现金"_s);
    prompts.expectMessage(u"“现金”不能修改！"_s);
    list.modifyClick();

    choose(list, u"招行"_s);
    runner.expect<TF_Yhzh_Modi>([&](TF_Yhzh_Modi& d) {
      EXPECT_EQ(d.windowTitle(), u"修改银行账户"_s);
      EXPECT_EQ(d.tName->text(), u"招行"_s);
      EXPECT_FALSE(d.tje->isVisible()) << "an account with movements keeps its opening amount here";
      // 工行合计 belongs to another account, so the first F5 is refused and the dialog stays open for
      // the second try. Going back to 招商 is accepted: an account's own type does not count as a
      // duplicate.
      d.tType->setText(u"工行合计"_s);
      prompts.expectMessage(u"账户名称或账户类型不能重复！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      d.tType->setText(u"招商"_s);
      d.tName->setText(u"招商银行"_s);
      d.tNote->setText(u"基本户"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    FormDriver::doubleClickRow(*list.grid(), FormDriver::rowOf(*list.grid(), u"yh_name"_s, u"招行"_s));
    // The renamed account keeps its place as the fourth row, counted from 0.
    EXPECT_EQ(FormDriver::rowOf(*list.grid(), u"yh_name"_s, u"招商银行"_s), 3);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_kmmc = '招行'"_s), u"0"_s);
  // The amounts and running balances are unchanged under the new name: 100, then 100 + 20 = 120.
  EXPECT_EQ(ledger(u"招商银行"_s), (Rows{{u"期初金额"_s, u"100"_s, u"100"_s}, {u"现金银行收款"_s, u"20"_s, u"120"_s}}));
  // The opening row was written with an empty note and no operator; saving the dialog gives it the
  // account's new note and the current operator.
  EXPECT_EQ(
      value(u"select xj_note || '|' || a_name from jxc_xjyh where xj_kmmc = '招商银行' and xj_dlx = '期初金额'"_s),
      u"基本户|admin"_s);
  EXPECT_EQ(ledger(u"工行帐号"_s), (Rows{{u"期初金额"_s, u"0"_s, u"0"_s}, {u"现金银行收款"_s, u"7"_s, u"7"_s}}));
  EXPECT_EQ(value(u"select yh_zje from jxc_yhzh where yh_sn = '100004'"_s), u"100"_s);
  EXPECT_EQ(value(u"select ls_kmmc from jxc_lsxsd where gl_djh = 'XS25030310001'"_s), u"招行"_s);
}

// An older file may hold two accounts whose names differ in letter case only: the rename
// carries the rows of its own name alone.
TEST_F(AccountsTest, RenameLeavesTheRowsOfAnAccountNamedAlikeButForLetterCase) {
  execSql(
      u"insert into jxc_yhzh (yh_sn, yh_type, yh_name, yh_zje, yh_note) values ('100004', 'visa', 'Card', 0, ''), "
      "('100005', 'master', 'CARD', 0, '')"_s);
  audited(u"XJ25030210001"_s, u"Card"_s, u"2025-03-02"_s, 20);
  audited(u"XJ25030310001"_s, u"CARD"_s, u"2025-03-03"_s, 5);
  openAccounts([&](TF_Yhzh& list) {
    choose(list, u"Card"_s);
    runner.expect<TF_Yhzh_Modi>([](TF_Yhzh_Modi& d) {
      d.tName->setText(u"Visa"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.modifyClick();
  });
  EXPECT_EQ(ledger(u"Visa"_s), (Rows{{u"现金银行收款"_s, u"20"_s, u"20"_s}}));
  // CARD keeps its name and its own balance of 5; merged with the other account it would show 25.
  EXPECT_EQ(tableText(u"select xj_kmmc, xj_ljje from jxc_xjyh where gl_djh = 'XJ25030310001'"_s, {}, u" "_s),
            u"CARD 5"_s);
}

// Before the change 工行帐号 opens at 0 and stands at 20 and 25. Raising the opening amount to 1000
// adds the difference of 1000 to both, giving 1020 and 1025, while the receipts keep their own
// amounts.
TEST_F(AccountsTest, AnOpeningAmountChangedShiftsEveryLaterBalanceByTheDifference) {
  audited(u"XJ25030210001"_s, u"工行帐号"_s, u"2025-03-02"_s, 20);
  audited(u"XJ25030310001"_s, u"工行帐号"_s, u"2025-03-03"_s, 5);
  openAccounts([&](TF_Yhzh& list) {
    choose(list, u"工行帐号"_s);
    // Movements make the list ask first. Answered with no, it must open no dialog, so none is
    // expected here; the second click answers yes and goes on to the dialog.
    prompts.answer(u"该银行账户已有业务发生"_s, false);
    list.btnQcje->click();
    prompts.answer(u"该银行账户已有业务发生"_s, true);
    runner.expect<TF_Yhzh_Qcjz>([](TF_Yhzh_Qcjz& d) {
      EXPECT_EQ(d.lblName->text(), u"工行帐号"_s);
      EXPECT_EQ(d.tje->value(), 0);
      d.tje->setValue(1000);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.btnQcje->click();
    // The list shows the new amount at once and is still on the same account.
    EXPECT_DOUBLE_EQ(list.grid()->query()->field(u"yh_zje"_s).asNumber(), 1000);

    // Without movements the modify dialog sets it too, and asks nothing before the dialog.
    choose(list, u"建行帐号"_s);
    // Confirming the unchanged amount is accepted, and no question is registered because this
    // account has no movements.
    runner.expect<TF_Yhzh_Qcjz>([](TF_Yhzh_Qcjz& d) { d.btnOKClick(); });
    list.btnQcje->click();
    runner.expect<TF_Yhzh_Modi>([](TF_Yhzh_Modi& d) {
      EXPECT_TRUE(d.tje->isVisible());
      d.tje->setValue(40);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.control<QPushButton>(u"btnModi"_s)->click();
  });
  EXPECT_EQ(ledger(u"工行帐号"_s), (Rows{{u"期初金额"_s, u"1000"_s, u"1000"_s},
                                         {u"现金银行收款"_s, u"20"_s, u"1020"_s},
                                         {u"现金银行收款"_s, u"5"_s, u"1025"_s}}));
  // The modify dialog updates the existing opening row instead of adding a second one, and the
  // account's yh_zje follows it.
  EXPECT_EQ(ledger(u"建行帐号"_s), (Rows{{u"期初金额"_s, u"40"_s, u"40"_s}}));
  EXPECT_EQ(value(u"select yh_zje from jxc_yhzh where yh_name = '建行帐号'"_s), u"40"_s);
}

TEST_F(AccountsTest, OnlyAnAccountWithoutMovementsOtherThanCashIsDeletedWithItsOpeningRow) {
  // An unaudited payment, xj_chk '0', is the only movement of 工行帐号 besides its opening row.
  execSql(
      u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc) values "
      "('2025-03-02', 'XC25030210001', '现金银行付款', -3, 0, '0', '工行帐号')"_s);
  openAccounts([&](TF_Yhzh& list) {
    choose(list, u"现金"_s);
    prompts.expectMessage(u"“现金”不能删除！"_s);
    list.deleteClick();
    choose(list, u"工行帐号"_s);
    // A pending movement counts.
    prompts.expectMessage(u"该账户已发生过业务，不能删除！"_s);
    list.deleteClick();
    choose(list, u"建行帐号"_s);
    // Answering no must leave the account in the list; only the second attempt removes it.
    prompts.answer(u"您确定要删除该银行账户吗！"_s, false);
    list.deleteClick();
    EXPECT_EQ(list.grid()->recordCount(), 3);
    prompts.answer(u"您确定要删除该银行账户吗！"_s, true);
    list.deleteClick();
    EXPECT_EQ(list.grid()->recordCount(), 2);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_kmmc = '建行帐号'"_s), u"0"_s);
  // The opening row and the pending payment of 工行帐号 are among the three rows left, so the deletion
  // took no rows of the refused account.
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh"_s), u"3"_s);
}

}  // namespace
