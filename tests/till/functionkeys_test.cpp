// The till's function keys: the stored key codes, the legend and the key dialog.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/support/tabletext.h"
#include "tests/till/tillfixture.h"
#include "till/poskey.h"
#include "till/poskeys.h"

using namespace Qt::StringLiterals;

namespace {

TEST(PosKeyCodes, KeysMapToTheStoredCodesAndNames) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
    QString name;
  };
  // The plus and equals keys share code 187 and the name "=". The keypad's minus has a code of its
  // own, 109 against 189, though both are named "-". Up, A, the keypad's 5 and Return have a code
  // but no name, and Shift alone gives 0.
  const QList<Case> cases{
      {Qt::Key_Equal, Qt::NoModifier, 187, u"="_s},
      {Qt::Key_Plus, Qt::ShiftModifier, 187, u"="_s},
      {Qt::Key_Minus, Qt::NoModifier, 189, u"-"_s},
      {Qt::Key_Minus, Qt::KeypadModifier, 109, u"-"_s},
      {Qt::Key_Plus, Qt::KeypadModifier, 107, u"+"_s},
      {Qt::Key_Slash, Qt::KeypadModifier, 111, u"/"_s},
      {Qt::Key_F7, Qt::NoModifier, 118, u"F7"_s},
      {Qt::Key_Delete, Qt::NoModifier, 46, u"Delete"_s},
      {Qt::Key_PageDown, Qt::NoModifier, 34, u"Page Down"_s},
      {Qt::Key_Backslash, Qt::NoModifier, 220, u"\\"_s},
      {Qt::Key_Left, Qt::NoModifier, 37, u"←"_s},
      {Qt::Key_Up, Qt::NoModifier, 38, {}},
      {Qt::Key_A, Qt::NoModifier, 65, {}},
      {Qt::Key_5, Qt::KeypadModifier, 101, {}},
      {Qt::Key_Return, Qt::NoModifier, 13, {}},
      {Qt::Key_Shift, Qt::ShiftModifier, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(till::keyCodeOf(c.key, c.modifiers), c.code);
    EXPECT_EQ(posKeyName(c.code), c.name);
  }
}

class FunctionKeysTest : public TillTest {
 protected:
  // The whole key table becomes one text of name=code pairs, so a test can compare it before and
  // after in a single check.
  QString gnb() const { return tableText(u"select gn_name, gn_jz from jxc_gnb order by id"_s, {}, u"="_s, u" "_s); }
  static QLineEdit* box(TF_PosKey& dialog, const char* name) {
    return dialog.control<QLineEdit>(QString::fromLatin1(name));
  }
  void openKeyDialog(TF_PosMainForm& till, std::function<void(TF_PosKey&)> body) {
    // The handler has to be waiting before the menu item is chosen, because the dialog opens from
    // that key click.
    drive.next<TF_PosKey>(std::move(body));
    press(till, Qt::Key_M, Qt::ControlModifier);  // the menu "系统功能", then its item "快捷键设置(&N)"
    // The key N goes to the menu itself, so the menu must be open first; otherwise the helper
    // stops here.
    ASSERT_TRUE(till.PopupMenu1->isVisible());
    QTest::keyClick(till.PopupMenu1, Qt::Key_N);
  }
  void leave(TF_PosMainForm& till) {
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  }
};

TEST_F(FunctionKeysTest, LegendShowsTheDefaultKeys) {
  openTill([&](TF_PosMainForm& till) {
    QStringList shown;
    // The labels are read in the order of posFunctions(), so the expected list depends on that
    // order as well as on the keys.
    for (const till::PosFunction& f : till::posFunctions())
      shown << till.RzPanel_Bottom2->findChild<QLabel*>(QString::fromLatin1(f.legendLabel))->text();
    // The first entry names two keys because payment answers to both F5 and the equals sign.
    EXPECT_EQ(shown, (QStringList{u"F5  ="_s, u"F7"_s, u"F4"_s, u"Delete"_s, u"Page Down"_s, u"F2"_s, u"F6"_s, u"F8"_s,
                                  u"F9"_s, u"F10"_s, u"F11"_s, u"F12"_s}));
    // F1 hides the legend and, pressed again, brings it back.
    press(till, Qt::Key_F1);
    EXPECT_FALSE(till.RzPanel_Bottom->isVisible());
    press(till, Qt::Key_F1);
    EXPECT_TRUE(till.RzPanel_Bottom->isVisible());
    leave(till);
  });
}

