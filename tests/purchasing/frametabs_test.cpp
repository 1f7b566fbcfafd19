// The pending and query tabs of the document frame on a kind defined here, a transfer between
// two warehouses with no party: the source and target warehouses of the pending list and its
// search, the explanation per kind, a member's filter field and "高级查询" through the tab's
// own calls, the document viewed from every list, and each list kind's print.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "documents/documentform.h"
#include "documents/documentrules.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the descriptor of a made-up transfer document once and shares it by reference:
// TransferRules hands it out, and the member form below passes those rules to the frame's base
// class. Tests then put rows into jxc_kcdbd and jxc_dbsp by SQL, open the form, and work its
// pending and query tabs. The form's lists read the shared datasets of F_DataModule, so a test can
// look at either the dataset or the grid. Searches and viewed documents are recorded on the form
// itself, where the tests check them.
const docs::DocumentKind& transferKind() {
  static const docs::DocumentKind kind = [] {
    docs::DocumentKind k;
    k.prefix = u"DB"_s;
    k.tag = u"kcdb"_s;
    k.staffTag = u"kcdb"_s;
    k.caption = u"库存调拨"_s;
    k.tabCaptions = {u"库存调拨单"_s, u"待审核调拨单"_s, u"库存调拨查询"_s};
    k.tables.header = u"jxc_kcdbd"_s;
    k.tables.lines = u"jxc_dbsp"_s;
    k.tables.number = u"gl_djh"_s;
    k.tables.date = u"db_dbrq"_s;
    k.tables.setHeaderColumns(u"db"_s);
    // The two warehouse columns belong together with the SourceAndTarget mode set below: ck_out is
    // the warehouse the goods leave, ck_in the one they reach. The pending list turns the pair
    // into the names dcck and drck.
    k.tables.warehouse = u"ck_out"_s;
    k.tables.targetWarehouse = u"ck_in"_s;
    k.warehouse = docs::WarehouseMode::SourceAndTarget;
    k.staffFlag = u"u_kc"_s;
    k.rights = {.module = u"kcgl"_s, .entry = 1, .audit = 8, .unaudit = 12};
    k.messages.logDelete = u"删除库存调拨单："_s;
    k.printing.listTitle = u"待审核库存调拨货品单据表"_s;
    return k;
  }();
  return kind;
}

class TransferRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return transferKind(); }
  // Posts nothing, so no stock or ledger changes here. The audited transfers of these tests are
  // rows inserted with status 1, not documents that went through an audit.
  void post(const QString&) override {}
};

// One rules object serves every form constructed here; being static, it outlives them.
TransferRules& transferRules() {
  static TransferRules rules;
  return rules;
}

}  // namespace

// The member: its descriptor, its lists and nothing of the frame's.
class TF_TestTransfer : public docs::DocumentForm {
  Q_OBJECT
 public:
  // Sets up both tabs by their public calls alone. The base class is constructed first, which is
  // why cxTab2 and cxTab3 can be used in the body.
  explicit TF_TestTransfer(QWidget* parent = nullptr) : docs::DocumentForm(transferRules(), parent) {
    docs::PendingTabSetup setup;
    setup.lineColumns = u"s.id, s.gl_djh, s.g_sn, g.g_name, s.db_sl"_s;
    // The explanation is a fixed sentence with this noun put in; the first test checks the text
    // that results.
    setup.explanation = docs::pendingExplanation(u"库存调拨单"_s);
    cxTab2->bind(*this, setup, {});
    tKey = new QLineEdit;
    tKey->setObjectName(u"tKey"_s);
    cxTab3->addFilterField(u"调出仓库："_s, tKey, 1);
    cxTab3->setNumberColumn(u"gl_djh"_s);
    // The tab runs this callback whenever it wants its list filled. The member decides what is
    // queried, the tab decides when.
    cxTab3->search = [this] { searchAudited(); };
    // Records the number instead of opening a document, so a test can check which row was chosen
    // and in what order.
    cxTab3->viewDocument = [this](const QString& no) { viewed << no; };
    cxTab3->setListPrint(docs::QueryList::Documents, {.title = u"库存调拨货品单据表"_s});
    // The summary's print carries a total of its zje column between a label and a unit. With one
    // audited line of 10 it reads 10.00元.
    cxTab3->setListPrint(docs::QueryList::Summary,
                         {.title = u"库存调拨货品汇总表"_s, .totals = {{u"zje"_s, u"总金额合计："_s, u"元"_s}}});
    cxTab3->cxGrid2->setQueryModel(&F_DataModule->D_Dbdjb);
    cxTab3->cxGrid3->setQueryModel(&F_DataModule->D_Dbdjb1);
  }

