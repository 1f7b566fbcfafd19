// The frame's pending tab as each purchasing member binds it: the party chooser of the search,
// each member's list menu, the lower list's height, the audit of one return through its
// confirmation dialog, the order's audit after its question, and the customer return's
// confirmation dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/auditcheck.h"
#include "documents/partyfilter.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgd.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgrk.h"
#include "purchasing/cgth.h"
#include "sales/xsthcheck.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class PendingFrameTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    csKc = u"0"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_tele, ghs_address, ghs_forbid) values "
        "('100002', '天河', 'TH', '0755-1234', '江北路', 0), ('100003', '东风', 'DF', '020-888', '天河路', 0)"_s);
    execSql(u"insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_zsl, kc_cbj) values ('100001', 'G', 20, 20, 5)"_s);
  }
  void TearDown() override {
    csKc.clear();
    ReceiptShopTest::TearDown();
  }

  // A pending return of 2 G at 5.00 to the supplier, received in full.
  static QString pendingReturn(const QString& no, const QString& supplier) {
    execSql(
        u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, u_sn, th_note, th_status, a_name, "
        "th_jsfs, th_kmmc, th_fpje, th_fpno) values (:n, :s, '100001', :d, -10, -10, '100001', '', 0, 'admin', 1, "
        "'现金', 0, '')"_s,
        {{u"n"_s, no}, {u"s"_s, supplier}, {u"d"_s, kToday}});
    execSql(
        u"insert into jxc_thsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_je, th_tax, th_taxdj, th_taxje, th_zje, a_name) "
        "values (:n, 'G', 5, 2, 1, 10, 0, 5, 0, 10, 'admin')"_s,
        {{u"n"_s, no}});
    return no;
  }

  // The body runs on the pending tab of the return form opened from the main window's command.
  void inReturns(const std::function<void(TF_Cgth*)>& body) {
    drive.command<TF_Cgth>(u"cgth"_s, [&](TF_Cgth& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      body(&form);
    });
  }
  static QStringList listed(const QString& column) {
    QStringList numbers;
    qdb::Query& q = F_DataModule->Q_Shdj;
    for (int row = 0; q.isOpen() && row < q.recordCount(); ++row) numbers << q.value(row, column).toString();
    return numbers;
  }
  static QStringList menuCaptions(const qui::DataGrid* grid) {
    QStringList captions;
    for (const QAction* a : grid->actions()) captions << a->text();
    return captions;
  }
};

// Typing filters the chooser (name, short code, number, phone, address, any case); Down and
// Enter take a row from the keyboard; the button lists every supplier; ticking "查询全部供货商"
// searches every supplier; F5 takes; Esc hides the chooser without closing the form.
TEST_F(PendingFrameTest, PartyChooserFiltersTakesAndListsEveryParty) {
  pendingReturn(u"CT25030410001"_s, u"100001"_s);
  pendingReturn(u"CT25030410002"_s, u"100002"_s);
  pendingReturn(u"CT25030410003"_s, u"100003"_s);
  inReturns([&](TF_Cgth* form) {
    docs::PendingTab& tab = *form->cxTab2;
    ASSERT_EQ(listed(u"gl_djh"_s).size(), 3);
    queries::PartyPicker* panel = tab.partyPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), u"RzPanel_Ghs2"_s);
    EXPECT_FALSE(panel->isVisible());
    const auto chooserRows = [&] {
      QStringList names;
      for (int row = 0; row < panel->grid->model()->rowCount(); ++row)
        names << panel->grid->query()->value(row, u"ghs_name"_s).toString();
      return names;
    };
    struct Case {
      const char* typed;
      QStringList shown;
    };
    for (const Case& c : {Case{"th", {u"天河"_s}}, Case{"100003", {u"东风"_s}}, Case{"888", {u"东风"_s}},
                          Case{"天河", {u"天河"_s, u"东风"_s}}, Case{"全部供货商", {u"S"_s, u"天河"_s, u"东风"_s}}}) {
      tab.tGhsName->clear();
      tab.tGhsName->setFocus();
      const QString typed = QString::fromUtf8(c.typed);
      if (std::all_of(typed.begin(), typed.end(), [](QChar ch) { return ch.unicode() < 128; })) {
        QTest::keyClicks(tab.tGhsName, typed);
      } else {  // an input method hands the box whole words
        tab.tGhsName->setText(typed);
        emit tab.tGhsName->textEdited(typed);
      }
      EXPECT_TRUE(panel->isVisible()) << c.typed;
      EXPECT_EQ(chooserRows(), c.shown) << c.typed;
    }
    EXPECT_EQ(panel->grid->query()->columnNames().size(), 5);

    // From the keyboard: type, Down into the chooser, Enter takes its first row and searches.
    tab.tGhsName->clear();
    tab.tGhsName->setFocus();
    QTest::keyClicks(tab.tGhsName, u"df"_s);
    QTest::keyClick(tab.tGhsName, Qt::Key_Down);
    EXPECT_EQ(form->focusWidget(), panel->grid);
    QTest::keyClick(panel->grid, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(tab.tGhsName->text(), u"东风"_s);
    EXPECT_EQ(listed(u"gl_djh"_s), QStringList{u"CT25030410003"_s});
    EXPECT_EQ(tab.LabelDjh->objectName(), u"ghsname"_s);
    EXPECT_EQ(tab.LabelDjh->text(), u"东风"_s);
    EXPECT_EQ(tab.LabelDjhCaption->text(), u"供货商："_s);

    // The button shows every supplier, unticking the box; ticking it searches every supplier.
    panel->chkAll->setChecked(true);
    tab.btnSearchGhs->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->chkAll->isChecked());
    EXPECT_EQ(chooserRows().size(), 3);
    panel->chkAll->setChecked(true);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(tab.tGhsName->text(), u"全部供货商"_s);
    EXPECT_EQ(listed(u"gl_djh"_s).size(), 3);

    // F5 takes the current row instead of saving the entry; Esc hides instead of closing.
    tab.btnSearchGhs->click();
    drive.clickRow(*panel->grid, 1);
    QTest::keyClick(panel->grid, Qt::Key_F5);
    EXPECT_EQ(tab.tGhsName->text(), u"天河"_s);
    EXPECT_EQ(listed(u"gl_djh"_s), QStringList{u"CT25030410002"_s});
    tab.btnSearchGhs->click();
    QTest::keyClick(panel->grid, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(tab.tGhsName->text(), u"天河"_s);
    prompts.verifyDone();
  });
}

