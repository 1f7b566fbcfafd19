// What the purchase forms show an operator by the rights of the operator's role and the
// settings: the columns of every grid of a kind (entry, pending, query and their list
// prints), the supplier panel's add and modify, and the return's goods command that first
// asks for a supplier.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgd.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgth.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

class PurchaseRightsTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    canSeeCost = true;
    for (QString* p : {&csHs, &csJhzk, &csKddy, &csYsdh, &csHt}) p->clear();
    ReceiptShopTest::TearDown();
  }

  // The operator's role grants the positions given of module qtcz, nothing else.
  void loginWithQtcz(std::initializer_list<int> positions) {
    QString qtcz(30, u'0');
    for (int p : positions) qtcz[p - 1] = u'1';
    const QString all(30, u'1');
    execSql(u"insert into jxc_role (r_sn, r_name, cggl, qtcz) values ('200001', 'clerk', :all, :q)"_s,
            {{u"all"_s, all}, {u"q"_s, qtcz}});
    loginAs(u"200001"_s, u"clerk"_s, u"200001"_s);
  }

  static void scan(docs::DocumentForm& form, const QString& code) {
    QLineEdit* box = form.control<QLineEdit>(u"tSptm"_s);
    box->setText(code);
    QTest::keyClick(box, Qt::Key_Return);
  }

  // One G scanned into the form and saved with F5, audited at once or left pending.
  void saveOneLine(docs::DocumentForm& form, bool audit) {
    csShdj = audit ? u"1"_s : u"0"_s;
    form.show();
    scan(form, u"690001"_s);
    prompts.answer(audit ? u"单据保存后将直接审核"_s : u"单据保存后处于“未审核”状态"_s, true);
    QTest::keyClick(&form, Qt::Key_F5);
    prompts.verifyDone();
  }

  // A receipt of one G saved pending from the entry tab, the pending tab then shown.
  TF_Cgjh* receiptOnThePendingTab() {
    TF_Cgjh* form = F_Cgjh();
    saveOneLine(*form, false);
    scan(*form, u"690001"_s);  // a line on the entry tab too
    form->cxPageControl->setCurrentWidget(form->cxTab2);
    return form;
  }

  static bool shown(const qui::DataGrid* grid, const char* column) {
    const int c = grid->columnOf(QString::fromLatin1(column));
    return c >= 0 && !grid->isColumnHidden(c);
  }
};

// Each grid of the receipt: which columns the cost right, the tax and discount settings,
// freight, source numbers and contracts govern. Without the right and the settings none
// shows; with them every one does.
TEST_F(PurchaseRightsTest, TheReceiptsGridsShowPricesCostsAndOptionalColumnsOnlyByRightAndSetting) {
  const struct {
    const char* grid;
    std::initializer_list<const char*> columns;
  } governed[] = {
      {"cxGrid", {"jh_dj", "jh_zje", "jh_je", "jh_tax", "jh_taxdj", "jh_taxje", "jh_dzl", "dj"}},
      {"cxGrid22", {"jh_dj", "jh_zje", "jh_je", "jh_tax", "jh_taxdj", "jh_taxje", "jh_dzl", "dj"}},
      {"cxGrid21", {"j_yfje", "j_sfje", "wfje", "j_yhje", "j_yf", "j_bzf", "j_yffs", "j_sn2", "ht_sn"}},
  };
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "withheld");
    canSeeCost = granted;
    for (QString* setting : {&csHs, &csJhzk, &csKddy, &csYsdh, &csHt}) *setting = granted ? u"1"_s : u"0"_s;
    qui::destroyFormInstances();
    execSql(u"delete from jxc_jhd"_s);
    execSql(u"delete from jxc_jhsp"_s);
    TF_Cgjh* form = receiptOnThePendingTab();
    for (const auto& g : governed)
      for (const char* column : g.columns)
        EXPECT_EQ(shown(form->findChild<qui::DataGrid*>(QString::fromLatin1(g.grid)), column), granted)
            << g.grid << " " << column;
    // The goods and the quantity show whatever the right.
    EXPECT_TRUE(shown(form->cxGrid, "g_name"));
    EXPECT_TRUE(shown(form->cxGrid, "jh_sl"));
    EXPECT_TRUE(shown(form->cxTab2->cxGrid21, "j_sn"));
  }
}

// The cost right alone shows unit prices and totals; the tax and discount columns also need
// their settings.
TEST_F(PurchaseRightsTest, TaxAndDiscountColumnsNeedTheirSettingBesideTheCostRight) {
  csHs = u"0"_s;
  csJhzk = u"1"_s;
  TF_Cgjh* form = receiptOnThePendingTab();
  for (const qui::DataGrid* grid : {form->cxGrid, form->cxTab2->cxGrid22}) {
    EXPECT_TRUE(shown(grid, "jh_dj"));
    EXPECT_TRUE(shown(grid, "jh_dzl"));
    EXPECT_FALSE(shown(grid, "jh_taxdj"));
    EXPECT_FALSE(shown(grid, "jh_je"));
  }
}

