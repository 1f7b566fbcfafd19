// The document frame on a kind of its own: a customer booking declared here by its
// descriptor, its rules and its picker kind alone (a customer party, no warehouse, no stock).
// It chooses its customer, takes goods through the frame's picker, asks its own question at
// save, lists the document pending, audits it there and prints it, with no form code of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/derivedkinds.h"
#include "documents/documentform.h"
#include "documents/goodspicker.h"
#include "documents/pendingtab.h"
#include "documents/wizardform.h"
#include "documents/wizardtab.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// The lambda fills the descriptor once, on the first call, and later callers share that const
// object by reference. BookingRules::kind() hands the same object to the frame, so a change here
// reaches the entry tab, the pending tab, the print and the save together. The party is a customer
// and the warehouse mode is None, which is why the first test expects no warehouse box.
const docs::DocumentKind& bookingKind() {
  static const docs::DocumentKind kind = [] {
    docs::DocumentKind k;
    k.prefix = u"XD"_s;
    k.tag = u"khyd"_s;
    k.staffTag = u"khyd"_s;
    k.caption = u"客户预订"_s;
    k.tabCaptions = {u"客户预订"_s, u"待审核预订单"_s};
    k.tables.header = u"jxc_xsd"_s;
    k.tables.lines = u"jxc_xssp"_s;
    k.tables.number = u"gl_djh"_s;
    k.tables.date = u"ls_xsrq"_s;
    k.tables.setHeaderColumns(u"ls"_s);
    k.tables.party = u"kh_sn"_s;
    k.party = docs::PartyKind::Customer;
    k.warehouse = docs::WarehouseMode::None;
    k.stocktakeGuard = false;
    // The handler for a booking is matched on this user column; the salesman inserted in SetUp has
    // u_xs set to 1 and his other two flags at 0.
    k.staffFlag = u"u_xs"_s;
    k.rights = {.module = u"xsgl"_s, .entry = 18, .audit = 19, .unaudit = 20};
    k.messages = {.noLines = u"没有预订商品，不能保存！"_s,
                  .noParty = u"请选择客户！"_s,
                  .noHandler = u"请选择经办人！"_s,
                  .saveAndAudit = u"单据保存后将直接审核，是否确认保存？"_s,
                  .savePending = u"单据保存后处于“未审核”状态，是否确认保存？"_s,
                  .logPending = u"增加未审核客户预订单"_s,
                  .logDelete = u"删除客户预订单："_s};
    k.printing = {.templateFull = u"xsd.fr3"_s, .printKind = u"xsd"_s, .listTitle = u"待审核客户预订单"_s};
    k.features = {.barcodePanel = false, .partyPanel = true, .account = true};
    // paidFollows holds the address of the setting, not its text. The descriptor is built once per
    // process while SetUp assigns csXsje for each test, so a copied value would go stale. The due
    // and paid columns named here are the ones the tests read back, 4|4 for one line of G and 8|8
    // for two.
    k.shape.due = {.caption = u"应收金额："_s,
                   .totalColumn = u"ls_zje"_s,
                   .paidFollows = &csXsje,
                   .needs = {.priceRight = true},
                   .dueColumn = u"ls_yfje"_s,
                   .paidColumn = u"ls_sfje"_s};
    k.shape.accountColumn = u"ls_kmmc"_s;
    // Column rights are declared per column for the line grids: the two cost columns depend on the
    // cost right, the price and total columns on the price right.
    k.columnRights = {{docs::kLineGrids, {u"ls_cbj"_s, u"ls_zcb"_s}, {.costRight = true}},
                      {docs::kLineGrids, {u"ls_dj"_s, u"ls_zje"_s}, {.priceRight = true}}};
    // Columns named here show a caption in place of the raw column name. The first test checks
    // both sides: the three captions are present and the bare ls_zje is not.
    k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s}, {u"ls_dj"_s, u"单价"_s}, {u"ls_zje"_s, u"总金额"_s}};
    // This name has to equal the one SetUp registers the picker under, because F2 on the form
    // reaches the picker through the command form registry.
    k.pickerForm = u"TF_Khyd_Add"_s;
    return k;
  }();
  return kind;
}

// The picker's half of the booking, built once like bookingKind(). Its lines table and number
// column repeat tables.lines and tables.number of the descriptor; if they differed, the picker
// would stage lines where the form does not look for them.
const docs::PickerKind& bookingPicker() {
  static const docs::PickerKind kind = [] {
    docs::PickerKind k{u"增加商品(客户预订)"_s, u"jxc_xssp"_s, u"gl_djh"_s, {}, u"khyd_add"_s, u"khyd_modi"_s};
    k.columns = {.price = u"ls_dj"_s,
                 .quantity = u"ls_sl"_s,
                 .amount = u"ls_je"_s,
                 .total = u"ls_zje"_s,
                 .discount = u"ls_dzl"_s,
                 .received = u"ls_cksl"_s,
                 .salePrice = u"ls_lsj"_s,
                 .cost = u"ls_cbj"_s,
                 .totalCost = u"ls_zcb"_s};
    // With goods issue off, a staged line counts as issued at once: one unit of G gets ls_sl 1 and
    // ls_cksl 1, as the first test reads back.
    k.received = docs::ReceivedRule::UnlessIssuing;
    // With this off the same goods may be staged twice; the test on the due and received amounts
    // relies on it to get two lines of G from two double-clicks.
    k.repeatCheck = false;
    k.proposePrice = &docs::proposedSalePrice;
    k.defaultLine = &docs::saleDefaultLine;
    k.listPrice = {u"g_sj"_s, u"参考售价"_s, {.priceRight = true}};
    return k;
  }();
  return kind;
}

