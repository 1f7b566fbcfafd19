// The purchase query: un-audit of one document and of every listed one with its count, the
// rights the un-audit routines test on the operator at work, the owing filter in all three
// views, payment refusals, the detail print, the list's colours and column order, and the
// hand-off of a receipt returned whole.
#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/querytab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgth.h"
#include "purchasing/jthcx.h"
#include "purchasing/receiptrules.h"
#include "purchasing/wholereturn.h"
#include "shell/commands.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the purchase query form over receipts that went through the real document service, so
// their stock, ledger and cash postings exist. A test saves receipts, opens the form through its
// command with inQuery, and checks the grids, the stored status or the books. Expected messages
// and answers are queued in prompts before the click that raises them. Rights, settings and the
// print hook are global state, so tests set them before opening the form and TearDown puts the
// hook and csBarunique back.
class JthcxTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 7);
  }
  void TearDown() override {
    // A hook set by a test refers to that test's locals, so it must not outlive the test.
    qreport::setPreviewHook({});
    csBarunique.clear();
    ReceiptShopTest::TearDown();
  }

  // A receipt saved and audited at once (csShdj on) of one line, supplier S, warehouse W1.
  QString auditedReceipt(const QString& goods, double qty, double price, double paid) {
    docs::EntryState entry(rules.kind());
    entry.reset(kToday);
    addReceiptLine(entry, goods, qty, price);
    const docs::SaveOutcome saved = service.save(entry, receiptRequest(qty * price, paid));
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
    EXPECT_TRUE(saved.audited);
    return saved.docNo;
  }

  // Stock (rows holding goods, with their cost), ledger, supplier balance and cash: what an
  // un-audit must give back.
  static std::string books() {
    return (tableText(u"select g_sn, g_kc from jxc_goods order by id"_s) + u'|' +
            rowsText(u"select g_sn, kc_sl, kc_zsl, kc_cbj from jxc_kcsp where kc_sl <> 0 or kc_zsl <> 0 order by id"_s,
                     {}, u"%1:%2/%3/%4"_s) +
            u'|' + tableText(u"select count(*) from jxc_goodslist"_s) + u'|' +
            tableText(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100001' order by id"_s) + u'|' +
            tableText(u"select count(*), ifnull(sum(xj_je), 0) from jxc_xjyh where gl_djh <> ''"_s) + u'|' +
            tableText(u"select count(*) from jxc_ysyfk where gl_djh <> ''"_s))
        .toStdString();
  }

  // '1' is an audited receipt, '0' one whose audit was taken back.
  static QString status(const QString& docNo) {
    return value(u"select j_status from jxc_jhd where j_sn = :n"_s, {{u"n"_s, docNo}});
  }

  // A grid without a query, or with a closed one, gives an empty list instead of a failure in
  // here.
  static QStringList column(const qui::DataGrid* grid, const QString& name) {
    QStringList values;
    const qdb::Query* q = grid->query();
    for (int row = 0; q && q->isOpen() && row < q->recordCount(); ++row) values << q->value(row, name).toString();
    return values;
  }

  // Creates role and operator 100002 and logs in as that clerk. The string fills the purchase
  // rights, one character per right counted from 1 at the left; the sales rights stay empty.
  // Calling it twice in a test needs the earlier rows deleted first.
  static void grantPurchaseRights(const QString& rights) {
    execSql(u"insert into jxc_role (r_sn, r_name, cggl, xsgl) values ('100002', 'clerk', :r, '')"_s,
            {{u"r"_s, rights}});
    execSql(u"insert into jxc_admin (a_sn, a_name, r_sn) values ('100002', 'clerk', '100002')"_s);
    loginAs(u"100002"_s, u"clerk"_s, u"100002"_s);
  }

  // The body runs in the query form opened from the main window's command.
  void inQuery(const std::function<void(TF_Jthcx*)>& body) {
    drive.command<TF_Jthcx>(u"jthcx"_s, [&](TF_Jthcx& form) { body(&form); });
  }

  // Declared ahead of service, which is constructed from it; members are initialised in the order
  // of declaration.
  purchasing::ReceiptRules rules;
  docs::DocumentService service{rules};
};