  // The audited transfers whose source warehouse's name contains the key; per goods, the
  // documents holding the current goods below.
  void searchAudited() {
    // Counted ahead of the branch, so a search of either view is seen by the test.
    ++searches;
    // The key matches anywhere in the name. An empty field gives two percent signs, which match
    // every name, so clearing the field lists every audited transfer again.
    const QVariantMap key{{u"k"_s, u"%"_s + tKey->text().trimmed() + u"%"_s}};
    if (cxTab3->rHzb->isChecked()) {
      // Both views share cxGrid2, so each branch first attaches the model of the query it is about
      // to open.
      cxTab3->cxGrid2->setQueryModel(&F_DataModule->D_Dbhzb);
      // Lines are joined to their header for the status and the source warehouse, then added up
      // per goods. Two audited transfers of G, each 2 pieces for 10, become one row with sl 4 and
      // zje 20; pending ones stay out through db_status = 1.
      openQuery(F_DataModule->Q_Dbhzb,
                u"select s.g_sn, sum(s.db_sl) as sl, sum(s.db_zje) as zje from jxc_dbsp s join jxc_kcdbd a on "
                "a.gl_djh = s.gl_djh join jxc_ckxx c on c.ck_sn = a.ck_out where a.db_status = 1 and c.ck_name "
                "like :k group by s.g_sn order by s.g_sn"_s,
                key);
      cxTab3->cxGrid2->addSum(u"zje"_s, 2);
      cxTab3->cxGrid3->setQueryModel(&F_DataModule->D_Dbhzb1);
      // Binds no key. The descending order matters to the tests: of DB25030310001 and
      // DB25030310002 the second is row 0.
      openQuery(F_DataModule->Q_Dbhzb1,
                u"select a.gl_djh, s.db_sl from jxc_dbsp s join jxc_kcdbd a on a.gl_djh = s.gl_djh "
                "where a.db_status = 1 order by a.gl_djh desc"_s);
      // Leaves here so that the document list below does not replace the summary in cxGrid2.
      return;
    }
    // Needed after a visit to the summary, which left cxGrid2 on another model.
    cxTab3->cxGrid2->setQueryModel(&F_DataModule->D_Dbdjb);
    openQuery(F_DataModule->Q_Dbdjb,
              u"select a.gl_djh, a.db_dbrq, c.ck_name as dcck from jxc_kcdbd a join jxc_ckxx c on c.ck_sn = a.ck_out "
              "where a.db_status = 1 and c.ck_name like :k order by a.gl_djh desc"_s,
              key);
  }

  QLineEdit* tKey;
  // Grows with each search, including those the tab starts by itself, so tests compare it with an
  // earlier value.
  int searches = 0;
  QStringList viewed;

