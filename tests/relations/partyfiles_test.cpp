// The supplier and customer files driven through their forms: the partner's audited
// documents and returns with their lines and what is owed, the warehouse binding, the picker,
// the memo and the contact log with its refusal, the accounts handed the partner's name, the
// price rights of the lines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/partypicker.h"
#include "relations/contactdialog.h"
#include "relations/partyfile.h"
#include "tests/relations/relationsshop.h"

using namespace Qt::StringLiterals;

namespace {

// Adds a second supplier and a contact for customer 100002 to the base shop. Tests insert
// documents and ledger rows directly, then open the file forms and read grids and labels back.
class PartyFilesTest : public RelationsShopTest {
 protected:
  void SetUp() override {
    RelationsShopTest::SetUp();
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lxr, ghs_tele, ghs_address, ghs_forbid, ck_sn) "
        "values ('100002', '天河五金', 'THWJ', '李四', '020-1', '天河路', 0, '-1')"_s);
    execSql(u"update jxc_khxx set kh_lxr = '王五', ck_sn = '-1' where kh_sn = '100002'"_s);
  }
  // The preview hook may hold references to a test's locals, and the settings and the price right
  // are globals, so all of them are put back before the base teardown.
  void TearDown() override {
    qreport::setPreviewHook({});
    csCgyh.clear();
    csHs.clear();
    canSeePrice = true;
    RelationsShopTest::TearDown();
  }
  // Inserts one document header into any of four tables whose column names differ. jxc_jhd uses
  // j_sn, ghs_sn and the prefix j; jxc_thd uses gl_djh, ghs_sn and th; jxc_lsxsd uses gl_djh,
  // kh_sn and ls; jxc_xsthd uses gl_djh, kh_sn and th. Status 1 marks a document as audited, 0 as
  // pending.
  static void receipt(const QString& table, const QString& number, const QString& party, int status, double due,
                      double paid, const QString& warehouse = u"100001"_s) {
    const bool purchase = table == u"jxc_jhd"_s;
    const QString n = purchase ? u"j_sn"_s : u"gl_djh"_s;
    const QString c = table == u"jxc_jhd"_s ? u"j"_s : table == u"jxc_lsxsd"_s ? u"ls"_s : u"th"_s;
    const QString p = table == u"jxc_jhd"_s || table == u"jxc_thd"_s ? u"ghs_sn"_s : u"kh_sn"_s;
    // Table and column names cannot be bound as parameters, so they are filled in by arg, while
    // the values are bound.
    execSql(
        u"insert into %1 (%2, %3, u_sn, ck_sn, %4_yfje, %4_sfje, %4_status) values (:n, :p, '100002', :w, :due, "
        ":paid, :s)"_s.arg(table, n, p, c),
        {{u"n"_s, number}, {u"p"_s, party}, {u"w"_s, warehouse}, {u"due"_s, due}, {u"paid"_s, paid}, {u"s"_s, status}});
  }
  // Reads the grid's query rather than painted cells, so row order is the query's and a hidden
  // column can be read as well. An empty grid gives an empty list.
  static QStringList column(const qui::DataGrid& grid, const QString& name) {
    QStringList values;
    const qdb::Query& q = *grid.query();
    for (int row = 0; row < q.recordCount(); ++row) values << q.value(row, name).toString();
    return values;
  }
  // Joins the three totals as due, paid and owed, so that one comparison covers them all.
  static QString amounts(const PartyFileForm& f) {
    return f.labYf->text() + u"|"_s + f.labSf->text() + u"|"_s + f.labQk->text();
  }
};