TEST_F(JthcxTest, UnauditRightsAreTheOperatorsOwnPerDocumentKind) {
  // Position 4 opens the query; 10 un-audits receipts, 11 returns.
  struct Case {
    const char* rights;
    bool refused;
  };
  // The first string has its ones at positions 4 and 11, so un-auditing a receipt is refused. The
  // second has them at 4 and 10, so it is asked about and done.
  for (const Case& c : {Case{"000100000010000", true}, Case{"000100000100000", false}}) {
    SCOPED_TRACE(c.rights);
    // The second round starts with the clerk still logged in. The administrator returns to save
    // and audit the receipt, and the clerk's rows go so that they can be inserted again.
    loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
    execSql(u"delete from jxc_role where r_sn = '100002'"_s);
    execSql(u"delete from jxc_admin where a_sn = '100002'"_s);
    const QString receipt = auditedReceipt(u"G"_s, 4, 5, 20);
    grantPurchaseRights(QString::fromLatin1(c.rights));
    inQuery([&](TF_Jthcx* form) {
      ASSERT_EQ(column(form->tab->cxGrid2, u"djh"_s), QStringList{receipt});
      // The button looks at both kinds of document together, while the check for the selected
      // document's kind comes on the click. That is why it is enabled even in the refused case.
      EXPECT_TRUE(form->tab->btn_UnChk->isEnabled()) << "either un-audit right enables the command";
      EXPECT_FALSE(form->tab->btn_UnChkAll->isEnabled()) << "un-auditing all needs both";
      if (c.refused)
        prompts.expectMessage(u"您没有取消审核采购进货单的权限！"_s);
      else
        prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + receipt + u"，确认吗？"_s, true);
      form->tab->btn_UnChk->click();
      prompts.verifyDone();
      EXPECT_EQ(status(receipt), c.refused ? u"1"_s : u"0"_s);
      EXPECT_EQ(column(form->tab->cxGrid2, u"djh"_s).size(), c.refused ? 1 : 0) << "the list follows the un-audit";
      form->close();
    });
    // Discards the form so that the next round opens one built under the other rights.
    qui::destroyFormInstances();
    // In the refused case the receipt is still audited and would show as a second row in the next
    // round, which expects exactly one.
    execSql(u"delete from jxc_jhsp"_s);
    execSql(u"delete from jxc_jhd"_s);
  }
}

TEST_F(JthcxTest, UnauditAllCountsTheDocumentsUnauditedAndGivesTheirPostingsBack) {
  // Stays audited throughout, so its postings belong to both snapshots of the books.
  const QString held = auditedReceipt(u"G"_s, 10, 5, 0);
  // Warehousing-in of the first receipt keeps it audited.
  execSql(u"insert into jxc_rksp (j_sn, g_sn) values (:n, 'G')"_s, {{u"n"_s, held}});
  // Taken after the held receipt and before the other two: un-auditing those two must lead back to
  // exactly this state.
  const std::string before = books();
  const QString first = auditedReceipt(u"G"_s, 4, 5, 20);
  const QString second = auditedReceipt(u"H"_s, 3, 7, 0);
  // Without this, equal books at the end would prove nothing, since postings that were not made
  // would pass too.
  ASSERT_NE(books(), before);

  inQuery([&](TF_Jthcx* form) {
    ASSERT_EQ(column(form->tab->cxGrid2, u"djh"_s), (QStringList{second, first, held}));
    // The goods view lists no documents, so the command is refused there before any confirmation.
    form->tab->rHzb->setChecked(true);
    prompts.expectMessage(u"取消审核只能在单据表进行！"_s);
    form->tab->btn_UnChkAll->click();
    prompts.verifyDone();

    form->tab->rDjb->setChecked(true);
    // No question per document: only the refusal of the held one, then the count.
    prompts.strict()
        .answer(u"您的操作将取消当前界面中所有已审核的单据，"_s, true)
        .expectMessage(u"该单据"_s + held + u"已有入库信息，不能取消审核！"_s)
        .expectMessage(
            u"取消审核完成，共 3 个单据，\r\n\r\n取消审核 2 个单据，\r\n\r\n如果有未取消审核的单据，\r\n\r\n请单独取消审核！"_s);
    form->tab->btn_UnChkAll->click();
    prompts.verifyDone();
    EXPECT_EQ(status(held), u"1"_s);
    EXPECT_EQ(status(first), u"0"_s);
    EXPECT_EQ(status(second), u"0"_s);
    EXPECT_EQ(books(), before);
    // openParam is global, so a value left behind would still affect later single un-audits.
    EXPECT_TRUE(openParam.isEmpty()) << "the routines ask again after the walk";
    EXPECT_EQ(column(form->tab->cxGrid2, u"djh"_s), QStringList{held});
  });
}