// The booking's rules: a price below the goods' cost is asked about; the audit books nothing.
class BookingRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return bookingKind(); }
  // Lines are staged in jxc_xssp before the document has a header, so the check reads them by
  // document number and operator. One line under cost is enough, hence the limit of 1. A found row
  // gives a non-empty value and the question; no row gives goOn(). For G the price 4 is below the
  // cost 5, so each booking saved in these tests is asked about.
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest&) const override {
    const bool belowCost = !queryValue(
                                u"select 1 from jxc_xssp where gl_djh = :n and a_name = :op and ls_dj < ls_cbj "
                                "limit 1"_s,
                                {{u"n"_s, number}, {u"op"_s, curOperatorName}})
                                .isEmpty();
    return {belowCost ? docs::SaveVerdict::ask(u"有商品的售价低于成本价，确认保存吗？"_s) : docs::SaveVerdict::goOn()};
  }
  // The frame calls this at audit. Left empty, it makes the status and checker the tests read
  // after an audit the frame's own work.
  void post(const QString&) override {}
};

// Fixture for the booking tests. It sets the global settings, stores goods priced under their cost
// and a customer with a salesman, and registers the form and picker factories that the driver and
// F2 open by name. The settings and the registry outlive a test, so TearDown has to undo each of
// them.
class FrameKindTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    // At 0 a saved document stays pending, so the tests answer the "未审核" confirmation and then
    // find status 0 in the header.
    csShdj = u"0"_s;
    csXsje = u"0"_s;
    csXsyh = u"1"_s;
    csTmzdsc = u"1"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    // The sale price of 4 is put under the cost of 5 on purpose: it makes the rules ask their
    // question, and it gives the staged line its ls_dj of 4 and ls_cbj of 5.
    execSql(u"update jxc_goods set g_sj = 4, g_pjjj = 5 where g_sn = 'G'"_s);
    execSql(u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_jy) values ('100002', '售货员乙', 0, 1, 0)"_s);
    // The customer type comes from whichever row jxc_khtype already has, so an empty type table
    // would insert no customer at all. The salesman's number in kh_usn, written with its trailing
    // comma, is what lets the form propose 售货员乙 for this customer.
    execSql(
        u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_tele, kh_address, kt_sn, z_name, kh_forbid, "
        "kh_usn, kh_uname, ck_sn) select '100002', '东城超市', 'DCCS', '王经理', '0731-555', '东城路', kt_sn, "
        "'省会地区', "
        "0, '100002,', '售货员乙,', '-1' from jxc_khtype limit 1"_s);
    QDir().mkpath(programDir() + u"/report"_s);
    // QFile::copy does not overwrite: where the template is already in the report folder the call
    // returns false and the existing file stays in use.
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/xsd.fr3"_s, programDir() + u"/report/xsd.fr3"_s);
    // Static storage lets the captureless factory below name the rules, and keeps them alive
    // longer than any form built on them.
    static BookingRules rules;
    registerCommandForm(u"docs::DocumentForm"_s, [] {
      // QPointer turns null when the form is deleted. Repeated lookups within a test therefore get
      // the same form, and the first lookup after TearDown builds a fresh one; a plain static
      // pointer would dangle from the second test on.
      static QPointer<docs::DocumentForm> form;
      if (!form) form = new docs::DocumentForm(rules);
      return static_cast<QDialog*>(form.data());
    });
    registerCommandForm(u"TF_Khyd_Add"_s, [] {
      static QPointer<docs::GoodsPicker> picker;
      if (!picker) picker = new docs::GoodsPicker(bookingPicker());
      return static_cast<QDialog*>(picker.data());
    });
  }
  void TearDown() override {
    // The widgets are deleted while their factories are still registered, since commandForm()
    // finds them by name; the empty factories follow afterwards.
    for (const char* name : {"docs::DocumentForm", "TF_Khyd_Add"})
      if (QDialog* d = commandForm(QString::fromLatin1(name))) delete d;
    registerCommandForm(u"docs::DocumentForm"_s, {});
    registerCommandForm(u"TF_Khyd_Add"_s, {});
    for (QString* s : {&csShdj, &csXsje, &csXsyh, &csTmzdsc}) s->clear();
    passCustomerSn.clear();
    // The hook set by the print test captures locals of that test by reference, so it must not
    // stay installed once the test is over.
    qreport::setPreviewHook({});
    ReceiptShopTest::TearDown();
  }
};