TEST_F(FunctionKeysTest, KeyTakenElsewhereIsRefusedByNameAndNothingChanges) {
  const QString before = gnb();
  openTill([&](TF_PosMainForm& till) {
    openKeyDialog(till, [&](TF_PosKey& dialog) {
      // The boxes are locked until btnStart is clicked; no key can be assigned before that.
      EXPECT_FALSE(box(dialog, "txgsl")->isEnabled());
      dialog.btnStart->click();
      FormDriver::focusOn(*box(dialog, "txgsl"));
      prompts.expectMessage(u"该键已设置为 “修改折扣” 的快捷键，\r\n\r\n请选择其它键！"_s);
      FormDriver::press(dialog, Qt::Key_F7);
      // F5 and F1 are refused like F7: a key is looked up among the other functions, and help
      // holds F1 too.
      prompts.expectMessage(u"该键已设置为 “付款结账” 的快捷键，"_s);
      FormDriver::press(dialog, Qt::Key_F5);
      prompts.expectMessage(u"该键已设置为 “帮助” 的快捷键，"_s);
      FormDriver::press(dialog, Qt::Key_F1);
      FormDriver::press(dialog, Qt::Key_A);  // no name: nothing at all
      FormDriver::press(dialog, Qt::Key_7);
      prompts.verifyDone();
      EXPECT_EQ(box(dialog, "txgsl")->text(), u"F4"_s);
      EXPECT_TRUE(dialog.isVisible());
    });
    leave(till);
  });
  // The four are the three refusals and the exit question, so the keys without a name raised no
  // message of their own.
  EXPECT_EQ(prompts.shown().size(), 4);
  EXPECT_EQ(gnb(), before);
}

TEST_F(FunctionKeysTest, FreedKeyIsAssignedAtOnceAndTheTillUsesIt) {
  openTill([&](TF_PosMainForm& till) {
    openKeyDialog(till, [&](TF_PosKey& dialog) {
      dialog.btnStart->click();
      // The discount moves to F3 first, which frees F7. The other way round F7 would still be
      // taken and refused, as the test above shows.
      FormDriver::focusOn(*box(dialog, "txgzk"));
      FormDriver::press(dialog, Qt::Key_F3);
      FormDriver::focusOn(*box(dialog, "txgsl"));
      FormDriver::press(dialog, Qt::Key_F7);
      EXPECT_EQ(box(dialog, "txgsl")->text(), u"F7"_s);
      dialog.btnOK->click();
    });
    // The legend already shows the new key in the open till, without a restart.
    EXPECT_EQ(till.RzPanel_Bottom2->findChild<QLabel*>(u"xgsl"_s)->text(), u"F7"_s);
    scan(till, u"6901234567892"_s);
    press(till, Qt::Key_F7);  // now the quantity
    EXPECT_TRUE(till.RzPanel_Line->isVisible());
    EXPECT_EQ(till.lineEditMode, u"1"_s);
    // This Escape only closes the line editor. The till stays open and needs the second Escape in
    // leave().
    press(till, Qt::Key_Escape);
    EXPECT_FALSE(till.RzPanel_Line->isVisible());
    // The scanned line is still in the sale, so its question comes before the exit question that
    // leave() queues.
    prompts.answer(u"所选商品还未保存"_s, false);
    leave(till);
  });
  // The table stores key codes: 118 is F7, now under the quantity, and 114 is F3, now under the
  // discount.
  EXPECT_EQ(value(u"select gn_jz from jxc_gnb where gn_name = '修改数量'"_s), u"118"_s);
  EXPECT_EQ(value(u"select gn_jz from jxc_gnb where gn_name = '修改折扣'"_s), u"114"_s);
}

TEST_F(FunctionKeysTest, PayAndSuspendKeysRestWithoutLines) {
  openTill([&](TF_PosMainForm& till) {
    // With an empty sale, both payment keys and the suspend key must do nothing: no dialog, no
    // document number and no message.
    press(till, Qt::Key_F5);
    press(till, Qt::Key_Equal);
    press(till, Qt::Key_F8);
    EXPECT_TRUE(till.tbh->text().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'|').toStdString();
    leave(till);
  });
}

}  // namespace
