// Cash in and out at the till: the supervisor's authorisation from the till's menu, the
// movement written to jxc_crk under the cashier and the supervisor, and the till decimals.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/password.h"
#include "core/sysparams.h"
#include "tests/till/tillfixture.h"
#include "till/posxscrk.h"
#include "till/posxslogin.h"
#include "till/posxsxsws.h"

using namespace Qt::StringLiterals;

namespace {

// SetUp stores this operator beside the fixture's own, so authorise() can pick him from the list
// and the tests can tell the authoriser from the cashier.
const QString kSupervisor = u"周柜长"_s;

class CashMovementTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    // The table holds only the hash, while the tests type the plain 888. The insert follows
    // TillTest::SetUp() because it adds to the operators set up there.
    execSql(u"insert into jxc_admin (a_sn, a_name, a_pwd, r_sn) values ('100004', :n, :p, '100003')"_s,
            {{u"n"_s, kSupervisor}, {u"p"_s, hashPassword(u"888"_s)}});
  }

  // The body in the open till, which it leaves afterwards.
  void inTill(std::function<void(TF_PosMainForm&)> body) {
    // verifyDone() runs before the exit question is queued, so an expected message that did not
    // come is reported against the body and is not mixed up with leaving the till.
    openTill([&](TF_PosMainForm& till) {
      body(till);
      prompts.verifyDone();
      prompts.answer(u"是否要退出POS系统？"_s, true);
      press(till, Qt::Key_Escape);
    });
  }
  // The operator chosen in the list and the password typed, then Enter.
  static void authorise(TF_Posxs_Login& login, const QString& name, const QString& password) {
    // The password box gets the focus last because the typing and the Enter that follow are meant
    // for it.
    FormDriver::focusOn(*login.comAdmin);
    login.comAdmin->setCurrentIndex(login.comAdmin->findText(name));
    FormDriver::focusOn(*login.tpwd);
    FormDriver::type(login, password);
    FormDriver::press(login, Qt::Key_Return);
  }
  // Each movement's columns as the till reads them, joined by "|".
  static QStringList movements(
      const QString& columns = u"gl_djh, crk_flag, crk_je, a_name, a_name2, crk_rq, crk_note"_s) {
    // Ordering by id gives the rows in the order they were written, which the lists of expected
    // rows rely on.
    return rowsOf(u"select "_s + columns + u" from jxc_crk order by id"_s);
  }
};