 protected:
  // Must name the same dataset as lineModel and openLines: the query, its model and the statement
  // all concern Q_Dbsp.
  qdb::Query& lineQuery() override { return F_DataModule->Q_Dbsp; }
  qdb::QueryModel& lineModel() override { return F_DataModule->D_Dbsp; }
  // Lines are picked by document and by operator name, so a line stored under another a_name would
  // not appear. The fixture writes 'admin' for that reason.
  void openLines(const QString& number) override {
    openQuery(F_DataModule->Q_Dbsp, u"select * from jxc_dbsp where gl_djh = :n and a_name = :op order by id"_s,
              {{u"n"_s, number}, {u"op"_s, curOperatorName}});
  }
  // This and the two overrides below return empty results, enough for tests that neither scan a
  // barcode nor save a document.
  QString barcodeGoods(const QString&) override { return {}; }
  std::optional<QVariantMap> barcodeLine(const QString&) override { return std::nullopt; }
  docs::SaveRequest saveRequest() override { return {}; }
};

QUI_FORM_INSTANCE(TF_TestTransfer, F_TestTransfer)
QUARROW_COMMAND_FORM(TF_TestTransfer, F_TestTransfer)

namespace {

// Starts each test with goods G, two warehouses besides the W1 of the base fixture, and two
// pending transfers out of W1. Audited transfers are added by the tests that need them.
class FrameTabsTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    // The short code MD is stored in capitals and searched as "md", so the first test also covers
    // a search that ignores case.
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_jm, ck_asn) values ('200002', '门店', 'MD', '')"_s);
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_jm, ck_asn) values ('200003', '仓三', 'CS', '')"_s);
    transfer(u"DB25030410001"_s, u"100001"_s, u"200002"_s, 0);
    transfer(u"DB25030410002"_s, u"100001"_s, u"200003"_s, 0);
  }
  // Writes a header and one line directly, without the document service. Status 0 makes the
  // transfer pending, 1 audited.
  static void transfer(const QString& no, const QString& out, const QString& in, int status) {
    execSql(
        u"insert into jxc_kcdbd (gl_djh, ck_out, ck_in, db_dbrq, db_status, u_sn, db_note, a_name) "
        "values (:no, :out, :in, '2025-03-04', :st, '100001', '', 'admin')"_s,
        {{u"no"_s, no}, {u"out"_s, out}, {u"in"_s, in}, {u"st"_s, status}});
    // 2 pieces at 5 make the 10 that the summary and its printed total are checked against.
    execSql(u"insert into jxc_dbsp (gl_djh, g_sn, db_sl, db_dj, db_zje, a_name) values (:no, 'G', 2, 5, 10, 'admin')"_s,
            {{u"no"_s, no}});
  }
  // Reads by row index, giving the values in the order of the open query.
  static QStringList column(const qdb::Query& q, const QString& name) {
    QStringList values;
    for (int row = 0; row < q.recordCount(); ++row) values << q.value(row, name).toString();
    return values;
  }
};

TEST_F(FrameTabsTest, ThePendingListShowsBothWarehousesAndFindsADocumentByItsTarget) {
  drive.form<TF_TestTransfer>([&](TF_TestTransfer& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& tab = *form.cxTab2;
    EXPECT_TRUE(tab.lblExplanation->text().startsWith(u"说明：“待审核”的库存调拨单只有变成“已审核”状态后，"_s));
    qdb::Query& list = F_DataModule->Q_Shdj;
    // Both transfers leave W1, so the source column alone could not tell them apart; the target
    // column does.
    EXPECT_EQ(column(list, u"dcck"_s), (QStringList{u"W1"_s, u"W1"_s}));
    EXPECT_EQ(column(list, u"drck"_s), (QStringList{u"门店"_s, u"仓三"_s}));
    // The target's short code, then its name, find the one document.
    for (const QString& key : {u"md"_s, u"仓三"_s}) {
      tab.tchkKey->setText(key);
      // Focus goes to the search field before Return is pressed, as it would for a user typing
      // there.
      FormDriver::focusOn(*tab.tchkKey);
      FormDriver::press(form, Qt::Key_Return);
      // The second key must replace the first result, not narrow it: 仓三 is not among the rows
      // found for "md".
      ASSERT_EQ(list.recordCount(), 1) << key.toStdString();
    }
    EXPECT_EQ(tab.LabelDjh->text(), u"DB25030410002"_s);
  });
}

