/*
 * Drives the settings dialog through its own controls and checks what it shows, refuses and
 * stores. A test usually opens the dialog with inForm, changes fields and clicks a button, then
 * reads jxc_xtcs, jxc_poscs or jxc_company to see what was written. Prompts are queued before the
 * click that raises them, because they are answered while the click is still running. What one
 * opening saves is still there at the next within a test, so the order of openings matters where a
 * test has several.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "admin/xtcs.h"
#include "admin/xtcsfields.h"
#include "core/sysparams.h"
#include "platform/ui/modal.h"
#include "shell/commands.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

namespace {

class SettingsTest : public FormTest {
 protected:
  // The action is queued first because runModal returns only when the dialog has closed; the
  // action runs while it is open. A form the action leaves open ends without saving.
  void inForm(std::function<void(TF_Xtcs&)> action) {
    runner.expect<TF_Xtcs>(std::move(action));
    qui::runModal(*F_Xtcs());
  }
  static QCheckBox* box(const TF_Xtcs& f, const char* name) { return f.control<QCheckBox>(QString::fromLatin1(name)); }
  // The column name is spliced into the statement, so pass literals only. There is no where
  // clause: the parameters are one row, which the reset test checks.
  static QString xtcs(const char* column) {
    return queryValue(QStringLiteral("select %1 from jxc_xtcs").arg(QLatin1String(column)));
  }
  static QString poscs(const char* column) {
    return queryValue(QStringLiteral("select %1 from jxc_poscs").arg(QLatin1String(column)));
  }
  // A form whose company and scale fields pass the first checks.
  static void fillValid(TF_Xtcs& f) {
    // The two prefixes, 24 and 25, have to differ or the save is refused. Tests that want a
    // refusal call this first and then spoil single fields.
    setText(f, "tname", QStringLiteral("测试商行"));
    setText(f, "tjc", QStringLiteral("测试"));
    setText(f, "tjzqz", QStringLiteral("24"));
    setText(f, "tjsqz", QStringLiteral("25"));
  }
  // A refusal is shown by two things together: the queued message was used up, and the form is
  // still open after the click.
  void expectRefused(TF_Xtcs& f, const QString& message) {
    prompts.expectMessage(message);
    click(f, "btnOK");
    EXPECT_TRUE(f.isVisible()) << message.toStdString();
    prompts.verifyDone();
  }
};

TEST_F(SettingsTest, OpensOnTheCompanyTabWithThePaymentGroupHidden) {
  inForm([&](TF_Xtcs& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(f.tabs()->count(), 3);
    EXPECT_EQ(f.tabs()->tabText(2), QStringLiteral("POS参数"));
    EXPECT_EQ(f.tabs()->currentIndex(), 0);
    EXPECT_TRUE(f.control<QGroupBox>(QStringLiteral("grpWxzf"))->isHidden());
    EXPECT_EQ(f.control<QLineEdit>(QStringLiteral("tkey"))->echoMode(), QLineEdit::Password);
    // Every bound control exists and shows the stored defaults.
    for (const SettingCheck& c : allSettingChecks()) EXPECT_NO_THROW(f.control<QCheckBox>(c.control));
    for (const SettingCombo& c : allSettingCombos()) EXPECT_NO_THROW(f.control<QComboBox>(c.control));
    EXPECT_EQ(f.control<QComboBox>(QStringLiteral("comXsjgts"))->currentText(), QStringLiteral("优惠商品"));
    EXPECT_EQ(f.control<QLineEdit>(QStringLiteral("tjzqz"))->text(), QStringLiteral("24"));
    // A stored zero discount is shown with two decimals.
    EXPECT_EQ(f.control<QLineEdit>(QStringLiteral("tzdzk"))->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(box(f, "chkKc")->isChecked());
  });
}

TEST_F(SettingsTest, OpensInsideTheScreenWithItsButtonsInViewAndItsPagesScrolling) {
  inForm([&](TF_Xtcs& f) {
    const QRect area = f.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(f.frameGeometry()));
    for (const char* name : {"btnDefault", "btnOK", "btnCancel"}) {
      auto* b = f.control<QPushButton>(QString::fromLatin1(name));
      // The button's corner is mapped to global coordinates because the available area is given in
      // those; its own geometry is relative to its parent.
      EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << name;
    }
    // On a screen lower than the system page that page scrolls, not the buttons.
    f.tabs()->setCurrentIndex(1);
    auto* page = qobject_cast<QScrollArea*>(f.tabs()->currentWidget());
    ASSERT_TRUE(page);
    // The button must lie outside the scroll area, or scrolling the page could carry it out of
    // view.
    EXPECT_FALSE(page->isAncestorOf(f.control<QPushButton>(QStringLiteral("btnOK"))));
    // On a tall screen the page fits and has nothing to scroll, so the range is checked only when
    // the content is higher than the viewport.
    if (page->widget()->sizeHint().height() > page->viewport()->height())
      EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
  });
}

TEST_F(SettingsTest, SaveChecksInOrderAndWritesNothingOnARefusal) {
  const QString company = queryValue(QStringLiteral("select c_name from jxc_company"));
  const struct {
    std::function<void(TF_Xtcs&)> change;
    const char* message;
  } cases[] = {
      {[](TF_Xtcs& f) {
         // Two faults at once: a blank name and 4 decimals. The company message is the one
         // expected, which proves that check comes first; the spaces show that the name is trimmed
         // before it is tested.
         setText(f, "tname", QStringLiteral("  "));
         setText(f, "tjews", QStringLiteral("4"));
       },
       "公司信息必须填写！"},
      {[](TF_Xtcs& f) { setText(f, "tjc", {}); }, "公司信息必须填写！"},
      {[](TF_Xtcs& f) {
         // Again two faults: 4 decimals, and 24 for both prefixes. The decimals message must win
         // over the prefix one.
         setText(f, "tdjws", QStringLiteral("4"));
         setText(f, "tjsqz", QStringLiteral("24"));
       },
       "POS金额小数位数、POS单价小数位数、\r\n\r\nPOS重量小数位数，不能超过3位"},
      {[](TF_Xtcs& f) { setText(f, "tzlws", QStringLiteral("9")); }, "不能超过3位"},
      {[](TF_Xtcs& f) { setText(f, "tjsqz", QStringLiteral("24")); }, "计重前缀和计数前缀不能相同！"},
      {[](TF_Xtcs& f) {
         // Two empty prefixes count as equal and are refused as well.
         setText(f, "tjzqz", {});
         setText(f, "tjsqz", {});
       },
       "计重前缀和计数前缀不能相同！"},
  };
  for (const auto& c : cases) {
    inForm([&](TF_Xtcs& f) {
      fillValid(f);
      // This tick is valid in itself and serves as a witness: cs_kp still being 0 after the loop
      // shows that no refused save wrote part of its values.
      box(f, "chkKp")->setChecked(true);
      c.change(f);
      expectRefused(f, QString::fromUtf8(c.message));
    });
  }
  EXPECT_EQ(xtcs("cs_kp"), QStringLiteral("0"));
  EXPECT_EQ(queryValue(QStringLiteral("select c_name from jxc_company")), company);
}

TEST_F(SettingsTest, StockInAndOutQuestionsOnlyWhenNewlyTicked) {
  const struct {
    const char* box;
    const char* column;
    const char* fragment;
  } flows[] = {{"chkSprk", "cs_sprk", "确认启用商品入库功能吗？"}, {"chkSpck", "cs_spck", "确认启用商品出库功能吗？"}};
  for (const auto& flow : flows) {
    inForm([&](TF_Xtcs& f) {
      fillValid(f);
      box(f, flow.box)->setChecked(true);
      // Answering no keeps the dialog open and takes the tick back, so the box has to be ticked
      // again before the second try. Answering yes saves and closes.
      prompts.answer(QString::fromUtf8(flow.fragment), false);
      click(f, "btnOK");
      EXPECT_TRUE(f.isVisible());
      EXPECT_FALSE(box(f, flow.box)->isChecked());
      prompts.verifyDone();
      box(f, flow.box)->setChecked(true);
      prompts.answer(QString::fromUtf8(flow.fragment), true);
      click(f, "btnOK");
      EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(xtcs(flow.column), QStringLiteral("1"));
  }
  // Ticked at activation: saved without a question.
  prompts.strict();
  // Both boxes now load ticked from the stored 1, so neither is newly ticked and no question is
  // queued.
  inForm([&](TF_Xtcs& f) {
    click(f, "btnOK");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(strToBool(csSprk));  // 确定 reloads the parameters
}

TEST_F(SettingsTest, WaitingLinesKeepTheSeparateFlowsOnAndBlockTheDefaults) {
  execSql(QStringLiteral("update jxc_xtcs set cs_sprk = 1, cs_spck = 1"));
  // Taking jh_rksl and jh_qxsl from jh_sl leaves 5 - 5 - 0 = 0 for CJ1 and 5 - 2 - 1 = 2 for CJ2,
  // and the expected message names CJ2. XS9 below leaves 3 - 0 - 0 = 3.
  execSql(QStringLiteral("insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_rksl, jh_qxsl) values ('CJ1', 'A1', 5, 5, 0)"));
  execSql(QStringLiteral("insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_rksl, jh_qxsl) values ('CJ2', 'A2', 5, 2, 1)"));
  execSql(
      QStringLiteral("insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_cksl, ls_qxsl) values ('XS9', 'B7', 3, 0, 0)"));
  const QString stockIn = QStringLiteral(
      "至少有一种商品没有完成入库，\r\n\r\n单据号：CJ2，商品编号：A2\r\n\r\n不能取消商品入库功能！");
  const QString stockOut = QStringLiteral(
      "至少有一种商品没有完成出库，\r\n\r\n单据号：XS9，商品编号：B7\r\n\r\n不能取消商品出库功能！");
  inForm([&](TF_Xtcs& f) {
    fillValid(f);
    box(f, "chkSprk")->setChecked(false);
    expectRefused(f, stockIn);
    // Ticked again so that stock-out is the only switch being turned off, and its message is the
    // one to appear.
    box(f, "chkSprk")->setChecked(true);
    box(f, "chkSpck")->setChecked(false);
    expectRefused(f, stockOut);
    // The defaults button is stopped by the same stock-in message, and no confirmation question is
    // queued ahead of it.
    prompts.expectMessage(stockIn);
    click(f, "btnDefault");
    prompts.verifyDone();
  });
  EXPECT_EQ(xtcs("cs_spck"), QStringLiteral("1"));
}

TEST_F(SettingsTest, StoredValuesFollowTheirSwitches) {
  inForm([&](TF_Xtcs& f) {
    fillValid(f);
    // The name is cut to 32 characters on saving: 40 go in and 32 are expected back.
    setText(f, "tname", QString(40, QChar(u'甲')));
    // The outer spaces go and the ASCII comma becomes a full-width one, so " a,b " is stored as
    // "a，b".
    setText(f, "tjc", QStringLiteral(" a,b "));
    setText(f, "tzdzk", QStringLiteral("0.85"));  // 启用商品折扣功能 unticked
    setText(f, "tTax", QStringLiteral("13.5"));
    box(f, "chkHs")->setChecked(true);
    setText(f, "tzjews", QStringLiteral("1"));  // 合计金额保留 unticked
    f.control<QComboBox>(QStringLiteral("comDysx"))->setCurrentIndex(2);
    f.control<QComboBox>(QStringLiteral("comKxjk"))->setCurrentIndex(3);
    setText(f, "tmchid", QStringLiteral(" m-1 "));
    setText(f, "tkey", QStringLiteral(" k3y "));
    click(f, "btnOK");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(queryValue(QStringLiteral("select c_name from jxc_company")), QString(32, QChar(u'甲')));
  EXPECT_EQ(queryValue(QStringLiteral("select c_jc from jxc_company")), QStringLiteral("a，b"));
  // The typed 0.85 is dropped because its switch is off, and so is the 1 typed for cs_jews; the
  // tax rate is kept because chkHs is ticked.
  EXPECT_EQ(xtcs("cs_zdzk"), QStringLiteral("0"));
  EXPECT_EQ(xtcs("cs_tax"), QStringLiteral("13.5"));
  EXPECT_EQ(xtcs("cs_jews"), QStringLiteral("0"));
  EXPECT_EQ(xtcs("cs_dysx"), QStringLiteral("2"));
  EXPECT_EQ(poscs("pos_kxjk"), QStringLiteral("3"));
  EXPECT_EQ(xtcs("cs_mchid"), QStringLiteral("m-1"));
  EXPECT_EQ(xtcs("cs_key"), QStringLiteral("k3y"));
  // Neither the typed key nor the typed tmchid value may turn up in the operation log.
  EXPECT_EQ(
      queryValue(QStringLiteral("select count(*) from jxc_log where log_note like '%k3y%' or log_note like '%m-1%'")),
      QStringLiteral("0"));

  // Ticked switches store their values, a negative discount as 0.
  const struct {
    const char* discount;
    const char* stored;
  } discounts[] = {{"0.85", "0.85"}, {"-0.5", "0"}};
  // The company fields are not filled here: they load from the first save and go back unchanged.
  // Unticking chkHs must bring cs_tax from 13.5 to 0.
  for (const auto& d : discounts) {
    inForm([&](TF_Xtcs& f) {
      box(f, "chkJhzk")->setChecked(true);
      setText(f, "tzdzk", QString::fromLatin1(d.discount));
      box(f, "chkZjews")->setChecked(true);
      setText(f, "tzjews", QStringLiteral("1"));
      box(f, "chkHs")->setChecked(false);
      click(f, "btnOK");
    });
    EXPECT_EQ(xtcs("cs_zdzk"), QLatin1String(d.stored));
    EXPECT_EQ(xtcs("cs_jews"), QStringLiteral("1"));
    EXPECT_EQ(xtcs("cs_tax"), QStringLiteral("0"));
  }
  // The log tells the new company name once: a save that keeps it says nothing of it.
  EXPECT_EQ(tableText(QStringLiteral("select log_note from jxc_log where log_note like '修改公司信息%' order by id"),
                      {}, QString(), QStringLiteral("|")),
            QStringLiteral("修改公司信息：公司全名：") + QString(32, QChar(u'甲')) +
                QStringLiteral("，公司简称：a，b，") + QStringLiteral("联系电话：") +
                queryValue(QStringLiteral("select c_tele from jxc_company")) + QStringLiteral("，联系地址：") +
                queryValue(QStringLiteral("select c_address from jxc_company")));
}

TEST_F(SettingsTest, WarehouseBindingBoxesAreCoupledButNotWhileLoading) {
  // A stored cs_cgyh other than "1" loads unticked; the loading leaves 操作员、…绑定 as stored.
  execSql(QStringLiteral("update jxc_xtcs set cs_cgyh = 2, cs_shtc = 1"));
  inForm([&](TF_Xtcs& f) {
    EXPECT_FALSE(box(f, "chkCgyh")->isChecked());
    // Ticked beside an unticked chkCgyh is a pair the coupling would not allow by clicking, so it
    // shows that loading does not set the coupling off.
    EXPECT_TRUE(box(f, "chkShtc")->isChecked());
    // chkCgyh loads unticked, and setting a box to the state it already has emits no toggle. It is
    // ticked first so that the unticking is a real change, which must clear chkShtc.
    box(f, "chkCgyh")->setChecked(true);
    box(f, "chkCgyh")->setChecked(false);
    EXPECT_FALSE(box(f, "chkShtc")->isChecked());
    // The coupling also works the other way: ticking chkShtc brings chkCgyh on with it.
    box(f, "chkShtc")->setChecked(true);
    EXPECT_TRUE(box(f, "chkCgyh")->isChecked());
  });
  EXPECT_EQ(xtcs("cs_cgyh"), QStringLiteral("2"));  // Esc saved nothing
}

TEST_F(SettingsTest, ResetRecreatesTheParametersAndKeepsVersionAndCompany) {
  // Values away from the defaults are stored first, so that a reset can be told from a save that
  // did nothing.
  execSql(QStringLiteral("update jxc_xtcs set cs_employdate = '2024-05-01', cs_xsws = 4, cs_kp = 1"));
  execSql(QStringLiteral("update jxc_poscs set pos_jzqz = '11', pos_dkqx = 0"));
  execSql(QStringLiteral("update jxc_company set c_name = '老店'"));
  inForm([&](TF_Xtcs& f) {
    // The first answer is no, and cs_xsws must still be 4 after it.
    prompts.answer(QStringLiteral("您的操作要恢复系统默认设置，确认吗？"), false);
    click(f, "btnDefault");
    EXPECT_EQ(xtcs("cs_xsws"), QStringLiteral("4"));
    prompts.answer(QStringLiteral("您的操作要恢复系统默认设置，确认吗？"), true);
    prompts.expectMessage(QStringLiteral("默认系统设置已恢复！"));
    click(f, "btnDefault");
    prompts.verifyDone();
    EXPECT_TRUE(f.isVisible());
    // After the reset the form stays open on its second page, with the fields reloaded from the
    // new parameters: tXsws goes from 4 to 2.
    EXPECT_EQ(f.tabs()->currentIndex(), 1);
    EXPECT_EQ(f.control<QLineEdit>(QStringLiteral("tXsws"))->text(), QStringLiteral("2"));
    EXPECT_FALSE(box(f, "chkKp")->isChecked());
    EXPECT_EQ(f.control<QLineEdit>(QStringLiteral("tjzqz"))->text(), QStringLiteral("24"));
  });
  EXPECT_EQ(xtcs("cs_employdate"), QStringLiteral("2024-05-01"));
  EXPECT_EQ(xtcs("cs_xsws"), QStringLiteral("2"));
  EXPECT_EQ(poscs("pos_jzqz"), QStringLiteral("24"));
  EXPECT_EQ(poscs("pos_dkqx"), QStringLiteral("1"));
  // The parameter row is replaced, not joined by a second one, which readers without a where
  // clause rely on.
  EXPECT_EQ(queryValue(QStringLiteral("select count(*) from jxc_xtcs")), QStringLiteral("1"));
  EXPECT_EQ(queryValue(QStringLiteral("select c_name from jxc_company")), QStringLiteral("老店"));
  // The global in memory follows the table, so the program does not go on with the old 4.
  EXPECT_EQ(csXsws, QStringLiteral("2"));
}

TEST_F(SettingsTest, SettingsCommandIsRegistered) {
  // The command opens the dialog modally, so a step must be waiting for it even though it does
  // nothing.
  runner.expect<TF_Xtcs>([](TF_Xtcs&) {});
  EXPECT_EQ(runCommand(QStringLiteral("xtcs")), CommandResult::Opened);
  EXPECT_TRUE(hasCommandForm(QStringLiteral("TF_Role")));
  EXPECT_TRUE(hasCommandForm(QStringLiteral("TF_PwdModi")));
}

}  // namespace