TEST_F(JthcxTest, OwingFilterNarrowsEveryViewToTheDocumentsStillOwing) {
  // Paid in full: 2 * 5 = 10. The other receipt has 1 of its 21 paid and is the one the filter
  // must keep.
  const QString paid = auditedReceipt(u"G"_s, 2, 5, 10);
  const QString owing = auditedReceipt(u"H"_s, 3, 7, 1);
  // Registered before the command runs, because the check takes place when the form opens.
  runner.expect<TF_Jthcx>([](TF_Jthcx& f) { EXPECT_EQ(f.windowTitle(), u"进退货查询"_s); });
  ASSERT_EQ(runCommand(u"jthcx"_s), CommandResult::Opened) << "the main window's command opens the query";
  inQuery([&](TF_Jthcx* form) {
    // Set once and expected to hold as the views change; it is not applied again for the goods and
    // detail views.
    form->setKindFilter(u"qk"_s);
    EXPECT_EQ(column(form->tab->cxGrid2, u"djh"_s), QStringList{owing});
    form->tab->rHzb->setChecked(true);
    EXPECT_EQ(column(form->tab->cxGrid2, u"g_sn"_s), QStringList{u"H"_s});
    EXPECT_EQ(column(form->tab->cxGrid3, u"gl_djh"_s), QStringList{owing}) << "the goods' rows below";
    form->tab->rMxb->setChecked(true);
    EXPECT_EQ(column(form->tab->cxGrid2, u"gl_djh"_s), QStringList{owing});
    // An empty filter brings the paid receipt back in the view that is showing, with the newer
    // document first.
    form->setKindFilter({});
    EXPECT_EQ(column(form->tab->cxGrid2, u"gl_djh"_s), (QStringList{owing, paid}));
  });
}

TEST_F(JthcxTest, TheReturnsFilterListsTheReturnsAlone) {
  const QString receipt = auditedReceipt(u"G"_s, 2, 5, 10);
  // Written by SQL with status 1, since the fixture's service handles receipts. Its amounts are
  // negative, as this is a return.
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, u_sn, th_thrq, th_status, th_yfje, th_sfje, a_name) "
      "values ('CT25030410001', '100001', '100001', '100001', '2025-03-04', 1, -10, -10, 'admin')"_s);
  inQuery([&](TF_Jthcx* form) {
    form->btnThd->trigger();
    EXPECT_EQ(column(form->tab->cxGrid2, u"djh"_s), QStringList{u"CT25030410001"_s});
    EXPECT_EQ(column(form->tab->cxGrid2, u"gtype"_s), QStringList{u"采购退货"_s});
    form->btnJhd->trigger();
    EXPECT_EQ(column(form->tab->cxGrid2, u"djh"_s), QStringList{receipt});
  });
}

// The first shown column of a grid, in the order the user sees.
QString firstShownColumn(const qui::DataGrid* grid) {
  const QHeaderView* header = grid->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual)
    if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
      return grid->columnName(logical);
  return {};
}