TEST_F(FrameKindTest, ACustomerKindSavesListsAuditsAndPrintsOnTheFrameAlone) {
  QString no;
  // The ASSERT macros inside this lambda return from the lambda only. The checks after the form is
  // closed still run, with the number left empty if the lambda stopped before reading it.
  drive.form<docs::DocumentForm>([&](docs::DocumentForm& form) {
    // The customer's panel: typed into the customer box, the list narrows; F5 takes the row.
    ASSERT_TRUE(form.partyBox);
    EXPECT_EQ(form.partyBox->objectName(), u"tkh"_s);
    EXPECT_EQ(form.comCk, nullptr) << "a kind without a warehouse has no warehouse box";
    EXPECT_EQ(form.control<QLabel>(u"gldjh"_s), form.numberLabel);
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    // Selecting the text first makes the typing replace whatever the box holds, so the list
    // narrows by 东城 alone.
    form.partyBox->selectAll();
    drive.type(form, u"东城"_s);
    ASSERT_TRUE(form.partyPanel->isVisible());
    EXPECT_EQ(form.partyPanel->objectName(), u"RzPanelKh"_s);
    EXPECT_EQ(form.partyGrid->model()->rowCount(), 1);
    EXPECT_EQ(form.btnGhsAdd->text(), u"添加客户(F8)"_s);
    EXPECT_EQ(form.btnGhsAdd->objectName(), u"btnKhAdd"_s);
    const auto* model = form.partyGrid->model();
    QStringList captions;
    // Hidden columns are left out, so the expectation covers what the user sees rather than what
    // the query returns.
    for (int c = 0; c < model->columnCount(); ++c)
      if (!form.partyGrid->isColumnHidden(c)) captions << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(captions.contains(u"客户类型"_s) && captions.contains(u"所属地区"_s))
        << captions.join(u',').toStdString();
    // While the customer panel is open F5 takes the highlighted row; the same key saves the
    // document further down, once the panel is closed.
    drive.press(form, Qt::Key_F5);
    EXPECT_EQ(form.partyBox->text(), u"东城超市"_s);
    EXPECT_EQ(passCustomerSn, u"100002"_s);
    EXPECT_EQ(form.comUser->currentText(), u"售货员乙"_s) << "csXsyh: the customer's own salesman first";
    QStringList labels;
    for (const QLabel* l : form.cxTab1->findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(u"实收金额："_s) && labels.contains(u"同时选择收款账户："_s) &&
                labels.contains(u"应收金额："_s))
        << labels.join(u',').toStdString();

    // Goods through the frame's picker: a double-click stages the sale's default line.
    runner.expect<docs::GoodsPicker>([&](docs::GoodsPicker& picker) {
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    // The text reads price 4, quantity 1, total 4, cost 5, issued 1. The total is 4 × 1, and the
    // cost stands above the price, which sets up the question at save.
    EXPECT_EQ(tableText(u"select ls_dj, ls_sl, ls_zje, ls_cbj, ls_cksl from jxc_xssp order by id"_s, {}, u" "_s),
              u"4 1 4 5 1"_s)
        << "the sale price, its cost and, goods issue off, issued at once";
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 4);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 4) << "csXsje 0: received as due";
    QStringList lineCaptions;
    for (int c = 0; c < form.cxGrid->model()->columnCount(); ++c)
      lineCaptions << form.cxGrid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(lineCaptions.contains(u"商品编号"_s) && lineCaptions.contains(u"单价"_s) &&
                lineCaptions.contains(u"总金额"_s) && !lineCaptions.contains(u"ls_zje"_s))
        << "the lines under the kind's captions: " << lineCaptions.join(u',').toStdString();

    // Print of the document on screen: the customer's variables.
    QTemporaryDir out;
    QString printed;
    // The hook receives the report in place of a preview window, exports it to a temporary PDF and
    // reads its text back. It has to be installed before the print action is triggered.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      report.exportPdf(out.filePath(u"khyd.pdf"_s));
      printed = pdfText(out.filePath(u"khyd.pdf"_s));
      return 0;
    });
    form.btnPrin_X->trigger();
    EXPECT_TRUE(printed.contains(u"东城超市"_s) && printed.contains(u"王经理"_s)) << printed.toStdString();

    // The kind's question, after the frame's refusals and before the save's confirmation.
    no = form.entry().number();
    prompts.strict().answer(u"低于成本价"_s, true).answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
    // Fields in order: status 0 for pending, the customer, the handler, due and received. The two
    // 100002 are different keys that happen to be equal, one from jxc_khxx and one from jxc_user.
    EXPECT_EQ(tableText(u"select ls_status, kh_sn, u_sn, ls_yfje, ls_sfje from jxc_xsd where gl_djh = :n order by id"_s,
                        {{u"n"_s, no}}, u"|"_s),
              u"0|100002|100002|4|4"_s);

    // Listed pending on the frame's own tab, and audited there.
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    EXPECT_EQ(pending.selectedNumber(), no);
    // Choosing the row loads the document's lines into the lower grid; the one staged line is
    // expected there before the audit.
    drive.clickRow(*pending.cxGrid21, 0);
    EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 1);
    prompts.answer(u"审核"_s, true);
    pending.btn_Check->click();
    prompts.verifyDone();
    // An audited document leaves the pending list, so an empty list is the first sign that the
    // audit went through; the header is checked after the form has closed.
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
  });
  EXPECT_EQ(value(u"select ls_status || '|' || ls_checker from jxc_xsd where gl_djh = :n"_s, {{u"n"_s, no}}),
            u"1|admin"_s);
}