// The customer variant of the chooser, as the sales pending tabs use it.
TEST_F(PendingFrameTest, CustomerChooserListsCustomersAndItsOwnWordForEveryOne) {
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_tele, kh_address, kh_forbid, kt_sn) values "
      "('200001', '星光超市', 'XGCS', '139', '人民路', 0, '1'), ('200002', '金桥', 'JQ', '138', '星光路', 0, '1')"_s);
  const docs::PartyListKind* kind = docs::partyListKind(docs::PartyKind::Customer);
  ASSERT_NE(kind, nullptr);
  QWidget area;
  area.resize(800, 600);
  auto* box = new QLineEdit(&area);
  queries::PartyPicker panel(*kind, box, &area);
  area.show();
  EXPECT_EQ(panel.objectName(), u"RzPanel_Kh2"_s);
  EXPECT_EQ(panel.chkAll->text(), u"查询全部客户"_s);
  panel.showMatching(u"星光"_s);
  EXPECT_EQ(panel.grid->model()->rowCount(), 2);
  panel.showMatching(u"xgcs"_s);
  ASSERT_EQ(panel.grid->model()->rowCount(), 1);
  int chosen = 0;
  QObject::connect(&panel, &queries::PartyPicker::picked, [&] { ++chosen; });
  panel.take();
  EXPECT_EQ(box->text(), u"星光超市"_s);
  panel.chooseAll();
  EXPECT_EQ(box->text(), u"全部客户"_s);
  EXPECT_EQ(chosen, 2);
  EXPECT_TRUE(queries::partySearchKey(*kind, u" 当前客户 "_s).isEmpty());
  EXPECT_EQ(queries::partySearchKey(*kind, u" 金桥 "_s), u"金桥"_s);
}