TEST_F(JthcxTest, OwedIsRedPaidLaterBlueAndTheGoodsMovementsNameTheSupplierFirst) {
  csBarunique = u"True"_s;
  const QString settled = auditedReceipt(u"G"_s, 2, 5, 10);
  const QString owing = auditedReceipt(u"H"_s, 3, 7, 1);
  // Makes 4 a later payment on the owing receipt: 21 in total, 1 paid at entry, 4 afterwards, 16
  // still open. Both coloured columns then have something to show on one row.
  execSql(u"update jxc_jhd set j_hkje = 4 where j_sn = :n"_s, {{u"n"_s, owing}});
  inQuery([&](TF_Jthcx* form) {
    qui::DataGrid* list = form->tab->cxGrid2;
    // Looks the row up by document number, so the checks do not depend on the sorting. The result
    // is empty for a cell without a colour of its own.
    const auto colour = [list](const QString& docNo, const QString& name) {
      return list->cellColour(column(list, u"djh"_s).indexOf(docNo), list->columnOf(name));
    };
    EXPECT_EQ(colour(owing, u"wfje"_s), QColor(Qt::red));
    EXPECT_EQ(colour(owing, u"hkje"_s), QColor(Qt::blue));
    EXPECT_FALSE(colour(settled, u"wfje"_s).has_value());
    EXPECT_FALSE(colour(settled, u"hkje"_s).has_value());
    // The colour belongs to the single cell: the amount due on the same owing row stays plain.
    EXPECT_FALSE(colour(owing, u"yfje"_s).has_value());

    form->tab->rHzb->setChecked(true);
    EXPECT_EQ(firstShownColumn(form->tab->cxGrid3), u"ghs_name"_s);
    form->tab->rMxb->setChecked(true);
    EXPECT_EQ(firstShownColumn(form->tab->cxGrid2), u"gl_kdrq"_s);
  });
}

TEST_F(JthcxTest, PaymentOnlyOfOwingDocumentsAndDetailPrintedThroughItsTemplate) {
  // Turns on payment per document, which makes the payment button visible. It must be set before
  // the form opens.
  csBarunique = u"True"_s;
  const QString settled = auditedReceipt(u"G"_s, 2, 5, 10);
  inQuery([&](TF_Jthcx* form) {
    EXPECT_TRUE(form->btn_Fukuan->isVisible());
    prompts.expectMessage(u"该单据不需要付款！"_s);
    // The settled receipt is the one row listed, so the refusal is about the document and not
    // about a missing selection.
    form->btn_Fukuan->click();
    form->tab->rMxb->setChecked(true);
    prompts.expectMessage(u"付款只能在“单据表”进行！"_s);
    form->btn_Fukuan->click();
    prompts.verifyDone();

    // The folder has to exist first, since QFile::copy creates none. The template is put where the
    // program looks for its reports.
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/jthmxb.fr3"_s,
                programDir() + u"/report/jthmxb.fr3"_s);
    QTemporaryDir out;
    QString templateFile, text;
    // Keeps the template's file name along with the text, which shows that the print went through
    // the template and was not laid out from the grid.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      templateFile = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"jthmxb.pdf"_s));
      text = pdfText(out.filePath(u"jthmxb.pdf"_s));
      return 0;
    });
    form->tab->btn_Prin3->click();
    EXPECT_EQ(templateFile, u"jthmxb.fr3"_s);
    EXPECT_TRUE(text.contains(settled)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"2025-02-01"_s)) << "the period's first day";
  });
}

// Without the document payment the list's menu shows its item greyed, and says why.
TEST_F(JthcxTest, TheGreyedPaymentItemSaysWhichSettingOffersIt) {
  // csBarunique is left unset here, so payment per document is off.
  auditedReceipt(u"G"_s, 2, 5, 0);
  inQuery([&](TF_Jthcx* form) {
    qui::DataGrid* list = form->tab->cxGrid2;
    // Points at the middle of the first cell in viewport coordinates. The event goes to the
    // viewport because an item view receives its mouse and menu events there.
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    QMenu* menu = list->findChild<QMenu*>();
    ASSERT_TRUE(menu && menu->isVisible());
    // A QMenu does not show the tooltips of its actions unless told to; without this the reason
    // would stay unseen.
    EXPECT_TRUE(menu->toolTipsVisible());
    QAction* pay = form->findChild<QAction*>(u"btnRSk"_s);
    ASSERT_TRUE(menu->actions().contains(pay));
    EXPECT_FALSE(pay->isEnabled());
    EXPECT_EQ(pay->toolTip(), u"未启用：在“系统设置”中勾选“启用单据付款功能”后可用"_s);
    menu->close();
  });
}