TEST_F(FrameKindTest, ClosingWithYesAsksTheKindsQuestionAsF5Does) {
  drive.form<docs::DocumentForm>([&](docs::DocumentForm& form) {
    runner.expect<docs::GoodsPicker>([&](docs::GoodsPicker& picker) {
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    // No to the kind's question keeps the document unsaved; the form closes all the same.
    prompts.strict().answer(u"当前单据还未保存"_s, true).answer(u"低于成本价"_s, false);
    drive.press(form, Qt::Key_Escape);
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_FALSE(form.isVisible());
  });
  // No header was written, but the staged line remains in jxc_xssp, since lines are stored when
  // picked and not when saved.
  EXPECT_EQ(count(u"jxc_xsd"_s), 0);
  EXPECT_EQ(count(u"jxc_xssp"_s), 1) << "the operator's lines wait for the next showing";
}

TEST_F(FrameKindTest, APendingDocumentsDueAndReceivedFollowItsLinesAsItsKindDeclares) {
  drive.form<docs::DocumentForm>([&](docs::DocumentForm& form) {
    runner.expect<docs::GoodsPicker>([&](docs::GoodsPicker& picker) {
      const int row = drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s);
      // Two double-clicks on one row stage two separate lines of G at 4 each, so the saved booking
      // is due 8.
      drive.doubleClickRow(*picker.cxGrid1, row);
      drive.doubleClickRow(*picker.cxGrid1, row);
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    prompts.answer(u"低于成本价"_s, true).answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje from jxc_xsd order by id"_s, {}, u"|"_s), u"8|8"_s);

    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    drive.clickRow(*pending.cxGrid21, 0);
    ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 2);
    // Row 1 is the second line. Either would do, as both cost 4, but one has to be current because
    // the delete button works on the selected goods.
    drive.clickRow(*pending.cxGrid22, 1);
    prompts.answer(u"删除当前选中的商品"_s, true);
    pending.btnDele->click();
    prompts.verifyDone();
    EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 1);
  });
  // Deleting one of the two lines takes both columns from 8 to 4: the due follows the sum of the
  // lines, and the received amount follows the due because csXsje is 0.
  EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje from jxc_xsd order by id"_s, {}, u"|"_s), u"4|4"_s)
      << "the booking's due and received columns, from its due box";
}

// A stock move between two warehouses declared here: no party, the source and target boxes
// of the frame, the barcode taken when Enter is released.
QVariantMap moveLine(const QString& goodsSn) {
  return {{u"g_sn"_s, goodsSn}, {u"db_sl"_s, 1}, {u"db_dj"_s, 5}, {u"db_zje"_s, 5}, {u"db_sj"_s, 4}};
}

// A kind with two warehouses and no party columns. The source goes to ck_out and the target to
// ck_in of the header, and the frame then shows the second warehouse box, comCk2.
const docs::DocumentKind& moveKind() {
  static const docs::DocumentKind kind = [] {
    docs::DocumentKind k;
    k.prefix = u"DB"_s;
    k.tag = u"ckyd"_s;
    k.staffTag = u"ckyd"_s;
    k.caption = u"仓库移动"_s;
    k.tabCaptions = {u"仓库移动单"_s, u"待审核移动单"_s};
    k.tables.header = u"jxc_kcdbd"_s;
    k.tables.lines = u"jxc_dbsp"_s;
    k.tables.number = u"gl_djh"_s;
    k.tables.date = u"db_dbrq"_s;
    k.tables.setHeaderColumns(u"db"_s);
    k.tables.warehouse = u"ck_out"_s;
    k.tables.targetWarehouse = u"ck_in"_s;
    k.warehouse = docs::WarehouseMode::SourceAndTarget;
    k.captions.warehouse = u"调出仓库："_s;
    k.messages = {.noLines = u"没有调拨商品，不能保存！"_s,
                  .noHandler = u"请选择经办人！"_s,
                  .noWarehouse = u"请选择仓库！"_s,
                  .saveAndAudit = u"保存后将直接审核"_s,
                  .savePending = u"单据保存后处于“未审核”状态，是否确认保存？"_s,
                  .logPending = u"增加未审核仓库移动单"_s};
    // With barcodeOnKeyUp the scan is taken on the release of Enter; the test sends press and
    // release apart to tell the two moments from each other.
    k.features = {.barcodePanel = true, .barcodeOnKeyUp = true};
    k.shape.barcodeLine = &moveLine;
    return k;
  }();
  return kind;
}

class MoveRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return moveKind(); }
  // A non-empty text stops the save and is shown to the user; an empty string lets it go on. With
  // W1 in both boxes 100001 equals 100001 and the move is refused.
  QString refuseSave(const docs::SaveRequest& r) const override {
    return r.warehouseSn == r.targetWarehouseSn ? u"调出仓库与调入仓库不能相同！"_s : QString();
  }
  void post(const QString&) override {}
};

// Fixture for the move. It adds a second warehouse, W2 with number 100002, so that source and
// target can differ; the form is registered as in the booking fixture, without a picker because
// lines come in by barcode.
class FrameMoveTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    csShdj = u"0"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100002', 'W2', '')"_s);
    static MoveRules rules;
    registerCommandForm(u"docs::DocumentForm"_s, [] {
      static QPointer<docs::DocumentForm> form;
      if (!form) form = new docs::DocumentForm(rules);
      return static_cast<QDialog*>(form.data());
    });
  }
  void TearDown() override {
    if (QDialog* d = commandForm(u"docs::DocumentForm"_s)) delete d;
    registerCommandForm(u"docs::DocumentForm"_s, {});
    csShdj.clear();
    ReceiptShopTest::TearDown();
  }
};