// Due is 10.25 - 0.25 = 10.00 and paid is 10 - 0.25 = 9.75, since returns carry negative amounts.
// Owed is not their difference of 0.25 but the ledger balance, 9.50.
TEST_F(PartyFilesTest, TheSupplierFileShowsItsDocumentsLinesAndWhatIsOwed) {
  receipt(u"jxc_jhd"_s, u"CJ25030410001"_s, u"100001"_s, 1, 10.25, 10);
  receipt(u"jxc_jhd"_s, u"CJ25030410002"_s, u"100001"_s, 0, 99, 0);  // pending: not listed
  receipt(u"jxc_thd"_s, u"CT25030410001"_s, u"100001"_s, 1, -0.25, -0.25);
  receipt(u"jxc_jhd"_s, u"CJ25030410003"_s, u"100002"_s, 1, 7, 0);
  // The line adds up to its header: 2 at 5 is 10, a rate of 0.025 adds 0.25, and the total is the
  // 10.25 due.
  execSql(
      u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_zje) values "
      "('CJ25030410001', 'G', 2, 5, 10, 0.0250, 5.125, 0.25, 10.25)"_s);
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_sl, th_dj, th_je, th_tax, th_taxdj, th_taxje, th_zje) values "
      "('CT25030410001', 'H', -0.5, 0.5, -0.25, 0, 0.5, 0, -0.25)"_s);
  // The older balance of 100 is inserted after the newer 9.5, so the expected 9.50 follows the
  // date and not the order of insertion.
  execSql(
      u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('ghs', '100001', '2025-03-04', 9.5), "
      "('ghs', '100001', '2025-03-01', 100), ('ghs', '100002', '2025-03-05', 3)"_s);
  // Set before the form opens, since the tax columns of the line grid depend on it.
  csHs = u"1"_s;
  drive.command<TF_GhsZhgl>(u"ghsZhgl"_s, [&](TF_GhsZhgl& f) {
    EXPECT_EQ(f.labName->text(), u"S"_s) << "the first supplier";
    EXPECT_EQ(column(*f.cxGrid1, u"djh"_s), (QStringList{u"CJ25030410001"_s, u"CT25030410001"_s}));
    EXPECT_EQ(column(*f.cxGrid1, u"zflx"_s), (QStringList{u"进货单"_s, u"退货单"_s}));
    EXPECT_EQ(column(*f.cxGrid2, u"g_sn"_s), QStringList{u"G"_s}) << "the first document's lines";
    EXPECT_EQ(amounts(f), u"10.00|9.75|9.50"_s);
    drive.clickRow(*f.cxGrid1, 1);
    EXPECT_EQ(column(*f.cxGrid2, u"g_name"_s), QStringList{u"螺丝H"_s});
    EXPECT_FALSE(f.cxGrid2->isColumnHidden(f.cxGrid2->columnOf(u"taxdj"_s)));

    // Another supplier picked in the panel under the key edit.
    drive.focusOn(*f.tKey);
    // Lower case on purpose: the stored shorthand is THWJ, and the search has to find it all the
    // same.
    drive.type(f, u"thwj"_s);
    ASSERT_TRUE(f.partyPanel->isVisible());
    drive.press(f, Qt::Key_F5);
    EXPECT_EQ(curGhsSn, u"100002"_s);
    EXPECT_EQ(f.labName->text() + f.labLxr->text() + f.labTele->text() + f.labAddress->text(),
              u"天河五金李四020-1天河路"_s);
    // The second supplier's only document is unpaid at 7, yet 3 is owed, again taken from the
    // ledger.
    EXPECT_EQ(amounts(f), u"7.00|0.00|3.00"_s);
    // Esc hides an open panel first, and only then closes the file.
    f.btnCx->click();
    drive.press(f, Qt::Key_Escape);
    EXPECT_FALSE(f.partyPanel->isVisible());
    EXPECT_TRUE(f.isVisible());
  });
}