TEST_F(CashMovementTest, CashInTakesTheSupervisorsPasswordAndRecordsHimWithTheMovement) {
  inTill([&](TF_PosMainForm& till) {
    // Both handlers are queued before menuItem() presses the item. The dialogs open and close
    // inside that call, so the checks after it see the state the whole sequence left behind.
    drive
        .next<TF_Posxs_Login>([&](TF_Posxs_Login& login) {
          EXPECT_EQ(login.windowTitle(), u"入款-柜长授权"_s);
          QStringList names;
          for (int i = 0; i < login.comAdmin->count(); ++i) names << login.comAdmin->itemText(i);
          EXPECT_EQ(names, (QStringList{u"admin"_s, kCashier, kSupervisor}));
          EXPECT_TRUE(login.tpwd->hasFocus());
          // Each refusal must leave the dialog open with the password emptied and focused, so the
          // next attempt can be typed straight away.
          for (const QString& wrong : {u"887"_s, u"123"_s}) {  // the cashier's own password is not his
            prompts.expectMessage(u"用户密码不正确，请重新输入！"_s);
            authorise(login, kSupervisor, wrong);
            EXPECT_TRUE(login.isVisible());
            EXPECT_TRUE(login.tpwd->text().isEmpty());
            EXPECT_TRUE(login.tpwd->hasFocus());
          }
          // Blanks around the password are accepted: " 888 " passes where 887 did not.
          authorise(login, kSupervisor, u" 888 "_s);
          EXPECT_FALSE(login.isVisible());
        })
        .next<TF_Posxs_Rk>([&](TF_Posxs_Rk& cashIn) {
          EXPECT_EQ(cashIn.windowTitle(), u"入款"_s);
          // authOperatorName carries the supervisor from the login dialog to the cash dialog. It
          // has to be filled here and empty again once the menu call returns, or one authorisation
          // would reach into the next movement.
          EXPECT_EQ(authOperatorName, kSupervisor);
          EXPECT_EQ(cashIn.a_name->text(), kCashier);
          // The number is RK, the day as 261216 and then 10001 for the first cash in.
          EXPECT_EQ(cashIn.gldjh->text(), u"RK26121610001"_s);
          EXPECT_TRUE(cashIn.tje->hasFocus());
          EXPECT_EQ(cashIn.tje->text(), u"￥0.00"_s);
          FormDriver::type(cashIn, u"100"_s);  // replaces the selected 0
          FormDriver::press(cashIn, Qt::Key_Return);
          EXPECT_FALSE(cashIn.isVisible());
        });
    menuItem(till, Qt::Key_V);
    EXPECT_TRUE(authOperatorName.isEmpty());
    EXPECT_TRUE(authRoleSn.isEmpty());
  });
  // The amount is stored as the bare number 100, the cashier stands before the supervisor, and the
  // empty last column is the note nobody entered.
  EXPECT_EQ(movements(),
            QStringList{u"RK26121610001|r|100|"_s + kCashier + u"|"_s + kSupervisor + u"|2026-12-16 10:00:00|"_s});
  // The log line is filed under the cashier, names the supervisor in its text and writes the
  // amount with two decimals, unlike the stored column.
  EXPECT_TRUE(logOf(kCashier).contains(u"POS入款RK26121610001，金额100.00，柜长"_s + kSupervisor + u"授权"_s))
      << logOf(kCashier).join(u'|').toStdString();
  // The typed password must not turn up in any log note.
  for (const QString& note : logOf(kCashier)) EXPECT_FALSE(note.contains(u"888"_s));
}

// Any operator of the list may authorise, the cashier himself too; cash in and cash out
// number apart, and the amount is kept as entered, sign and all.
TEST_F(CashMovementTest, EachDirectionNumbersApartWhoeverAuthorises) {
  struct Case {
    Qt::Key item;
    QString title;
    QString who;
    QString password;
    QString amount;
    QString row;
  };
  // The order matters because all three cases run in one till. The first cash out gets CK…10001
  // although a cash in came before it, and the second gets CK…10002. The row of each case ends
  // with the authoriser, not the cashier.
  const QList<Case> cases{
      {Qt::Key_V, u"入款-柜长授权"_s, kSupervisor, u"888"_s, u"50.5"_s, u"RK26121610001|r|50.5|"_s + kSupervisor},
      {Qt::Key_W, u"出款-柜长授权"_s, kCashier, u"123"_s, u"-20"_s, u"CK26121610001|c|-20|"_s + kCashier},
      {Qt::Key_W, u"出款-柜长授权"_s, kSupervisor, u"888"_s, u"0"_s, u"CK26121610002|c|0|"_s + kSupervisor},
  };
  inTill([&](TF_PosMainForm& till) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.row.toStdString());
      drive
          .next<TF_Posxs_Login>([&](TF_Posxs_Login& login) {
            EXPECT_EQ(login.windowTitle(), c.title);
            authorise(login, c.who, c.password);
          })
          .next<CashMovementForm>([&](CashMovementForm& form) {
            FormDriver::type(form, c.amount);
            // F5 confirms here, where the first test used Enter, so both ways of saving are
            // covered.
            FormDriver::press(form, Qt::Key_F5);
          });
      menuItem(till, c.item);
    }
  });
  QStringList expected;
  for (const Case& c : cases) expected << c.row;
  EXPECT_EQ(movements(u"gl_djh, crk_flag, crk_je, a_name2"_s), expected);
}