TEST_F(FrameMoveTest, SourceAndTargetWarehousesAndTheBarcodeOnKeyRelease) {
  drive.form<docs::DocumentForm>([&](docs::DocumentForm& form) {
    EXPECT_EQ(form.partyBox, nullptr);
    ASSERT_TRUE(form.comCk2);
    EXPECT_EQ(form.comCk->currentText(), u"W1"_s);
    EXPECT_EQ(form.comCk2->currentText(), value(u"select ck_name from jxc_ckxx order by id limit 1 offset 1"_s))
        << "the target starts on the second warehouse";
    ASSERT_TRUE(form.tSptm->hasFocus());
    drive.type(form, u"690001"_s);
    QTest::keyPress(form.tSptm, Qt::Key_Return);
    EXPECT_EQ(count(u"jxc_dbsp"_s), 0) << "nothing on the press";
    QTest::keyRelease(form.tSptm, Qt::Key_Return);
    EXPECT_EQ(tableText(u"select g_sn, db_sl from jxc_dbsp order by id"_s, {}, u" "_s), u"G 1"_s);

    // findText() gives -1 for an unknown name, which would clear the box; the assertion below
    // makes sure W1 really was chosen before the refusal is expected.
    form.comCk2->setCurrentIndex(form.comCk2->findText(u"W1"_s));
    ASSERT_GE(form.comCk2->currentIndex(), 0);
    prompts.strict().expectMessage(u"调出仓库与调入仓库不能相同！"_s);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    // The refusal left the document and its line on screen, so changing the target is all that is
    // needed before F5 is tried again.
    form.comCk2->setCurrentIndex(form.comCk2->findText(u"W2"_s));
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
  });
  // Source W1 and target W2 land in their own columns, and status 0 shows the move waiting for its
  // audit.
  EXPECT_EQ(value(u"select ck_out || '>' || ck_in || '|' || db_status from jxc_kcdbd"_s), u"100001>100002|0"_s);
}

// Two kinds of one shape entered on one tab: a loss and an overflow of one warehouse.
QVariantMap lossLine(const QString& goodsSn) {
  return {{u"g_sn"_s, goodsSn}, {u"bs_sl"_s, 1}, {u"bs_dj"_s, 5}, {u"bs_zje"_s, 5}};
}
QVariantMap overflowLine(const QString& goodsSn) {
  return {{u"g_sn"_s, goodsSn}, {u"by_sl"_s, 1}, {u"by_dj"_s, 5}, {u"by_zje"_s, 5}};
}

// Derives the table and column names from one short prefix. For "bs" the header is jxc_bsd, the
// lines jxc_bssp, the date bs_bsrq and the print kind spbs; "by" gives jxc_byd, jxc_bysp, by_byrq
// and spby. Both share one report template, so the print kind is what differs between them in
// printing.
docs::DocumentKind stockCountKind(const QString& prefix, const QString& columns, QVariantMap (*line)(const QString&)) {
  docs::DocumentKind k;
  k.prefix = prefix;
  k.tag = u"bsby"_s;
  k.staffTag = u"bsby"_s;
  k.caption = u"商品报损/报溢"_s;
  k.tabCaptions = {u"报损/报溢"_s, u"报损/报溢审核"_s};
  k.tables.header = u"jxc_"_s + columns + u"d"_s;
  k.tables.lines = u"jxc_"_s + columns + u"sp"_s;
  k.tables.number = u"gl_djh"_s;
  k.tables.date = columns + u"_"_s + columns + u"rq"_s;
  k.tables.setHeaderColumns(columns);
  k.tables.warehouse = u"ck_sn"_s;
  k.messages = {.noLines = u"没有商品，不能保存！"_s,
                .noHandler = u"请选择经办人！"_s,
                .noWarehouse = u"请选择仓库！"_s,
                .saveAndAudit = u"保存后将直接审核"_s,
                .savePending = u"单据保存后处于“未审核”状态，是否确认保存？"_s};
  k.shape.barcodeLine = line;
  k.printing = {.templateFull = u"bsby.fr3"_s, .printKind = u"sp"_s + columns};
  return k;
}

// Rules that hold their own copy of a descriptor, so one class serves several kinds, the wizard's
// included. kind() returns a reference into the object, so the object has to outlive whatever uses
// that reference; the fixtures keep theirs static. Nothing is booked at audit.
class CountRules : public docs::DocumentRules {
 public:
  explicit CountRules(docs::DocumentKind kind) : kind_(std::move(kind)) {}
  const docs::DocumentKind& kind() const override { return kind_; }
  void post(const QString&) override {}

 private:
  docs::DocumentKind kind_;
};

// Fixture for one form that enters two kinds. Both rules objects are static, so the captureless
// factory can reach them and they outlive the form.
class FrameTwoKindsTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    csShdj = u"0"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/bsby.fr3"_s, programDir() + u"/report/bsby.fr3"_s);
    static CountRules loss(stockCountKind(u"BS"_s, u"bs"_s, &lossLine));
    static CountRules overflow(stockCountKind(u"BY"_s, u"by"_s, &overflowLine));
    registerCommandForm(u"docs::DocumentForm"_s, [] {
      static QPointer<docs::DocumentForm> form;
      // The order sets the index in the kind box, 0 for loss and 1 for overflow. The captions come
      // back in the pending list's djlx column, where the test looks the rows up.
      if (!form) form = new docs::DocumentForm({{u"商品报损"_s, &loss}, {u"商品报溢"_s, &overflow}});
      return static_cast<QDialog*>(form.data());
    });
  }
  void TearDown() override {
    if (QDialog* d = commandForm(u"docs::DocumentForm"_s)) delete d;
    registerCommandForm(u"docs::DocumentForm"_s, {});
    csShdj.clear();
    qreport::setPreviewHook({});
    ReceiptShopTest::TearDown();
  }
};