// Audit one from the return's list menu: the stocktaking guard passes, the confirmation shows
// the amounts positive, and the corrected received amount lands in the ledger rows.
TEST_F(PendingFrameTest, ReturnAuditedThroughItsConfirmationPostsTheCorrectedAmount) {
  const QString other = pendingReturn(u"CT25030410001"_s, u"100001"_s);
  const QString no = pendingReturn(u"CT25030410002"_s, u"100001"_s);
  execSql(u"update jxc_thd set ghs_sn = '100002' where gl_djh = :n"_s, {{u"n"_s, no}});
  inReturns([&](TF_Cgth* form) {
    docs::PendingTab& tab = *form->cxTab2;
    EXPECT_EQ(tab.LabelDjh->text(), u"S"_s);
    // Down in the list shows the next return's lines and supplier.
    tab.cxGrid21->setFocus();
    QTest::keyClick(tab.cxGrid21, Qt::Key_Down);
    ASSERT_EQ(tab.selectedNumber(), no);
    EXPECT_EQ(tab.LabelDjh->text(), u"天河"_s);
    EXPECT_EQ(F_DataModule->Q_Shsp.value(0, u"gl_djh"_s).toString(), no);
    QAction* audit = tab.menuAction(docs::PendingCommand::Audit);
    ASSERT_NE(audit, nullptr);
    EXPECT_EQ(audit->text(), u"审核单据(&W)"_s);
    runner.expect<TF_Cgth_Check>([&](TF_Cgth_Check& check) {
      EXPECT_EQ(check.gl_djh->text(), no);
      EXPECT_DOUBLE_EQ(check.tsfje->value(), 10);
      check.tsfje->setValue(6);
      check.btnOK->click();
    });
    audit->trigger();
    runner.verifyDone();
    const QVariantMap n{{u"n"_s, no}};
    EXPECT_EQ(tableText(u"select th_status, th_yfje, th_sfje from jxc_thd where gl_djh = :n order by id"_s, n, u"|"_s),
              u"1|-10|-6"_s);
    EXPECT_EQ(tableText(u"select k_yfje, k_sfje from jxc_ysyfk where gl_djh = :n order by id"_s, n, u"|"_s),
              u"-10|-6"_s);
    EXPECT_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = :n"_s, n), 6);
    EXPECT_EQ(number(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100002'"_s), -4);
    EXPECT_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), 18);
    EXPECT_EQ(listed(u"gl_djh"_s), QStringList{other});
  });
}

// The customer return's variant: amounts shown positive under the customer's caption, the
// fixed settlement, and the corrected refund stored negated and posted.
TEST_F(PendingFrameTest, CustomerReturnConfirmationStoresTheRefundNegatedAndPostsIt) {
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid, kt_sn, kh_lwje) values ('200001', '星光超市', 'XGCS', 0, '1', 0)"_s);
  execSql(
      u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, th_note, th_fpje, th_fpno, "
      "th_status, th_jsfs, th_kmmc, a_name) values ('XT25030410001', '200001', '100001', :d, -30, -30, '100001', '', "
      "0, '', "
      "0, 1, '现金', 'admin')"_s,
      {{u"d"_s, kToday}});
  execSql(
      u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, th_lsj, "
      "th_cbj, th_zcb, a_name) values ('XT25030410001', 'G', 3, 10, 30, 30, 0, 10, 0, 1, 0, 5, 15, 'admin')"_s);
  openQuery(F_DataModule->Q_Shdj,
            u"select a.*, b.kh_name, c.ck_name, d.u_name from jxc_xsthd a left join jxc_khxx b on b.kh_sn = a.kh_sn "
            "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn"_s);
  drive.form<TF_Xsth_Check>([&](TF_Xsth_Check& check) {
    EXPECT_EQ(check.gl_djh->text(), u"XT25030410001"_s);
    EXPECT_EQ(check.ghs_name->text(), u"星光超市"_s);
    EXPECT_EQ(check.sh_yfje->text(), u"30.00"_s);
    EXPECT_DOUBLE_EQ(check.tsfje->value(), 30);
    EXPECT_EQ(check.fixedJsfs->text(), u"余款记入应收帐款"_s);
    check.tsfje->setValue(20);
    check.approve();
  });
  const QVariantMap n{{u"n"_s, u"XT25030410001"_s}};
  EXPECT_EQ(tableText(u"select th_status, th_yfje, th_sfje from jxc_xsthd where gl_djh = :n order by id"_s, n, u"|"_s),
            u"1|-30|-20"_s);
  EXPECT_EQ(tableText(u"select k_yfje, k_sfje from jxc_ysyfk where gl_djh = :n order by id"_s, n, u"|"_s),
            u"-30|-20"_s);
  EXPECT_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = :n"_s, n), -20);
  EXPECT_EQ(number(u"select kh_lwje from jxc_khxx where kh_sn = '200001'"_s), -10);
  EXPECT_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), 23);
}