TEST_F(CashMovementTest, CancellingEitherDialogWritesNothing) {
  struct Case {
    const char* name;
    bool authorised;
  };
  // Each round opens a till of its own, once stopping at the first dialog and once at the second.
  for (const Case& c : {Case{"authorisation cancelled", false}, Case{"cash dialog cancelled", true}}) {
    SCOPED_TRACE(c.name);
    inTill([&](TF_PosMainForm& till) {
      drive.next<TF_Posxs_Login>([&](TF_Posxs_Login& login) {
        if (!c.authorised) {
          // The right password is typed but not confirmed, so it is Escape alone that stops the
          // movement.
          FormDriver::type(login, u"888"_s);
          FormDriver::press(login, Qt::Key_Escape);
        } else {
          authorise(login, kSupervisor, u"888"_s);
        }
      });
      // The cash dialog is queued only when the login goes through; after a cancelled login none
      // is expected.
      if (c.authorised)
        drive.next<TF_Posxs_Rk>([&](TF_Posxs_Rk& cashIn) {
          FormDriver::type(cashIn, u"100"_s);
          FormDriver::press(cashIn, Qt::Key_Escape);
        });
      menuItem(till, Qt::Key_V);
      // The authorisation is dropped on both ways out, also when it was granted and the cash
      // dialog then cancelled.
      EXPECT_TRUE(authOperatorName.isEmpty());
    });
    // The form instances and the login flag outlive the till's window, so they are reset for the
    // next round to start from the login again.
    qui::destroyFormInstances();
    loggedIn = false;
  }
  EXPECT_TRUE(movements().isEmpty());
  for (const QString& note : logOf(kCashier)) EXPECT_FALSE(note.contains(u"入款"_s)) << note.toStdString();
}

TEST_F(CashMovementTest, TillDecimalsTakeOneDigitAndAnEmptyEntryAsTwo) {
  struct Case {
    QVariant stored;
    QString shown;
    QString typed;
    QString message;
    QString kept;
  };
  // A missing value is shown as 2, and an entry left empty is saved as 2: in the third case
  // Backspace removes the 4, nothing is typed, and 2 is stored. A lone minus sign is refused and
  // the 4 stays.
  const QList<Case> cases{
      {3, u"3"_s, u"0"_s, u"保存成功！"_s, u"0"_s},
      {QVariant(), u"2"_s, u"9"_s, u"保存成功！"_s, u"9"_s},
      {4, u"4"_s, {}, u"保存成功！"_s, u"2"_s},
      {4, u"4"_s, u"-"_s, u"小数位数不能为负数！"_s, u"4"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.typed + u" over "_s + c.stored.toString()).toStdString());
    setParam(u"cs_posfkws"_s, c.stored);
    // The setting lives in the database and in csPosfkws. Both are set to the same start value,
    // since the end of the loop checks that both follow the dialog.
    csPosfkws = c.stored.toString();
    drive.form<TF_Posxs_Xsws>([&](TF_Posxs_Xsws& dialog) {
      EXPECT_EQ(dialog.tws->text(), c.shown);
      EXPECT_TRUE(dialog.tws->hasFocus());
      FormDriver::press(dialog, Qt::Key_Backspace);
      FormDriver::type(dialog, c.typed);
      prompts.expectMessage(c.message);
      FormDriver::press(dialog, Qt::Key_Return);
      // The dialog stays open only when the entry was refused, which is when the kept value equals
      // the stored one: 4 and 4 for the minus sign, but 0 against 3, 9 against nothing and 2
      // against 4 for the others.
      EXPECT_EQ(dialog.isVisible(), c.kept == c.stored.toString());
    });
    prompts.verifyDone();
    EXPECT_EQ(value(u"select cs_posfkws from jxc_xtcs"_s), c.kept);
    EXPECT_EQ(csPosfkws, c.kept);
  }
}

}  // namespace