// A list print takes the shown columns: an operator without the cost right prints no amounts.
// A member showing its columns again after a search cannot show a withheld one.
TEST_F(PurchaseRightsTest, WithheldColumnsStayHiddenAfterAQueryAndOutOfTheListPrint) {
  canSeeCost = false;
  TF_Cgjh* form = receiptOnThePendingTab();
  QTemporaryDir out;
  QString text;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    report.exportPdf(out.filePath(u"list.pdf"_s));
    text = pdfText(out.filePath(u"list.pdf"_s));
    return 0;
  });
  form->cxTab2->btn_Prin->click();
  EXPECT_TRUE(text.contains(u"CJ25030410001"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"应付金额"_s)) << text.toStdString();
  form->hide();

  TF_Cgd* order = F_Cgd();
  saveOneLine(*order, true);
  order->cxPageControl->setCurrentWidget(order->cxTab3);
  ASSERT_EQ(order->cxTab3->cxGrid2->model()->rowCount(), 1);
  EXPECT_TRUE(shown(order->cxTab3->cxGrid2, "gl_djh"));
  EXPECT_FALSE(shown(order->cxTab3->cxGrid2, "j_yfje"));
  EXPECT_FALSE(shown(order->cxTab3->cxGrid3, "jh_dj"));
  order->cxTab3->rMxb->setChecked(true);  // the detail list shows order lines
  EXPECT_TRUE(shown(order->cxTab3->cxGrid2, "g_name"));
  EXPECT_FALSE(shown(order->cxTab3->cxGrid2, "jh_zje"));
}

// "添加供货商(F8)" and "修改(F9)" are there for an operator who may set suppliers up (qtcz 2),
// by button and by key; the return has no F8 at all.
TEST_F(PurchaseRightsTest, TheSupplierPanelAddsAndModifiesOnlyWithTheSupplierRight) {
  const auto openPanel = [](docs::DocumentForm& form) {
    QLineEdit* box = form.control<QLineEdit>(u"tghs"_s);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, u"S"_s);
    EXPECT_TRUE(form.control<QWidget>(u"RzPanelGhs"_s)->isVisible());
  };
  loginWithQtcz({1});
  TF_Cgjh* receipt = F_Cgjh();
  receipt->show();
  openPanel(*receipt);
  EXPECT_FALSE(receipt->btnGhsAdd->isVisibleTo(receipt));
  EXPECT_FALSE(receipt->btnGhsModi->isVisibleTo(receipt));
  QTest::keyClick(receipt, Qt::Key_F8);  // opens nothing: the runner would fail on a dialog
  QTest::keyClick(receipt, Qt::Key_F9);
  runner.verifyDone();
  receipt->hide();
  qui::destroyFormInstances();
  execSql(u"delete from jxc_role"_s);

  // The supplier dialogs of basic data, standing in.
  for (const QString& name : {u"TF_Ghsgl_Add"_s, u"TF_Ghsgl_Modi"_s})
    registerCommandForm(name, [name] {
      static QMap<QString, QPointer<QDialog>> stands;
      if (!stands[name]) {
        stands[name] = new QDialog;
        stands[name]->setObjectName(name);
      }
      return stands[name].data();
    });
  QStringList opened;
  const auto record = [&](QDialog& d) { opened << d.objectName(); };
  loginWithQtcz({2});
  receipt = F_Cgjh();
  receipt->show();
  openPanel(*receipt);
  EXPECT_TRUE(receipt->btnGhsAdd->isVisibleTo(receipt));
  EXPECT_TRUE(receipt->btnGhsModi->isVisibleTo(receipt));
  runner.expect(record).expect(record);
  QTest::keyClick(receipt, Qt::Key_F8);
  openPanel(*receipt);
  QTest::keyClick(receipt, Qt::Key_F9);
  runner.verifyDone();
  EXPECT_EQ(opened, (QStringList{u"TF_Ghsgl_Add"_s, u"TF_Ghsgl_Modi"_s}));
  receipt->hide();

  TF_Cgth* ret = F_Cgth();
  ret->show();
  openPanel(*ret);
  EXPECT_FALSE(ret->btnGhsAdd->isVisibleTo(ret));
  EXPECT_TRUE(ret->btnGhsModi->isVisibleTo(ret));
  QTest::keyClick(ret, Qt::Key_F8);
  runner.verifyDone();
  for (const QString& name : {u"TF_Ghsgl_Add"_s, u"TF_Ghsgl_Modi"_s}) registerCommandForm(name, {});
}

// The return's goods come from a supplier: with the supplier box empty, F2 and the button ask
// for one and open no picker.
TEST_F(PurchaseRightsTest, TheReturnsAddGoodsAsksForASupplierFirst) {
  TF_Cgth* form = F_Cgth();
  form->show();
  form->partyBox->setText(u"  "_s);
  prompts.expectMessage(u"请选择供货商！"_s);
  QTest::keyClick(form, Qt::Key_F2);
  prompts.expectMessage(u"请选择供货商！"_s);
  form->btnAddOld->click();
  prompts.verifyDone();
  runner.verifyDone();
}

}  // namespace