TEST_F(FrameTwoKindsTest, TheKindChosenOnTheTabNumbersAndSavesTheDocument) {
  drive.form<docs::DocumentForm>([&](docs::DocumentForm& form) {
    ASSERT_TRUE(form.comKind);
    EXPECT_TRUE(form.numberLabel->text().startsWith(u"BS"_s));
    // Changing the kind before there are lines renumbers the document at once, from a BS number to
    // a BY number; after the first line the box is locked until the save.
    form.comKind->setCurrentIndex(1);
    EXPECT_TRUE(form.numberLabel->text().startsWith(u"BY"_s));
    form.tSptm->setText(u"690001"_s);
    QTest::keyClick(form.tSptm, Qt::Key_Return);
    // The scan must reach the chosen kind's table alone: one row in jxc_bysp and none in jxc_bssp.
    EXPECT_EQ(count(u"jxc_bysp"_s), 1);
    EXPECT_EQ(count(u"jxc_bssp"_s), 0);
    EXPECT_FALSE(form.comKind->isEnabled()) << "a document with lines keeps its kind";
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_TRUE(form.comKind->isEnabled());
  });
  EXPECT_EQ(count(u"jxc_byd"_s), 1);
  EXPECT_EQ(count(u"jxc_bsd"_s), 0);
  EXPECT_EQ(value(u"select count(*) from jxc_byd where gl_djh like 'BY%' and by_status = 0"_s), u"1"_s);
}

// Both kinds' documents in one pending list, each opened, audited and deleted through its own
// kind, whichever kind the entry tab has chosen meanwhile.
TEST_F(FrameTwoKindsTest, ThePendingTabListsBothKindsAndWorksEachThroughItsOwnKind) {
  drive.form<docs::DocumentForm>([&](docs::DocumentForm& form) {
    QStringList numbers;
    // Saves one pending document of each kind. The numbers are read before each save, so
    // numbers[0] is the loss and numbers[1] the overflow for the rest of the test.
    for (int kind : {0, 1}) {
      form.comKind->setCurrentIndex(kind);
      numbers << form.numberLabel->text();
      form.tSptm->setText(u"690001"_s);
      QTest::keyClick(form.tSptm, Qt::Key_Return);
      prompts.answer(u"“未审核”状态"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
    }
    ASSERT_EQ(form.comKind->currentIndex(), 1) << "the entry tab goes on with the overflow";

    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    qui::DataGrid& list = *pending.cxGrid21;
    ASSERT_EQ(list.model()->rowCount(), 2);
    // Rows are found by their kind caption, so the test does not depend on the order in which the
    // list merges the two tables.
    const int lossRow = drive.rowOf(list, u"djlx"_s, u"商品报损"_s);
    const int overflowRow = drive.rowOf(list, u"djlx"_s, u"商品报溢"_s);
    ASSERT_GE(lossRow, 0);
    ASSERT_GE(overflowRow, 0);
    QStringList captions;
    for (int c = 0; c < list.model()->columnCount(); ++c)
      if (!list.isColumnHidden(c)) captions << list.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions.join(u','), u"单据号,开单日期,单据类型,仓库名称,经办人,操作员,备注"_s);

    // Each row opens the lines of its own kind's table.
    drive.clickRow(list, overflowRow);
    EXPECT_EQ(pending.LabelDjh->text(), numbers[1]);
    ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 1);
    // Both kinds have one line, so the row count cannot tell them apart; a by_sl column can only
    // come from the overflow's lines.
    EXPECT_GE(pending.cxGrid22->queryModel()->query()->columnNames().indexOf(u"by_sl"_s), 0);

    // The loss is viewed as a loss, though the entry tab enters overflows.
    QTemporaryDir out;
    QString printed;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      report.exportPdf(out.filePath(u"bsby.pdf"_s));
      printed = pdfText(out.filePath(u"bsby.pdf"_s));
      return 0;
    });
    drive.clickRow(list, lossRow);
    pending.btn_Chakan2->click();
    EXPECT_TRUE(printed.contains(u"商品报损单"_s) && printed.contains(u"商品G"_s)) << printed.toStdString();

    // The overflow is audited from the list's menu through the overflow's service.
    drive.clickRow(list, overflowRow);
    QAction* audit = pending.menuAction(docs::PendingCommand::Audit);
    ASSERT_TRUE(audit);
    audit->trigger();
    // The overflow's header carries the status and the checker, so the menu command worked on
    // jxc_byd although a loss had been viewed just before.
    EXPECT_EQ(value(u"select by_status || '|' || by_checker from jxc_byd"_s), u"1|admin"_s);
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(pending.selectedNumber(), numbers[0]);

    // The loss is deleted through the loss's service, though the entry tab enters overflows.
    drive.clickRow(list, 0);
    EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 1);
    prompts.answer(u"删除“待审核”单据"_s, true);
    pending.btn_Dele2->click();
    prompts.verifyDone();
    EXPECT_EQ(list.model()->rowCount(), 0);
  });
  // Counts cannot be negative, so a sum of 0 means that both the loss's header and its lines are
  // gone.
  EXPECT_EQ(count(u"jxc_bsd"_s) + count(u"jxc_bssp"_s), 0);
  EXPECT_EQ(value(u"select by_status from jxc_byd"_s), u"1"_s);
}