// The order is audited after its own question, without the stocktaking guard; its list menu
// is the frame's; a last line deleted takes the order with it and is logged.
TEST_F(PendingFrameTest, OrderAuditedAfterItsQuestionAndItsLastLineTakesIt) {
  for (const char* no : {"CD25030410001", "CD25030410002"}) {
    execSql(
        u"insert into jxc_cgd (gl_djh, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, j_yhje, u_sn, j_note, j_status, a_name, "
        "j_jsfs, j_kmmc, j_qk) values (:n, '100001', '100001', :d, 10, 10, 0, '100001', '', 0, 'admin', 0, '', 0)"_s,
        {{u"n"_s, QString::fromLatin1(no)}, {u"d"_s, kToday}});
    execSql(
        u"insert into jxc_cgsp (gl_djh, g_sn, jh_dj, jh_sl, jh_dzl, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_zje, a_name) "
        "values (:n, 'G', 5, 2, 1, 10, 0, 5, 0, 10, 'admin')"_s,
        {{u"n"_s, QString::fromLatin1(no)}});
  }
  // A stocktaking in progress would refuse a document that moves stock; an order moves none.
  drive.command<TF_Cgd>(u"cgd"_s, [&](TF_Cgd& opened) {
    TF_Cgd* form = &opened;
    form->cxPageControl->setCurrentWidget(form->cxTab2);
    docs::PendingTab& tab = *form->cxTab2;
    EXPECT_EQ(menuCaptions(tab.cxGrid21), (QStringList{u"单据审核(&W)"_s, u"查看单据(&X)"_s, u"删除单据(&Y)"_s,
                                                       u"更改日期(&Z)"_s, u"导出Excel表(&E)"_s}));
    EXPECT_EQ(menuCaptions(tab.cxGrid22), (QStringList{u"增加商品(&X)"_s, u"修改商品(&Y)"_s, u"删除商品 (&Z)"_s}));
    prompts.answer(u"您确认审核当前单据吗？"_s, false);
    tab.menuAction(docs::PendingCommand::Audit)->trigger();
    EXPECT_EQ(value(u"select count(*) from jxc_cgd where j_status = 1"_s), u"0"_s);
    prompts.answer(u"您确认审核当前单据吗？"_s, true);
    tab.menuAction(docs::PendingCommand::Audit)->trigger();
    EXPECT_EQ(value(u"select gl_djh from jxc_cgd where j_status = 1"_s), u"CD25030410001"_s);
    EXPECT_EQ(listed(u"gl_djh"_s), QStringList{u"CD25030410002"_s});

    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    tab.menuAction(docs::PendingCommand::DeleteLine)->trigger();
    EXPECT_EQ(value(u"select count(*) from jxc_cgd where gl_djh = 'CD25030410002'"_s), u"0"_s);
    EXPECT_EQ(lastLog(), u"删除采购订单：CD25030410002"_s);
    EXPECT_TRUE(listed(u"gl_djh"_s).isEmpty());
    EXPECT_FALSE(tab.menuAction(docs::PendingCommand::Audit)->isEnabled());
    prompts.verifyDone();
  });
}

// Each member's list menu; the lower list of the pending and query tabs follows the form's
// height by the one rule.
TEST_F(PendingFrameTest, EachMemberHasItsListMenuAndTheLowerListsFollowTheFormHeight) {
  const QStringList frame{u"单据审核(&W)"_s, u"查看单据(&X)"_s, u"删除单据(&Y)"_s, u"更改日期(&Z)"_s,
                          u"导出Excel表(&E)"_s};
  TF_Cgjh* receipt = F_Cgjh();
  TF_Cgrk* warehousing = F_Cgrk();
  EXPECT_EQ(menuCaptions(receipt->cxTab2->cxGrid21), frame);
  EXPECT_EQ(
      menuCaptions(warehousing->cxTab2->cxGrid21),
      (QStringList{u"单据审核(&W)"_s, u"查看单据(&X)"_s, u"删除单据(&Y)"_s, u"打印(&Z)"_s, u"导出Excel表(&E)"_s}));
  EXPECT_EQ(warehousing->cxTab2->partyPanel, nullptr) << "warehousing-in searches by the document only";
  EXPECT_EQ(warehousing->cxTab2->tGhsName, nullptr);

  drive.command<TF_Cgd>(u"cgd"_s, [&](TF_Cgd& opened) {
    TF_Cgd* order = &opened;
    for (QWidget* tab : {static_cast<QWidget*>(order->cxTab2), static_cast<QWidget*>(order->cxTab3)}) {
      order->cxPageControl->setCurrentWidget(tab);
      const QWidget* lower = tab->findChild<qui::DataGrid*>(tab == order->cxTab2 ? u"cxGrid22"_s : u"cxGrid3"_s);
      for (const auto& [formHeight, gridHeight] : {std::pair{600, 209}, {650, 209}, {760, 214}, {1000, 334}}) {
        order->resize(1000, formHeight);
        EXPECT_EQ(lower->height(), gridHeight) << tab->objectName().toStdString() << " " << formHeight;
      }
    }
  });
}

}  // namespace