// Stands in for the purchase return form: what it was handed.
class StandInReturnForm : public QDialog {
 public:
  QString handed;
};

TEST_F(JthcxTest, WholeReturnHandsTheReceiptToTheReturnFormOnce) {
  // Static, so the captureless lambda registered next can use it. It is not deleted, and the
  // registry may therefore return it as often as asked.
  static auto* returns = new StandInReturnForm;
  registerCommandForm(u"TF_Cgth"_s, [] { return static_cast<QDialog*>(returns); });
  const QString receipt = auditedReceipt(u"G"_s, 4, 5, 20);
  // A line with no quantity and a total of -1 beside the goods line. It must be copied into the
  // return too, where it shows as 00000000 with quantity 0.
  execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_dj, jh_sl, jh_zje) values (:n, '00000000', 0, 0, -1)"_s,
          {{u"n"_s, receipt}});
  inQuery([&](TF_Jthcx* form) {
    // Reads passReturnDjh while the form is opening, the moment at which a return form would pick
    // up its receipt.
    runner.expect<StandInReturnForm>([](StandInReturnForm& f) { f.handed = passReturnDjh; });
    form->btn_Zdth->click();
    EXPECT_EQ(returns->handed, receipt);

    // An empty refusal means the copy was made; the statement after it checks the lines.
    EXPECT_TRUE(purchasing::copyReceiptIntoReturn(receipt, u"CT25030410001"_s).refusal.isEmpty());
    EXPECT_EQ(tableText(u"select g_sn, th_sl, a_name from jxc_thsp where gl_djh = 'CT25030410001' order by id"_s),
              u"G:4:admin,00000000:0:admin"_s);

    // j_th = 1 marks the receipt as returned whole, and a second attempt is refused on that mark.
    execSql(u"update jxc_jhd set j_th = 1 where j_sn = :n"_s, {{u"n"_s, receipt}});
    prompts.expectMessage(u"该单据已经进行过整单退货，不能重复退货！"_s);
    form->btn_Zdth->click();
    prompts.verifyDone();
    // The prefix alone decides here: no document of this number has to exist for the refusal.
    EXPECT_EQ(purchasing::wholeReturnRefusal(u"CT25030410001"_s),
              u"单据CT25030410001不能退货，只有“CJ”开头的单据才能退货！"_s);
  });
  registerCommandForm(u"TF_Cgth"_s, [] { return static_cast<QDialog*>(F_Cgth()); });  // the real one again
}

}  // namespace

namespace {

TEST_F(JthcxTest, TheSearchFieldTakesTheRoomLeftInItsRow) {
  inQuery([&](TF_Jthcx* form) {
    form->resize(1000, 700);
    // Lets the resize take effect in the layout before positions are measured.
    QApplication::processEvents();
    const auto* key = form->control<QLineEdit>(u"tchkKey"_s);
    const auto* search = form->control<QPushButton>(u"btnSearch2"_s);
    const auto* last = form->control<QRadioButton>(u"rMxb"_s);
    // Nothing but the row's margin lies right of the last choice: the field took the rest.
    EXPECT_LE(form->width() - (last->mapTo(form, QPoint(last->width(), 0)).x()), 40);
    EXPECT_GT(key->width(), 100);
    EXPECT_LT(key->geometry().right(), search->geometry().left());
  });
}

TEST_F(JthcxTest, TheLowerListFollowsTheFormHeight) {
  inQuery([&](TF_Jthcx* form) {
    const qui::DataGrid* lower = form->control<qui::DataGrid>(u"cxGrid3"_s);
    // The height stays at 209 for forms of 600 and 650 and reaches 214 at 760, so the list has a
    // lower bound and grows beyond it with the form.
    for (const auto& [formHeight, gridHeight] : {std::pair{600, 209}, {650, 209}, {760, 214}}) {
      form->resize(1000, formHeight);
      EXPECT_EQ(lower->height(), gridHeight) << formHeight;
    }
  });
}

}  // namespace