// Two kinds entered on wizard tabs declared here: a split (one goods leaves, its parts come
// in) and a bundle (the parts leave, one goods comes in), each saved as its own kind.
docs::DocumentKind wizardKind(const QString& prefix, const QString& columns, bool goodsLeaves) {
  const bool split = goodsLeaves;
  docs::DocumentKind k;
  k.prefix = prefix;
  k.tag = u"cfkb"_s;
  k.staffTag = u"cfkb"_s;
  k.caption = u"商品拆分捆绑"_s;
  k.tabCaptions = split ? QStringList{u"商品拆分"_s, u"待审核拆分单"_s, u"拆分查询"_s}
                        : QStringList{u"商品捆绑"_s, u"待审核捆绑单"_s, u"捆绑查询"_s};
  k.tables.header = u"jxc_"_s + columns + u"d"_s;
  k.tables.lines = u"jxc_"_s + columns + u"sp"_s;
  k.tables.number = u"gl_djh"_s;
  k.tables.date = columns + u"_"_s + columns + u"rq"_s;
  k.tables.setHeaderColumns(columns);
  k.tables.warehouse = u"ck_sn"_s;
  k.captions.warehouse = split ? u"出库仓库："_s : u"入库仓库："_s;
  // The two tabs live in one form, so each number label gets a name of its own; the suffixes Cf
  // and Kb passed to WizardNames below keep the tabs apart in the same way.
  k.captions.numberLabel = split ? u"gldjh"_s : u"gldjhkb"_s;
  k.messages = {.noLines = u"没有商品，不能保存！"_s,
                .noHandler = u"请选择经办人！"_s,
                .noWarehouse = u"请选择仓库！"_s,
                .saveAndAudit = u"保存后将直接审核"_s,
                .savePending = u"单据保存后处于“未审核”状态，是否确认保存？"_s};
  k.printing.listTitle = split ? u"待审核拆分单"_s : u"待审核捆绑单"_s;
  k.lineColumns = {.price = columns + u"_dj"_s, .quantity = columns + u"_sl"_s, .total = columns + u"_zje"_s};
  k.pickerForm = split ? u"TF_Cf_Add"_s : u"TF_Kb_Add"_s;
  k.shape.wizard = {.word = split ? u"拆分"_s : u"捆绑"_s,
                    .goodsCaption = split ? u"被拆商品编号："_s : u"捆绑成的商品："_s,
                    .quantityColumn = columns + u"_sl"_s,
                    .costColumn = columns + u"_cbj"_s,
                    .goodsLeaves = goodsLeaves,
                    .linesCaption = split ? u"拆分成的商品"_s : u"捆绑的商品"_s,
                    .noGoods = u"请选择商品！"_s,
                    .names = docs::WizardNames::suffixed(split ? u"Cf"_s : u"Kb"_s)};
  return k;
}

// Fixture for the wizard form with a split and a bundle. G is the goods split or bundled and P the
// part, and each kind gets a picker registered under the name in its own descriptor.
class FrameWizardTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    csShdj = u"0"_s;
    csTmzdsc = u"1"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"P"_s, u"690002"_s, 2);
    // The goods split leaves the warehouse's stock: 3 of it are there.
    execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values ('G', '100001', 3, 3, 5, 0)"_s);
    static CountRules split(wizardKind(u"CF"_s, u"cf"_s, true));
    static CountRules bundle(wizardKind(u"KB"_s, u"kb"_s, false));
    registerCommandForm(u"docs::WizardForm"_s, [] {
      static QPointer<docs::WizardForm> form;
      if (!form) form = new docs::WizardForm({&split, &bundle});
      return static_cast<QDialog*>(form.data());
    });
    // The pointer is captured by value because each factory runs long after the loop variable is
    // gone.
    for (CountRules* rules : {&split, &bundle}) {
      const QString name = rules->kind().pickerForm;
      registerCommandForm(name, [rules] {
        // Both factories come from the same lambda, so they share this one static map. Without the
        // rules object as key the bundle would be given the split's picker. Deleted pickers leave
        // a null QPointer behind and are built again on the next request.
        static QMap<const CountRules*, QPointer<docs::GoodsPicker>> pickers;
        if (!pickers[rules]) {
          // The picker is derived from the kind's descriptor and then adjusted: no issued quantity
          // is kept on the lines, and the same goods may be picked again.
          docs::PickerKind picker = docs::pickerKindOf(rules->kind());
          picker.received = docs::ReceivedRule::None;
          picker.repeatCheck = false;
          pickers[rules] = new docs::GoodsPicker(picker);
        }
        return static_cast<QDialog*>(pickers[rules].data());
      });
    }
  }
  void TearDown() override {
    for (const char* name : {"docs::WizardForm", "TF_Cf_Add", "TF_Kb_Add"}) {
      if (QDialog* d = commandForm(QString::fromLatin1(name))) delete d;
      registerCommandForm(QString::fromLatin1(name), {});
    }
    csShdj.clear();
    csTmzdsc.clear();
    ReceiptShopTest::TearDown();
  }
};