// The ledger holds 40 for this supplier but no document is inserted, so the grid is empty and the
// owed label has to show zero instead of the balance.
TEST_F(PartyFilesTest, ASupplierWithoutAuditedDocumentsOwesZeroWhateverItsLedger) {
  execSql(u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('ghs', '100001', '2025-03-04', 40)"_s);
  drive.command<TF_GhsZhgl>(u"ghsZhgl"_s, [&](TF_GhsZhgl& f) {
    EXPECT_EQ(f.cxGrid1->query()->recordCount(), 0);
    EXPECT_EQ(amounts(f), u"0.00|0.00|0.00"_s);
  });
}

TEST_F(PartyFilesTest, AnOperatorBoundToWarehousesSeesOnlyTheirDocuments) {
  // ck_asn is a comma-terminated list of operator numbers. The entry 13, ends in the same
  // characters as 3, so operator 3 must be matched as a whole entry and not as a piece of text.
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100009', 'W9', '100001,13,')"_s);
  execSql(u"update jxc_ckxx set ck_asn = '100001,3,' where ck_sn = '100001'"_s);
  receipt(u"jxc_jhd"_s, u"CJ25030410001"_s, u"100001"_s, 1, 1, 1, u"100001"_s);
  receipt(u"jxc_jhd"_s, u"CJ25030410002"_s, u"100001"_s, 1, 2, 2, u"100009"_s);
  csCgyh = u"1"_s;
  struct Case {
    QString operatorSn, role;
    QStringList listed;
  };
  // Operator 3 is named by warehouse 100001 alone and sees one document; operator 100001 is named
  // by both and sees two. The login precedes the opening of the form in each round.
  for (const Case& c : {Case{u"3"_s, u"100002"_s, {u"CJ25030410001"_s}},
                        Case{u"100001"_s, u"100001"_s, {u"CJ25030410001"_s, u"CJ25030410002"_s}}}) {
    loginAs(c.operatorSn, u"op"_s + c.operatorSn, c.role);
    drive.form<TF_GhsZhgl>(
        [&](TF_GhsZhgl& f) { EXPECT_EQ(column(*f.cxGrid1, u"djh"_s), c.listed) << c.operatorSn.toStdString(); });
  }
}

TEST_F(PartyFilesTest, TheMemoAndTheContactLogAreKeptForThePartnerShown) {
  execSql(u"update jxc_ghsxx set ghs_note = '老客户' where ghs_sn = '100001'"_s);
  drive.command<TF_GhsZhgl>(u"ghsZhgl"_s, [&](TF_GhsZhgl& f) {
    f.cxPage->setCurrentIndex(1);
    EXPECT_EQ(f.tMemo->toPlainText(), u"老客户"_s);
    // The surrounding blanks and the line break must be gone from the stored memo.
    f.tMemo->setPlainText(u"  按月结算 \n"_s);
    f.btnSave->click();
    EXPECT_EQ(value(u"select ghs_note from jxc_ghsxx where ghs_sn = '100001'"_s), u"按月结算"_s);

    f.btnModi->click();  // an empty log: nothing opens
    f.btnDele->click();
    // Queued before btnAdd is clicked below. The first F5 meets an empty note, which brings up the
    // message and leaves the dialog open; the second one saves.
    drive.next<TF_Ghslx_Add>([&](TF_Ghslx_Add& d) {
      EXPECT_EQ(d.tdate->text(), u"2025-03-04"_s);
      EXPECT_EQ(d.comUser->currentText(), u"默认员工"_s);
      prompts.expectMessage(u"联系内容必须填写！"_s);
      drive.press(d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      // The single quotes would end a string literal if the note were pasted into the SQL text, so
      // the saved row also shows that they are handled.
      d.tnote->setPlainText(u"商谈'价格'"_s);
      d.comUser->setCurrentText(u"采购员乙"_s);
      drive.press(d, Qt::Key_F5);
    });
    f.btnAdd->click();
    EXPECT_EQ(column(*f.cxGrid3, u"u_name"_s), QStringList{u"采购员乙"_s});
    // The log keeps the number of the chosen employee, 100002, not the name shown in the grid.
    EXPECT_EQ(value(u"select ghs_sn || '|' || lx_rq || '|' || u_sn from jxc_ghslx"_s), u"100001|2025-03-04|100002"_s);

    // Editing and deleting act on the current row, so one is selected first.
    drive.clickRow(*f.cxGrid3, 0);
    drive.next<TF_Ghslx_Modi>([&](TF_Ghslx_Modi& d) {
      EXPECT_EQ(d.comUser->currentText(), u"采购员乙"_s);
      EXPECT_EQ(d.tdate->text(), u"2025-03-04"_s);
      d.tnote->setPlainText(u"已谈妥"_s);
      d.tdate->setDate(QDate(2025, 3, 2));
      drive.press(d, Qt::Key_F5);
    });
    f.btnModi->click();
    EXPECT_EQ(value(u"select lx_rq || '|' || lx_note from jxc_ghslx"_s), u"2025-03-02|已谈妥"_s);

    // The answer has to be waiting before the click, because the question comes up during it.
    prompts.answer(u"您确定要删除该联系信息吗！"_s, true);
    f.btnDele->click();
    EXPECT_EQ(value(u"select count(*) from jxc_ghslx"_s), u"0"_s);
  });
  prompts.verifyDone();
}

TEST_F(PartyFilesTest, TheCustomerFileListsSalesAndReturnsWithTheirLedgerLines) {
  receipt(u"jxc_lsxsd"_s, u"XS25030410001"_s, u"100002"_s, 1, 16, 10);
  receipt(u"jxc_xsthd"_s, u"XT25030410001"_s, u"100002"_s, 1, -8, -8);
  // The third line belongs to a number that has no header here, so it must not turn up under
  // either listed document.
  execSql(
      u"insert into jxc_goodslist (gl_djh, g_sn, gl_sl, gl_dj, gl_zje, gl_tax, gl_taxje) values "
      "('XS25030410001', 'G', 2, 8, 16, 0, 0), ('XT25030410001', 'G', -1, 8, -8, 0, 0), "
      "('XH25030410001', 'G', 1, 8, 8, 0, 0)"_s);
  // Supplier and customer numbers overlap. The 50 is a supplier balance under the same number and
  // with a later date, so k_type must keep it out of the customer's 6.
  execSql(
      u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_ljje) values ('kh', '100002', '2025-03-04', 6), "
      "('ghs', '100002', '2025-03-05', 50)"_s);
  QString handed;
  QDialog accounts;
  // The factory hands out a dialog that lives on this test's stack; it is unregistered below
  // before that dialog goes away.
  registerCommandForm(u"TF_WlzwKh"_s, [&] { return &accounts; });
  drive.command<TF_Khzhgl>(u"khzhgl"_s, [&](TF_Khzhgl& f) {
    EXPECT_EQ(f.labName->text(), u"普通客户"_s);
    drive.focusOn(*f.tKey);
    drive.type(f, u"HL"_s);
    f.partyPanel->btnOK->click();
    EXPECT_EQ(passCustomerSn, u"100002"_s);
    EXPECT_EQ(column(*f.cxGrid1, u"djh"_s), (QStringList{u"XS25030410001"_s, u"XT25030410001"_s}));
    EXPECT_EQ(column(*f.cxGrid1, u"fktype"_s), (QStringList{u"销售单"_s, u"退货单"_s}));
    // 16 - 8 = 8 due, 10 - 8 = 2 paid, and 6 owed from the customer ledger.
    EXPECT_EQ(amounts(f), u"8.00|2.00|6.00"_s);
    drive.moveToRow(*f.cxGrid1, 1);
    EXPECT_EQ(column(*f.cxGrid2, u"sl"_s), QStringList{u"-1"_s});
    EXPECT_TRUE(f.cxGrid2->isColumnHidden(f.cxGrid2->columnOf(u"taxdj"_s))) << "the tax option is off";

    // The name is copied while the accounts dialog is up, because passValue is expected to be
    // empty again once the click returns.
    runner.expect([&](QDialog& d) {
      EXPECT_EQ(&d, &accounts);
      handed = passValue;
    });
    f.btnZw->click();
    EXPECT_TRUE(passValue.isEmpty());
  });
  registerCommandForm(u"TF_WlzwKh"_s, {});
  EXPECT_EQ(handed, u"华联"_s);

  // The tax option is switched on as well, to show that a missing price right hides the tax
  // columns even then. Both are set before the form is opened again.
  canSeePrice = false;
  csHs = u"1"_s;
  drive.command<TF_Khzhgl>(u"khzhgl"_s, [&](TF_Khzhgl& f) {
    drive.focusOn(*f.tKey);
    drive.type(f, u"HL"_s);
    drive.press(f, Qt::Key_F5);
    // Makes sure a line is loaded, so the column checks do not run on an empty grid.
    ASSERT_EQ(f.cxGrid2->query()->recordCount(), 1);
    for (const QString& hidden : {u"dj"_s, u"zje"_s, u"je"_s, u"taxdj"_s, u"taxje"_s, u"tax"_s})
      EXPECT_TRUE(f.cxGrid2->isColumnHidden(f.cxGrid2->columnOf(hidden))) << hidden.toStdString();
    EXPECT_FALSE(f.cxGrid2->isColumnHidden(f.cxGrid2->columnOf(u"sl"_s)));
  });
}

TEST_F(PartyFilesTest, ADoubleClickPreviewsTheDocumentThroughItsPrint) {
  // The print looks for its layouts under programDir(), so those beside the test binary are copied
  // there first. QFile::copy does not overwrite a file that already exists.
  QDir().mkpath(programDir() + u"/report"_s);
  for (const QFileInfo& layout :
       QDir(QCoreApplication::applicationDirPath() + u"/report"_s).entryInfoList({u"*.fr3"_s}))
    QFile::copy(layout.filePath(), programDir() + u"/report/"_s + layout.fileName());
  receipt(u"jxc_jhd"_s, u"CJ25030410001"_s, u"100001"_s, 1, 10, 10);
  QString layout;
  // Installed before the double click; it keeps only the layout's file name, which tells a
  // purchase print from the others.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layout = QFileInfo(report.fileName()).fileName();
    return 0;
  });
  drive.command<TF_GhsZhgl>(u"ghsZhgl"_s, [&](TF_GhsZhgl& f) { drive.doubleClickRow(*f.cxGrid1, 0); });
  EXPECT_EQ(layout, u"cgjh.fr3"_s);
}

}  // namespace