TEST_F(FrameTabsTest, TheQueryTabRunsTheMembersFilterFieldAndAdvancedSearchAndViewsFromEveryList) {
  // 门店 is the target of the first transfer and the source of the second. A search by source
  // warehouse must therefore find the second alone.
  transfer(u"DB25030310001"_s, u"100001"_s, u"200002"_s, 1);
  transfer(u"DB25030310002"_s, u"200002"_s, u"100001"_s, 1);
  drive.form<TF_TestTransfer>([&](TF_TestTransfer& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& tab = *form.cxTab3;
    EXPECT_FALSE(tab.btn_Cx->isVisibleTo(&tab));  // no filter dialog given
    // Rows are there before anything was typed: showing the tab has already run the member's
    // search. The two pending transfers are not among them.
    EXPECT_EQ(tab.cxGrid2->model()->rowCount(), 2);

    // Enter in the member's field queries.
    const int before = form.searches;
    form.tKey->setText(u"门店"_s);
    FormDriver::focusOn(*form.tKey);
    FormDriver::press(form, Qt::Key_Return);
    EXPECT_GT(form.searches, before);
    ASSERT_EQ(tab.cxGrid2->model()->rowCount(), 1);
    // A double click and the button must lead to the same callback, hence the same number twice.
    drive.doubleClickRow(*tab.cxGrid2, 0);
    tab.btn_ChaKan->click();
    EXPECT_EQ(form.viewed, (QStringList{u"DB25030310002"_s, u"DB25030310002"_s}));

    int advanced = 0;
    // Giving the tab a handler is what makes the button appear.
    tab.setAdvancedSearch([&] { ++advanced; });
    EXPECT_TRUE(tab.btn_Cx->isVisibleTo(&tab));
    tab.btn_Cx->click();
    EXPECT_EQ(advanced, 1);

    // Per goods: the document viewed is the lower list's row.
    form.tKey->clear();
    tab.rHzb->click();
    ASSERT_EQ(tab.cxGrid3->model()->rowCount(), 2);
    // Row 1 is the older document and the double click then takes row 0, so the expected numbers
    // come in ascending order although the list is descending.
    drive.clickRow(*tab.cxGrid3, 1);
    form.viewed.clear();
    tab.btn_ChaKan->click();
    drive.doubleClickRow(*tab.cxGrid3, 0);
    EXPECT_EQ(form.viewed, (QStringList{u"DB25030310001"_s, u"DB25030310002"_s}));
  });
}

TEST_F(FrameTabsTest, EachListKindPrintsUnderItsTitleWithItsTotals) {
  transfer(u"DB25030310001"_s, u"100001"_s, u"200002"_s, 1);
  QTemporaryDir out;
  QStringList texts;
  // Takes the place of the preview window: each report goes to a numbered PDF and its text is
  // collected. The hook holds references to locals of this test, so it is removed before they go
  // out of scope.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const QString file = out.filePath(QString::number(texts.size()) + u".pdf"_s);
    report.exportPdf(file);
    texts << pdfText(file);
    return 0;
  });
  drive.form<TF_TestTransfer>([&](TF_TestTransfer& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& tab = *form.cxTab3;
    // Printed first from the document list, then from the summary; texts[0] and texts[1] rely on
    // that order.
    tab.btn_Prin3->click();
    tab.rHzb->click();
    tab.btn_Prin3->click();
  });
  qreport::setPreviewHook({});
  // Stops the test here if a print is missing, since the lines below index both texts.
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].contains(u"库存调拨货品单据表"_s)) << texts[0].toStdString();
  EXPECT_TRUE(texts[1].contains(u"库存调拨货品汇总表"_s)) << texts[1].toStdString();
  EXPECT_TRUE(texts[1].contains(u"总金额合计"_s) && texts[1].contains(u"10.00元"_s)) << texts[1].toStdString();
}

}  // namespace

#include "frametabs_test.moc"