TEST_F(FrameWizardTest, EachWizardTabSavesItsKindTheStepsMoveByKeyAndEachPendingTabListsItsOwn) {
  QStringList numbers;
  drive.form<docs::WizardForm>([&](docs::WizardForm& form) {
    ASSERT_EQ(form.entryTabs.size(), 2);
    for (docs::WizardTab* tab : form.entryTabs) {
      form.cxPageControl->setCurrentWidget(tab);
      numbers << tab->numberLabel->text();
      // The header goods by its barcode, then its quantity.
      ASSERT_TRUE(drive.focusOn(*tab->tGoods));
      drive.type(form, u"690001"_s);
      drive.press(form, Qt::Key_Return);
      EXPECT_EQ(tab->goodsName->text(), u"商品G"_s);
      // Enter in the goods box finds G by its barcode and moves the focus on, so the 2 typed next
      // goes into the quantity without another click.
      ASSERT_EQ(drive.focused(form), tab->tQuantity);
      drive.type(form, u"2"_s);
      EXPECT_FALSE(tab->btnNext->isEnabled()) << "no step 2 without lines";

      // A part through the kind's picker.
      runner.expect<docs::GoodsPicker>([&](docs::GoodsPicker& picker) {
        drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"P"_s));
        QTest::keyClick(&picker, Qt::Key_F5);
      });
      drive.press(form, Qt::Key_F2);
      runner.verifyDone();
      ASSERT_EQ(tab->linesGrid->model()->rowCount(), 1);

      // Step 2 shows what leaves and what comes in; the header is fixed there.
      drive.press(form, Qt::Key_N, Qt::AltModifier);
      ASSERT_TRUE(tab->atResult());
      EXPECT_FALSE(tab->tGoods->isEnabled());
      qdb::Query& result = *tab->resultGrid->queryModel()->query();
      ASSERT_EQ(result.recordCount(), 2);
      const bool split = tab == form.entryTabs.first();
      // The header goods G comes first and the part P second for both kinds; only the column that
      // holds the quantity changes.
      EXPECT_EQ(result.value(0, u"g_sn"_s).toString() + result.value(1, u"g_sn"_s).toString(), u"GP"_s);
      // In the split 2 of G stand under cksl as leaving and 1 of P under rksl as coming in. In the
      // bundle the columns swap: 2 of G come in and 1 of P leaves.
      EXPECT_DOUBLE_EQ(result.value(0, split ? u"cksl"_s : u"rksl"_s).toDouble(), 2);
      EXPECT_DOUBLE_EQ(result.value(1, split ? u"rksl"_s : u"cksl"_s).toDouble(), 1);
      drive.press(form, Qt::Key_P, Qt::AltModifier);
      EXPECT_FALSE(tab->atResult());
      EXPECT_TRUE(tab->tGoods->isEnabled());
      // Going back unlocked the header, so F5 must not save from here; Alt+N is pressed again to
      // reach step 2 before the real save.
      drive.press(form, Qt::Key_F5);
      EXPECT_FALSE(tab->atResult()) << "F5 saves from step 2 only";
      drive.press(form, Qt::Key_N, Qt::AltModifier);

      prompts.strict().answer(u"“未审核”状态"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      prompts.strict(false);
      EXPECT_FALSE(tab->atResult()) << "a new document on step 1";
      EXPECT_TRUE(tab->tGoods->text().isEmpty());
    }

    // Each kind's pending tab lists its own document.
    ASSERT_EQ(form.pendingTabs.size(), 2);
    // Pending tabs stand in the same order as the entry tabs, so index i matches numbers[i]. One
    // row in each list shows that neither tab picks up the other kind's document.
    for (int i = 0; i < 2; ++i) {
      docs::PendingTab& pending = *form.pendingTabs[i];
      form.cxPageControl->setCurrentWidget(&pending);
      qui::DataGrid& list = *pending.cxGrid21;
      ASSERT_EQ(list.model()->rowCount(), 1);
      drive.clickRow(list, 0);
      EXPECT_EQ(pending.LabelDjh->text(), numbers[i]);
      EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 1);
    }
  });
  // Guards the indexing below: an assertion that failed inside the form's lambda would leave fewer
  // than two numbers here.
  ASSERT_EQ(numbers.size(), 2);
  EXPECT_TRUE(numbers[0].startsWith(u"CF"_s) && numbers[1].startsWith(u"KB"_s));
  // The header holds G with quantity 2 and status 0 under its CF number; the part P is found in
  // jxc_cfsp under the same number, and the bundle mirrors this in its kb tables.
  EXPECT_EQ(tableText(u"select gl_djh, g_sn, cf_sl, cf_status from jxc_cfd order by id"_s, {}, u"|"_s),
            numbers[0] + u"|G|2|0"_s);
  EXPECT_EQ(tableText(u"select gl_djh, g_sn, kb_sl, kb_status from jxc_kbd order by id"_s, {}, u"|"_s),
            numbers[1] + u"|G|2|0"_s);
  EXPECT_EQ(value(u"select gl_djh || '|' || g_sn from jxc_cfsp"_s), numbers[0] + u"|P"_s);
  EXPECT_EQ(value(u"select gl_djh || '|' || g_sn from jxc_kbsp"_s), numbers[1] + u"|P"_s);
}

}  // namespace
