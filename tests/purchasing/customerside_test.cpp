// The twins lifted out of purchasing into the document frame, on the customer side: kinds made
// with a customer and moving no stock, declared here on the sales tables only by their
// descriptors. The header edit, the filter dialog with its party picker, the whole-document
// return and the order import each work for a customer kind with nothing of their own but
// the descriptor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/auditcheck.h"
#include "documents/filterdialog.h"
#include "documents/headeredit.h"
#include "documents/orderimport.h"
#include "documents/stockmovement.h"
#include "documents/unionquery.h"
#include "documents/wholereturn.h"
#include "platform/db/query.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// A pending sales order: a customer, goods out of one warehouse, no stock moved.
const docs::HeaderEditKind& customerOrderHeader() {
  // Designated initialisers have to follow the order in which the members are declared, and a
  // member left out keeps its default. The static is built at the first call and lives to the end
  // of the program, so the reference handed out stays valid. The prefix is what a changed date
  // builds the new number from, and warehouseHoldsGoods turns on the refusal of a warehouse that
  // lacks a stock row for the order's goods.
  static const docs::HeaderEditKind kind{.flag = u"spdd"_s,
                                         .prefix = u"XD"_s,
                                         .header = u"jxc_xsd"_s,
                                         .lines = u"jxc_xssp"_s,
                                         .number = u"gl_djh"_s,
                                         .date = u"ls_xsrq"_s,
                                         .status = u"ls_status"_s,
                                         .party = docs::PartyKind::Customer,
                                         .partyColumn = u"kh_sn"_s,
                                         .staffFlag = u"u_xs"_s,
                                         .warehouseCaption = u"出货仓库："_s,
                                         .warehouseHoldsGoods = true};
  return kind;
}

// A sale returned whole into a customer return.
const docs::WholeReturnKind& wholeSaleReturn() {
  // Each pair in lineColumns names the column of the return first and the column of the sale it is
  // filled from second. returnedMark and returnLink lie on the sale's header: a whole return sets
  // them to 1 and its own number, and a release puts back 0 and an empty text. The sale's prefix
  // decides which numbers may be returned at all.
  static const docs::WholeReturnKind kind{.sourcePrefix = u"XS"_s,
                                          .sourceHeader = u"jxc_lsxsd"_s,
                                          .sourceNumber = u"gl_djh"_s,
                                          .sourceStatus = u"ls_status"_s,
                                          .returnedMark = u"ls_th"_s,
                                          .returnLink = u"ls_fdmc"_s,
                                          .partyColumn = u"kh_sn"_s,
                                          .partyTable = u"jxc_khxx"_s,
                                          .partyName = u"kh_name"_s,
                                          .note = u"ls_note"_s,
                                          .invoiceNo = u"ls_fpno"_s,
                                          .due = u"ls_yfje"_s,
                                          .paid = u"ls_sfje"_s,
                                          .invoiced = u"ls_fpje"_s,
                                          .sourceLines = u"jxc_lsxssp"_s,
                                          .sourceLineNumber = u"gl_djh"_s,
                                          .returnLines = u"jxc_xsthsp"_s,
                                          .returnLineNumber = u"gl_djh"_s,
                                          .lineColumns = {{u"g_sn"_s, u"g_sn"_s},
                                                          {u"th_dj"_s, u"ls_dj"_s},
                                                          {u"th_sl"_s, u"ls_sl"_s},
                                                          {u"th_zje"_s, u"ls_zje"_s},
                                                          {u"th_cbj"_s, u"ls_cbj"_s}}};
  return kind;
}

// A sales order taken into a sale; with csSpck on nothing is issued yet.
const docs::OrderImportKind& salesOrderImport() {
  // The second half of a lineColumns pair is an SQL expression, not just a column name, which is
  // how ls_cksl can depend on a switch: 0 when :open holds, otherwise the full ls_sl. openSwitch
  // is the address of csSpck, so the value at the time of the import counts, not the one when this
  // static was built. id3 receives the order line's id2, which ties a sale line to the order line
  // it came from.
  static const docs::OrderImportKind kind{.header = u"jxc_xsd"_s,
                                          .number = u"gl_djh"_s,
                                          .date = u"ls_xsrq"_s,
                                          .status = u"ls_status"_s,
                                          .taken = u"ls_qk"_s,
                                          .party = docs::PartyKind::Customer,
                                          .partyColumn = u"kh_sn"_s,
                                          .due = u"ls_yfje"_s,
                                          .paid = u"ls_sfje"_s,
                                          .settleMode = u"ls_jsfs"_s,
                                          .account = u"ls_kmmc"_s,
                                          .note = u"ls_note"_s,
                                          .lines = u"jxc_xssp"_s,
                                          .lineNumber = u"gl_djh"_s,
                                          .targetLines = u"jxc_lsxssp"_s,
                                          .targetLineNumber = u"gl_djh"_s,
                                          .lineColumns = {{u"g_sn"_s, u"g_sn"_s},
                                                          {u"ls_sl"_s, u"ls_sl"_s},
                                                          {u"ls_dj"_s, u"ls_dj"_s},
                                                          {u"ls_cksl"_s, u"case when :open then 0 else ls_sl end"_s},
                                                          {u"id3"_s, u"id2"_s}},
                                          .openSwitch = &csSpck,
                                          .newestNumberFirst = false,
                                          .caption = u"导入销售订单"_s,
                                          .listColumns = {{u"gl_djh"_s, u"单据号"_s},
                                                          {u"ls_xsrq"_s, u"开单日期"_s},
                                                          {u"kh_name"_s, u"客户名称"_s},
                                                          {u"ck_name"_s, u"仓库名称"_s},
                                                          {u"ls_yfje"_s, u"应收金额"_s},
                                                          {u"ls_qk"_s, u"已导入"_s}},
                                          .lineGridColumns = {{u"g_sn"_s, u"商品编号"_s},
                                                              {u"g_name"_s, u"商品名称"_s},
                                                              {u"ls_dj"_s, u"单价"_s},
                                                              {u"ls_sl"_s, u"数量"_s}},
                                          .keyCaption = u"客户/单据号："_s,
                                          .names = {.key = u"tchkKey"_s,
                                                    .from = u"tdate11"_s,
                                                    .to = u"tdate12"_s,
                                                    .periodMenu = u"btnMenu1"_s,
                                                    .showTaken = u"chkDr"_s,
                                                    .search = u"btnSearch1"_s,
                                                    .list = u"cxGrid1"_s,
                                                    .linesLabel = u"lblDjh"_s,
                                                    .lines = u"cxGrid2"_s,
                                                    .ok = u"btn_OK3"_s,
                                                    .exportButton = u"btn_Export"_s,
                                                    .exit = u"btn_Exit"_s},
                                          .linesCaption = u"单据明细："_s,
                                          .linesLabelColumn = u"kh_name"_s};
  return kind;
}

// The audited sales and customer returns as one list, per goods and line by line.
const docs::UnionQueryKind& salesQuery() {
  // Both rows statements have to yield the same columns under the same aliases in the same order,
  // since they are joined into one list. The flags do double duty: they select one kind in a
  // search and match gl_flag of the ledger rows. The left joins keep a document whose customer row
  // is gone. The owing statements name the documents with something left to pay, such as 30 due
  // less 10 paid.
  static const docs::UnionQueryKind kind{
      .party = docs::PartyKind::Customer,
      .first = {.flag = u"xs"_s,
                .rows = u"select a.gl_djh gl_djh, a.ls_xsrq rq, '商品销售' gtype, k.kh_name kh_name, k.kh_jm kh_jm, "
                        "a.kh_sn kh_sn, ifnull(a.ls_yfje, 0) yfje, ifnull(a.ls_yfje, 0) - ifnull(a.ls_sfje, 0) wfje, "
                        "a.ls_chkrq chkrq, a.ls_note dnote, a.ck_sn ck_sn, a.a_name a_name, '1' dsort "
                        "from jxc_lsxsd a left join jxc_khxx k on k.kh_sn = a.kh_sn where a.ls_status = 1"_s,
                .owing = u"select gl_djh from jxc_lsxsd where ls_status = 1 and ls_yfje - ls_sfje > 0"_s},
      .second = {.flag = u"xt"_s,
                 .rows = u"select a.gl_djh gl_djh, a.th_xsrq rq, '顾客退货' gtype, k.kh_name kh_name, "
                         "k.kh_jm kh_jm, a.kh_sn kh_sn, ifnull(a.th_yfje, 0) yfje, "
                         "ifnull(a.th_yfje, 0) - ifnull(a.th_sfje, 0) wfje, a.th_chkrq chkrq, a.th_note dnote, "
                         "a.ck_sn ck_sn, a.a_name a_name, '2' dsort from jxc_xsthd a "
                         "left join jxc_khxx k on k.kh_sn = a.kh_sn where a.th_status = 1"_s,
                 .owing = u"select gl_djh from jxc_xsthd where th_status = 1 and th_yfje - th_sfje > 0"_s},
      .numberColumn = u"gl_djh"_s,
      .keyColumns = {u"kh_sn"_s, u"kh_name"_s, u"kh_jm"_s, u"gl_djh"_s, u"dnote"_s}};
  return kind;
}

// What the sale's cancel step was handed to book (cancel-issue writes a customer return).
QList<docs::CancelStep>& cancelledIssues() {
  // One list for the whole test program, because the writer below captures nothing and needs
  // somewhere to record. Entries outlive a test, so a test that counts them clears the list first.
  static QList<docs::CancelStep> steps;
  return steps;
}

// The goods of a sale issued apart: the outbound half of the stock movements.
const docs::StockMovementKind& saleIssue() {
  // Open quantity is ls_sl less ls_cksl less ls_qxsl: sold 5, issued 1 and cancelled 1 leave 3.
  // Direction -1 makes applying an issue lower the stock, and undoing it raise it. An issue line
  // points back to its sale line through id2 and to the sale's number through gl_djh2.
  // cancelColumns lists what a cancelled line carries over to the writer besides its goods,
  // quantity and operator.
  static const docs::StockMovementKind kind{.direction = -1,
                                            .sourceLines = u"jxc_lsxssp"_s,
                                            .sourceNumber = u"gl_djh"_s,
                                            .sourceQuantity = u"ls_sl"_s,
                                            .moved = u"ls_cksl"_s,
                                            .cancelled = u"ls_qxsl"_s,
                                            .lines = u"jxc_cksp"_s,
                                            .lineNumber = u"gl_djh"_s,
                                            .lineQuantity = u"ck_sl"_s,
                                            .lineSourceNumber = u"gl_djh2"_s,
                                            .lineDate = u"t_jhrq"_s,
                                            .sourceCaption = u"销售单"_s,
                                            .overText = u"已经完成出库或出库数量大于销售数量或已经取消出库，"_s,
                                            .repeatText = u"不能重复出库，请检查！"_s,
                                            .beyondOpenText = u"出库数量不能大于销售数量！"_s,
                                            .sourceHeader = u"jxc_lsxsd"_s,
                                            .sourceStatus = u"ls_status"_s,
                                            .sourceWarehouse = u"ck_sn"_s,
                                            .cancelColumns = {u"ls_dj"_s, u"ls_dzl"_s},
                                            .cancelQuestion = u"您的操作将取消当前未出库的单据，确认吗？"_s,
                                            .writeCancelled = [](const docs::CancelStep& step) {
                                              // Only recorded: this writer stores no return and
                                              // answers with a fixed number, so the tests can look
                                              // at exactly what the cancel step handed over.
                                              cancelledIssues() << step;
                                              return u"XT25030410001"_s;
                                            }};
  return kind;
}

const docs::DocumentKind& issueDocument() {
  // Built in a lambda because the table names are completed by a call to setHeaderColumns, which
  // an initialiser list could not make. It still runs just once, at the first use of the static.
  static const docs::DocumentKind kind = [] {
    docs::DocumentKind k;
    k.prefix = u"CK"_s;
    k.tables.header = u"jxc_ckd"_s;
    k.tables.lines = u"jxc_cksp"_s;
    k.tables.number = u"gl_djh"_s;
    k.tables.date = u"ck_rq"_s;
    // The stem from which the header's further column names are made; number and date are named on
    // their own above.
    k.tables.setHeaderColumns(u"ck"_s);
    return k;
  }();
  return kind;
}

// A sale as the audit confirmation sees it: its tables, its customer and its due box.
const docs::DocumentKind& saleDocument() {
  static const docs::DocumentKind kind = [] {
    docs::DocumentKind k;
    k.prefix = u"XS"_s;
    // Without the customer kind the confirmation would not know to read kh_sn against the
    // customers or to use the sales captions.
    k.party = docs::PartyKind::Customer;
    k.tables.header = u"jxc_lsxsd"_s;
    k.tables.lines = u"jxc_lsxssp"_s;
    k.tables.number = u"gl_djh"_s;
    k.tables.date = u"ls_xsrq"_s;
    k.tables.party = u"kh_sn"_s;
    // The stem "ls" supplies the columns that the confirmation test later reads back, such as
    // ls_status, ls_sfje and ls_yhje, although none of them is named here.
    k.tables.setHeaderColumns(u"ls"_s);
    // The due box brings its own caption and the line column it adds up, and it asks for the right
    // to see prices.
    k.shape.due = {.caption = u"应收金额："_s, .totalColumn = u"ls_zje"_s, .needs = {.priceRight = true}};
    return k;
  }();
  return kind;
}

// Gives the customer side tests their ground: goods G with stock in W1 only, a second warehouse
// W2, and two more customers beside the 100001 that the shared shop brings, one of them out of
// use. Dialogs run modally, so a test hands its steps to runner before it opens the dialog, and
// runner.verifyDone confirms afterwards that they were carried out.
class CustomerSideTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    // W2 gets no stock row for G. The header edit test depends on that, so adding one here would
    // take away its refusal.
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_jm, ck_asn) values ('200002', 'W2', 'W2', '')"_s);
    execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('G', '100001', 3)"_s);
    // The last argument is kh_forbid: 0 keeps the customer in the pickers, 1 takes it out of them.
    // The contact is a person's name so that a search by contact can be told from one by customer
    // name.
    addCustomer(u"100002"_s, u"乙客户"_s, u"YKH"_s, u"王五"_s, 0);
    addCustomer(u"100003"_s, u"停用客户"_s, u"TYKH"_s, u"赵六"_s, 1);
  }
  void TearDown() override {
    // csSpck is a global that the import test leaves at "True", so it is emptied here before the
    // next test starts.
    csSpck.clear();
    ReceiptShopTest::TearDown();
  }
  static void addCustomer(const QString& sn, const QString& name, const QString& code, const QString& contact,
                          int forbidden) {
    execSql(
        u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_forbid, kt_sn, ck_sn) "
        "values (:sn, :name, :jm, :lxr, :f, '1000', '-1')"_s,
        {{u"sn"_s, sn}, {u"name"_s, name}, {u"jm"_s, code}, {u"lxr"_s, contact}, {u"f"_s, forbidden}});
  }
  // A sales order of goods G and the price difference goods for customer 100001 in W1.
  static void salesOrder(const QString& no, int status) {
    // Due 30 covers the two lines below, 2 at 10 and 1 at 10, with 10 of it paid. A status of 0
    // makes the order pending and 1 makes it audited; only an audited one can be imported.
    execSql(
        u"insert into jxc_xsd (gl_djh, kh_sn, ck_sn, u_sn, ls_xsrq, ls_status, ls_yfje, ls_sfje, ls_jsfs, ls_kmmc, "
        "ls_note, ls_qk) values (:no, '100001', '100001', '100001', '2025-03-04', :st, 30, 10, 1, '现金', '订', 0)"_s,
        {{u"no"_s, no}, {u"st"_s, status}});
    execSql(
        u"insert into jxc_xssp (gl_djh, g_sn, ls_sl, ls_dj, id2, a_name) values "
        "(:no, 'G', 2, 10, 7, 'admin')"_s,
        {{u"no"_s, no}});
    // The goods number 00000000 stands for the price difference. It has no stock, so it has to
    // pass the warehouse check unasked, yet it is imported like any other line. The id2 values 7
    // and 8 differ so that an import can be traced line by line.
    execSql(
        u"insert into jxc_xssp (gl_djh, g_sn, ls_sl, ls_dj, id2, a_name) values "
        "(:no, '00000000', 1, 10, 8, 'admin')"_s,
        {{u"no"_s, no}});
  }
  static void choose(QComboBox* combo, const QString& text) {
    // findText gives -1 for a missing text, and setting that index would silently empty the box.
    // The failed ASSERT leaves only this helper, not the test that called it.
    const int at = combo->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    combo->setCurrentIndex(at);
  }
  static QStringList items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
  }
  static QStringList labels(const QWidget& dialog) {
    QStringList texts;
    // findChildren goes down through nested widgets, so labels inside panels and group boxes are
    // found as well.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
  }
};

// Changes warehouse, customer and date in one visit to the dialog. The refused warehouse comes
// first, to show that a refusal leaves the dialog open and the order as it was, and the accepted
// changes follow.
TEST_F(CustomerSideTest, HeaderEditOfACustomerDocumentChoosesACustomerAndRefusesAWarehouseWithoutItsGoods) {
  salesOrder(u"XD25030410001"_s, 0);
  docs::HeaderEditDialog dialog;
  // Registered before runHeaderEdit is called, because that call returns only after the dialog has
  // closed.
  runner.expect<docs::HeaderEditDialog>([&](docs::HeaderEditDialog& d) {
    EXPECT_EQ(d.comParty->objectName(), u"comKh"_s);
    EXPECT_TRUE(labels(d).contains(u"客户名称："_s));
    EXPECT_TRUE(labels(d).contains(u"出货仓库："_s));
    // Customers in use only; the document's own is chosen.
    EXPECT_EQ(items(d.comParty), (QStringList{u"普通客户"_s, u"乙客户"_s}));
    EXPECT_EQ(d.comParty->currentText(), u"普通客户"_s);
    // W2 holds no stock row of G; the price difference goods is never asked for.
    choose(d.comCk2, u"W2"_s);
    // G is the one goods named, although the order also holds the price difference line, which has
    // no stock row in W2 either.
    prompts.expectMessage(u"当前仓库中不存在商品：“G”，不能更换仓库！"_s);
    d.okButton()->click();
    prompts.verifyDone();
    EXPECT_TRUE(d.isVisible());
    choose(d.comCk2, u"W1"_s);
    choose(d.comParty, u"乙客户"_s);
    d.dateCg->setDate(QDate(2025, 3, 2));
    // The number carries the date, so moving the order to 2 March turns 250304 into 250302. It
    // changes on screen before anything is saved.
    EXPECT_EQ(d.gldjh->text(), u"XD25030210001"_s);
    d.okButton()->click();
  });
  // The call answers with the number the order has now, not the one it was opened by, so a caller
  // can find the order again.
  EXPECT_EQ(docs::runHeaderEdit(dialog, customerOrderHeader(), u"XD25030410001"_s), u"XD25030210001"_s);
  runner.verifyDone();
  EXPECT_EQ(value(u"select gl_djh || ' ' || kh_sn || ' ' || ck_sn || ' ' || ls_xsrq from jxc_xsd"_s),
            u"XD25030210001 100002 100001 2025-03-02"_s);
  // The order has two lines, so a single distinct number shows that both moved along with the
  // header and none was left behind.
  EXPECT_EQ(tableText(u"select distinct gl_djh from jxc_xssp order by gl_djh"_s), u"XD25030210001"_s);
}

// One dialog opens another here: the filter's party button brings up the picker through the form
// registry, by the name the filter was given. The customer chosen there and the warehouse chosen
// in the filter come back together as one result.
TEST_F(CustomerSideTest, TheFilterDialogPicksACustomerAndHandsBackWhatItConfirmed) {
  docs::PartyPickDialog picker(docs::PartyKind::Customer);
  // The registry is given the address of a local object. That is why the last line of the test
  // registers an empty factory under the same name before the picker goes out of scope.
  registerCommandForm(u"TF_Test_KhSele"_s, [&picker] { return static_cast<QDialog*>(&picker); });
  docs::FilterDialog dialog(docs::PartyKind::Customer, u"TF_Test_KhSele"_s);
  runner.expect<docs::FilterDialog>([&](docs::FilterDialog& d) {
    EXPECT_EQ(d.partyBox->objectName(), u"tkh"_s);
    EXPECT_EQ(d.tdate1->date(), QDate(2025, 2, 1));
    // The steps for the picker are registered from within the filter's own steps, before the
    // button is clicked, because the click returns only when the picker has closed.
    runner.expect<docs::PartyPickDialog>([&](docs::PartyPickDialog& p) {
      EXPECT_EQ(p.cxGrid->model()->rowCount(), 2);  // the customer no longer in use is not offered
      p.tkey->setText(u"王五"_s);                   // the contact finds the customer
      // Row 0 is clicked next, so the test must stop here unless the search has left exactly one
      // customer.
      ASSERT_EQ(p.cxGrid->model()->rowCount(), 1);
      drive.clickRow(*p.cxGrid, 0);
      FormDriver::press(p, Qt::Key_F5);
    });
    d.btnParty->click();
    EXPECT_EQ(d.partyBox->text(), u"乙客户"_s);
    // The entry is looked up by warehouse number, so the test does not depend on the order of the
    // names in the box.
    d.comCk->setCurrentIndex(qui::indexOfKey(d.comCk, u"200002"_s));
    FormDriver::press(d, Qt::Key_F5);
  });
  const std::optional<docs::SearchFilter> filter = dialog.run();
  runner.verifyDone();
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->partyName, u"乙客户"_s);
  EXPECT_EQ(filter->warehouseSn, u"200002"_s);
  // The operator was never chosen, and an untouched box comes back as an empty text, meaning no
  // restriction.
  EXPECT_TRUE(filter->operatorName.isEmpty());
  EXPECT_EQ(filter->from, u"2025-02-01"_s);
  EXPECT_EQ(filter->to, kToday);

  // Left with Esc: nothing to apply.
  runner.expect<docs::FilterDialog>([](docs::FilterDialog& d) { FormDriver::press(d, Qt::Key_Escape); });
  EXPECT_FALSE(dialog.run());
  runner.verifyDone();
  registerCommandForm(u"TF_Test_KhSele"_s, [] { return static_cast<QDialog*>(nullptr); });
}

// Follows a sale through its whole return: the copy, the mark, the refused repeat and the release.
// Copying and marking are separate calls, so lines can be copied into an entry before the sale is
// claimed; only the mark blocks a second return.
TEST_F(CustomerSideTest, AWholeSaleReturnCopiesTheSaleOnceAndItsDeletionReleasesIt) {
  // Due 30 matches the one line of 3 at 10. Paid is 20, a different figure, so that a mix-up of
  // the two in the copied header would show.
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, u_sn, ls_xsrq, ls_status, ls_yfje, ls_sfje, ls_fpno, ls_fpje, "
      "ls_note, ls_th) values ('XS25030410001', '100002', '100001', '100001', '2025-03-04', 1, 30, 20, 'F9', 30, "
      "'售', 0)"_s);
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_cbj, a_name) values "
      "('XS25030410001', 'G', 3, 10, 30, 4, 'admin')"_s);
  const docs::WholeReturnKind& kind = wholeSaleReturn();
  // The prefix alone settles this refusal: no document XT25030410001 exists at this point, and the
  // message speaks only of the number.
  EXPECT_EQ(docs::wholeReturnRefusal(kind, u"XT25030410001"_s),
            u"单据XT25030410001不能退货，只有“XS”开头的单据才能退货！"_s);

  const docs::WholeReturnStart start = docs::copySourceIntoReturn(kind, u"XS25030410001"_s, u"XT25030410001"_s);
  EXPECT_TRUE(start.refusal.isEmpty());
  EXPECT_EQ(start.source.partyName, u"乙客户"_s);
  EXPECT_EQ(start.source.invoiceNo, u"F9"_s);
  EXPECT_DOUBLE_EQ(start.source.paid, 20);
  // The line keeps its quantity, price and cost, with the sale's columns renamed to the return's.
  // a_name is not among lineColumns, so the copy itself has to fill it in.
  EXPECT_EQ(
      tableText(u"select gl_djh, g_sn, th_sl, th_dj, th_zje, th_cbj, a_name from jxc_xsthsp order by id"_s, {}, u" "_s),
      u"XT25030410001 G 3 10 30 4 admin"_s);

  docs::markReturnedWhole(kind, u"XS25030410001"_s, u"XT25030410001"_s);
  EXPECT_EQ(docs::wholeReturnRefusal(kind, u"XS25030410001"_s), docs::wholeReturnRepeated());
  // The copy checks the mark itself, so a caller that skips wholeReturnRefusal still cannot return
  // the sale twice.
  EXPECT_EQ(docs::copySourceIntoReturn(kind, u"XS25030410001"_s, u"XT25030410002"_s).refusal,
            docs::wholeReturnRepeated());
  // Still the line of the first copy; the refused one was turned away before it wrote any line.
  EXPECT_EQ(value(u"select count(*) from jxc_xsthsp"_s), u"1"_s);
  // Takes the return's number, not the sale's: the sale is found by the link that the mark left in
  // ls_fdmc.
  docs::releaseReturnedWhole(kind, u"XT25030410001"_s);
  EXPECT_EQ(value(u"select ls_th || '/' || ls_fdmc from jxc_lsxsd"_s), u"0/"_s);
  EXPECT_TRUE(docs::wholeReturnRefusal(kind, u"XS25030410001"_s).isEmpty());
}

// Covers the list, the import and the taken mark without the dialog. The import runs twice into
// the same sale, which shows that a repeat replaces the operator's lines instead of adding to
// them, and that csSpck is read afresh each time.
TEST_F(CustomerSideTest, ASalesOrderTakenIntoASaleReplacesTheOperatorsLinesWithNothingIssuedUnderCsSpck) {
  salesOrder(u"XD25030410001"_s, 1);
  salesOrder(u"XD25030410002"_s, 0);  // pending: never offered
  const docs::OrderImportKind& kind = salesOrderImport();
  qdb::Query list(&F_DataModule->ADOConn);
  docs::openOrderList(kind, list, {.key = u"ptkh"_s, .from = kToday, .to = kToday});  // the customer's short code
  // Two orders have the same customer and date, so the count of 1 shows that the pending one is
  // held back by its status.
  ASSERT_EQ(list.recordCount(), 1);
  EXPECT_EQ(list.value(0, u"kh_name"_s).toString(), u"普通客户"_s);

  // The operator's own line goes, another operator's stays.
  execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, a_name) values ('XS25030410001', 'G', 9, 'admin')"_s);
  // Same sale, other operator: two people may be entering lines under one number, and an import
  // may clear only the lines of the one who runs it.
  execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, a_name) values ('XS25030410001', 'G', 5, 'clerk')"_s);
  // The order's quantities are 2 and 1. With the switch off they count as issued at once, giving
  // "2,1"; with it on, issue is a step of its own and both start at 0.
  for (const auto& [spck, issued] : {std::pair{u"False"_s, u"2,1"_s}, std::pair{u"True"_s, u"0,0"_s}}) {
    csSpck = spck;
    const docs::ImportedOrder o = docs::importOrderInto(kind, u"XD25030410001"_s, u"XS25030410001"_s);
    EXPECT_EQ(o.entryNo, u"XS25030410001"_s);
    EXPECT_EQ(o.partyName, u"普通客户"_s);
    EXPECT_DOUBLE_EQ(o.due, 30);
    EXPECT_EQ(o.account, u"现金"_s);
    // Exactly two admin lines in both passes: the 9 entered by hand is gone after the first, and
    // the first pass's own lines are gone after the second.
    EXPECT_EQ(tableText(u"select ls_cksl from jxc_lsxssp where a_name = 'admin' order by id"_s), issued)
        << spck.toStdString();
    EXPECT_EQ(tableText(u"select id3 from jxc_lsxssp where a_name = 'admin' order by id"_s), u"7,8"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxssp where a_name = 'clerk'"_s), u"1"_s);
  }
  // An order that cannot be taken is reported by an empty entryNo, so a caller has to test that
  // before using the other fields.
  EXPECT_TRUE(docs::importOrderInto(kind, u"XD25030410002"_s, u"XS25030410001"_s).entryNo.isEmpty());

  // Importing did not mark the order, as the second pass above relies on. Once marked it leaves
  // the list, and showTaken brings it back.
  docs::markOrderTaken(kind, u"XD25030410001"_s);
  docs::openOrderList(kind, list, {.from = kToday, .to = kToday});
  EXPECT_EQ(list.recordCount(), 0);
  docs::openOrderList(kind, list, {.from = kToday, .to = kToday, .showTaken = true});
  EXPECT_EQ(list.recordCount(), 1);
}

// The sale's import dialog keeps the sale's own widget names; the operator chooses the order
// in the list and takes it with "确定".
TEST_F(CustomerSideTest, TheSalesOrderImportDialogGoesByTheSalesNamesAndTakesTheChosenOrder) {
  // Audited, since a pending order would not appear in the dialog's list.
  salesOrder(u"XD25030410001"_s, 1);
  docs::OrderImportDialog dialog(salesOrderImport(), F_DataModule->D_Cgd3, F_DataModule->D_Cgsp3);
  // The dialog knows nothing of the sale behind it. It asks this callback for the number to write
  // lines under, and reports the order through apply once it has been taken.
  dialog.entryNumber = [] { return u"XS25030410001"_s; };
  QString applied;
  dialog.apply = [&](const QString& orderNo, const docs::ImportedOrder& o) { applied = orderNo + u' ' + o.partyName; };
  registerCommandForm(u"TF_Test_Spxs_ImportDD"_s, [&dialog] { return static_cast<QDialog*>(&dialog); });
  runner.expect<docs::OrderImportDialog>([&](docs::OrderImportDialog& d) {
    EXPECT_EQ(d.windowTitle(), u"导入销售订单"_s);
    // The members keep the names they have in the purchase dialog, while the object names come
    // from the descriptor. Comparing pointers proves that the name leads to the very widget the
    // dialog works with and not to a second one.
    EXPECT_EQ(d.findChild<QDateEdit*>(u"tdate11"_s), d.tdate31);
    EXPECT_EQ(d.findChild<QDateEdit*>(u"tdate12"_s), d.tdate32);
    EXPECT_EQ(d.findChild<QLineEdit*>(u"tchkKey"_s), d.tKey3);
    EXPECT_EQ(d.findChild<QCheckBox*>(u"chkDr"_s), d.chkShowTaken);
    EXPECT_EQ(d.findChild<QToolButton*>(u"btnMenu1"_s), d.btnMenu);
    EXPECT_EQ(d.findChild<QPushButton*>(u"btnSearch1"_s), d.btnSearch);
    EXPECT_EQ(d.findChild<QPushButton*>(u"btn_Export"_s), d.btnExport);
    EXPECT_EQ(d.findChild<QPushButton*>(u"btn_Exit"_s), d.btnExit);
    // The descriptor names no warehouse box, so none is made; code that uses comCk3 must be ready
    // for null.
    EXPECT_EQ(d.comCk3, nullptr);
    EXPECT_TRUE(labels(d).contains(u"客户/单据号："_s));
    EXPECT_TRUE(labels(d).contains(u"单据明细："_s));
    d.tdate31->setDate(QDate(2025, 3, 1));
    d.btnSearch->click();
    // Stops the steps unless the search found the order, because the click below needs a row to
    // land on.
    ASSERT_EQ(d.cxGrid1->model()->rowCount(), 1);
    drive.clickRow(*d.cxGrid1, 0);
    // The order's number followed by the column named in linesLabelColumn, here the customer's
    // name.
    EXPECT_EQ(d.lblLines->text(), u"XD25030410001 普通客户"_s);
    EXPECT_EQ(d.cxGrid11->model()->rowCount(), 2);
    d.findChild<QPushButton*>(u"btn_OK3"_s)->click();
  });
  // Returns after the dialog has closed itself on a taken order, and true stands for that outcome.
  EXPECT_TRUE(showCommandForm(u"TF_Test_Spxs_ImportDD"_s));
  runner.verifyDone();
  EXPECT_EQ(applied, u"XD25030410001 普通客户"_s);
  // The lines are already stored when the dialog closes; apply in this test only notes the order
  // down and writes nothing.
  EXPECT_EQ(tableText(u"select g_sn from jxc_lsxssp where gl_djh = 'XS25030410001' order by id"_s), u"G,00000000"_s);
}

// Puts one sale and one customer return side by side and runs the document, detail and summary
// statements over them with different searches. The customers differ, so a filter that fails to
// work lets the wrong number through.
TEST_F(CustomerSideTest, TheUnionQueryListsSalesAndCustomerReturnsByCustomerKindAndOwing) {
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, u_sn, ls_xsrq, ls_status, ls_yfje, ls_sfje, ls_chkrq, a_name) "
      "values ('XS25030410001', '100002', '100001', '100001', '2025-03-04', 1, 30, 10, '2025-03-04', 'admin')"_s);
  // The return is settled: -10 due less -10 paid leaves 0. The sale has 30 less 10, or 20, still
  // open, so only the sale counts as owing.
  execSql(
      u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, u_sn, th_xsrq, th_status, th_yfje, th_sfje, th_chkrq, a_name) "
      "values ('XT25030410001', '100001', '100001', '100001', '2025-03-04', 1, -10, -10, '2025-03-04', 'admin')"_s);
  // The detail and summary statements read the ledger, so each document also needs a row there.
  // The quantity is 3 for the sale and -1 for the return, which makes the amounts 30 and -10.
  // ghs_name stays empty on purpose, for the last check of the test.
  for (const auto& [no, flag, qty, customer] :
       {std::tuple{u"XS25030410001"_s, u"xs"_s, 3, u"100002"_s}, {u"XT25030410001"_s, u"xt"_s, -1, u"100001"_s}})
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_kdrq, gl_chkrq, gl_djh, g_sn, gl_sl, gl_je, gl_taxje, gl_zje, ghs_sn, "
        "ghs_name, ck_sn, a_name) values (:f, '2025-03-04', '2025-03-04', :no, 'G', :q, :amount, 0, :amount, :c, "
        "'', '100001', 'admin')"_s,
        {{u"f"_s, flag}, {u"no"_s, no}, {u"q"_s, qty}, {u"amount"_s, qty * 10}, {u"c"_s, customer}});
  const docs::UnionQueryKind& kind = salesQuery();
  qdb::Query q(&F_DataModule->ADOConn);
  // Runs a statement and joins one column in the order the rows come, so the expected texts below
  // check the sorting as well as the selection.
  const auto numbers = [&](const docs::UnionStatement& st, const QString& column) {
    openQuery(q, st.sql, st.params);
    QStringList listed;
    for (int row = 0; row < q.recordCount(); ++row) listed << q.value(row, column).toString();
    return listed.join(u","_s);
  };
  docs::UnionSearch all{.from = kToday, .to = kToday};
  EXPECT_EQ(numbers(docs::unionDocumentStatement(kind, all), u"gl_djh"_s), u"XS25030410001,XT25030410001"_s);
  docs::UnionSearch byKey = all;
  byKey.key = u"乙客户"_s;
  EXPECT_EQ(numbers(docs::unionDocumentStatement(kind, byKey), u"gl_djh"_s), u"XS25030410001"_s);
  docs::UnionSearch returns = all;
  returns.kind = u"xt"_s;
  EXPECT_EQ(numbers(docs::unionDocumentStatement(kind, returns), u"gl_djh"_s), u"XT25030410001"_s);
  EXPECT_EQ(numbers(docs::unionDetailStatement(kind, returns), u"gl_djh"_s), u"XT25030410001"_s);
  docs::UnionSearch owing = all;
  // "qk" is the flag of neither document kind. It selects by what is still open, through the owing
  // statements of both.
  owing.kind = u"qk"_s;
  EXPECT_EQ(numbers(docs::unionDocumentStatement(kind, owing), u"gl_djh"_s), u"XS25030410001"_s);
  EXPECT_EQ(numbers(docs::unionDetailStatement(kind, owing), u"gl_djh"_s), u"XS25030410001"_s);
  // Per goods the return nets against the sale; the detail finds a line by its customer's
  // current name, which the ledger row does not keep.
  openQuery(q, docs::unionSummaryStatement(kind, all).sql, docs::unionSummaryStatement(kind, all).params);
  ASSERT_EQ(q.recordCount(), 1);
  // Sale 3 and return -1 fall into one row for G and leave 2.
  EXPECT_DOUBLE_EQ(q.value(0, u"sl"_s).toDouble(), 2);
  EXPECT_EQ(numbers(docs::unionDetailStatement(kind, byKey), u"ghs_name"_s), u"乙客户"_s);
}

// Takes an issue through its checks, its posting and its reversal, then issues the whole sale. The
// later figures build on the earlier ones: the reversal must restore the first state exactly, or
// the whole issue at the end would find another open quantity.
TEST_F(CustomerSideTest, AnIssueTakesASalesOpenQuantityOutOfStockAndItsUnauditPutsItBack) {
  addGoods(u"H"_s, u"690002"_s, 5);
  // Stock is kept twice, as a total on the goods and per warehouse. Both are set to 10 so that a
  // posting that reaches only one of them shows up.
  execSql(u"update jxc_goods set g_kc = 10 where g_sn = 'G'"_s);
  execSql(u"update jxc_kcsp set kc_sl = 10 where g_sn = 'G'"_s);
  // Sold 5: 1 issued already, 1 cancelled, 3 open; H wholly open.
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_cksl, ls_qxsl, id2, a_name) values "
      "('XS25030410001', 'G', 5, 1, 1, 11, 'admin'), ('XS25030410001', 'H', 2, 0, 0, 12, 'admin'), "
      "('XS25030410001', '00000000', 1, 0, 0, 13, 'admin')"_s);
  const docs::StockMovementKind& kind = saleIssue();
  EXPECT_DOUBLE_EQ(docs::openSourceQuantity(kind, u"11"_s), 3);
  // With 3 open, 4 is too many and 3 is the most allowed. 0 has a message of its own, since it is
  // within the limit but moves nothing.
  EXPECT_EQ(docs::movementQuantityRefusal(kind, u"11"_s, 4), u"出库数量不能大于销售数量！"_s);
  EXPECT_EQ(docs::movementQuantityRefusal(kind, u"11"_s, 0), u"数量不能为0！"_s);
  EXPECT_TRUE(docs::movementQuantityRefusal(kind, u"11"_s, 3).isEmpty());

  // Two lines of one sale line are summed against its open quantity.
  execSql(
      u"insert into jxc_cksp (gl_djh, g_sn, ck_sl, id2, gl_djh2, a_name) values "
      "('CK25030410001', 'G', 2, 11, 'XS25030410001', 'admin'), ('CK25030410001', 'G', 2, 11, 'XS25030410001', 'admin')"_s);
  // 2 and 2 make 4 against 3 open. Either line alone would pass, so checking line by line would
  // let this through.
  EXPECT_TRUE(docs::overMovementMessage(kind, u"CK25030410001"_s).startsWith(u"销售单【XS25030410001】的商品【G】"_s));
  // Now 1 and 1 make 2, which fits into the open 3.
  execSql(u"update jxc_cksp set ck_sl = 1 where gl_djh = 'CK25030410001'"_s);
  EXPECT_TRUE(docs::overMovementMessage(kind, u"CK25030410001"_s).isEmpty());

  // Sign 1 applies the issue, and the kind's direction of -1 turns it into a withdrawal: both
  // stocks go from 10 to 8, and the sale line's issued quantity from 1 to 3.
  EXPECT_EQ(docs::applyMovement(kind, u"CK25030410001"_s, u"100001"_s, 1), 2);
  EXPECT_EQ(tableText(u"select k.kc_sl, g.g_kc, s.ls_cksl from jxc_kcsp k join jxc_goods g on g.g_sn = k.g_sn "
                      "join jxc_lsxssp s on s.g_sn = k.g_sn where k.g_sn = 'G' and k.ck_sn = '100001' order by s.id"_s,
                      {}, u"/"_s),
            u"8/8/3"_s);
  // Sign -1 is the way back. It has to touch the same three places, or the next issue would work
  // from a wrong open quantity.
  docs::applyMovement(kind, u"CK25030410001"_s, u"100001"_s, -1);
  EXPECT_EQ(tableText(u"select k.kc_sl, g.g_kc, s.ls_cksl from jxc_kcsp k join jxc_goods g on g.g_sn = k.g_sn "
                      "join jxc_lsxssp s on s.g_sn = k.g_sn where k.g_sn = 'G' and k.ck_sn = '100001' order by s.id"_s,
                      {}, u"/"_s),
            u"10/10/1"_s);

  // The whole sale at once: every open line at its open quantity, the price difference aside.
  docs::EntryState entry(issueDocument());
  // The entry needs its date before lines are taken, because the lines are stored under its number
  // and carry that date in t_jhrq.
  entry.reset(kToday);
  // Two lines result, not three, as the price difference has nothing to issue. G comes with 3, the
  // 5 sold less 1 issued and 1 cancelled, and H with its full 2.
  EXPECT_EQ(docs::takeWholeSource(kind, entry, u"XS25030410001"_s), 2);
  EXPECT_EQ(tableText(u"select g_sn, ck_sl, gl_djh2, t_jhrq from jxc_cksp where gl_djh = :n order by id"_s,
                      {{u"n"_s, entry.number()}}),
            u"G:3:XS25030410001:2025-03-04,H:2:XS25030410001:2025-03-04"_s);
}

// The audit confirmation of a customer kind comes from its descriptor alone: the customer's
// name and captions, the sales settlement, and the rest of the due booked as its discount.
TEST_F(CustomerSideTest, AnAuditConfirmationOfACustomerKindSettlesTheSaleByItsOwnColumns) {
  // Pending, 30 due, 10 paid and settlement mode 1, so the dialog has a paid amount and a mode to
  // start from that the test then changes.
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, u_sn, ls_xsrq, ls_status, ls_yfje, ls_sfje, ls_jsfs, ls_kmmc, "
      "ls_note, a_name) values ('XS25030410001', '100002', '100001', '100001', '2025-03-04', 0, 30, 10, 1, '', "
      "'售', 'admin')"_s);
  QStringList posted, balanced;
  // A copy, so hanging the test's own hooks on it leaves the sale's descriptor as it was for
  // others.
  docs::AuditCheckKind kind = docs::auditCheckKindOf(saleDocument());
  kind.post = [&](const QString& no) { posted << no; };
  // Receives due and paid instead of the difference, so the hook works out the discount for
  // itself: 30 less 25.
  kind.balanceDiscount = [&](const QString& no, double due, double paid) {
    balanced << no + QString::asprintf(" %g %g", due, paid);
  };
  docs::AuditCheckDialog dialog(kind);
  dialog.load(u"XS25030410001"_s);
  EXPECT_EQ(dialog.ghs_name->text(), u"乙客户"_s);
  EXPECT_EQ(dialog.sh_yfje->text(), u"30.00"_s);
  for (const QString& caption : {u"客户名称："_s, u"应收金额："_s, u"实收金额："_s, u"收款账户："_s})
    EXPECT_TRUE(labels(dialog).contains(caption)) << caption.toStdString();
  EXPECT_EQ(items(dialog.comJsfs), (QStringList{u"按实付款结算"_s, u"余款记入应收帐"_s}));
  // The index is the stored ls_jsfs: 1 keeps the rest as a debt of the customer, 0 settles by what
  // is paid.
  EXPECT_EQ(dialog.comJsfs->currentIndex(), 1);
  // In this mode no debt may remain, so whatever the payment leaves open has to turn into a
  // discount.
  dialog.comJsfs->setCurrentIndex(0);
  dialog.tsfje->setValue(25);
  dialog.approve();
  // Posting is left to the hook and happens once. The changes to the sale's header checked below
  // are the dialog's own work.
  EXPECT_EQ(posted, QStringList{u"XS25030410001"_s});
  EXPECT_EQ(balanced, QStringList{u"XS25030410001 30 25"_s});
  // Status 1, paid 25, discount 5, mode 0 and the auditing operator. Paid and discount add up to
  // the 30 due.
  EXPECT_EQ(
      tableText(
          u"select ls_status, ls_sfje, ls_yhje, ls_jsfs, ls_checker from jxc_lsxsd where gl_djh = 'XS25030410001' order by id"_s,
          {}, u"|"_s),
      u"1|25|5|0|admin"_s);
}

// Cancel-issue on the frame's cancel step: only an audited sale, only what is open, the
// price difference goods aside; the remainders go to the kind's writer with the sale line's
// price, and a second cancel finds nothing. A scan finds the open lines the same way.
TEST_F(CustomerSideTest, TheCancelStepClosesWhatASaleHasOpenAndHandsItToTheKindsWriter) {
  addGoods(u"H"_s, u"690002"_s, 5);
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_cksl, ls_qxsl, ls_dj, ls_dzl, id2, a_name) values "
      "('XS25030410001', 'G', 5, 1, 1, 10, 0.9, 11, 'admin'), ('XS25030410001', 'H', 2, 2, 0, 8, 1, 12, 'admin'), "
      "('XS25030410001', 'H', 2, 0, 0, 8, 1, 13, 'clerk'), ('XS25030410001', '00000000', 1, 0, 0, 1, 1, 14, 'admin')"_s);
  // Starts as pending and in W2, so that the first checks meet a sale that must not be touched
  // yet.
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, u_sn, ls_xsrq, ls_status, a_name) "
      "values ('XS25030410001', '100002', '200002', '100001', '2025-03-04', 0, 'admin')"_s);
  // The list is shared by the whole program and may still hold a step from an earlier run.
  cancelledIssues().clear();
  const docs::StockMovementKind& kind = saleIssue();
  EXPECT_EQ(docs::cancelOpenRemainder(kind, u"XS25030410001"_s), QString()) << "a pending sale is not cancelled";
  EXPECT_TRUE(cancelledIssues().isEmpty());

  // The scan obeys the same rule as the cancel: G has 3 open, but not on a pending sale.
  EXPECT_FALSE(docs::firstOpenSourceLine(kind, u"G"_s, u"200002"_s));
  // No condition is needed, as this is the only sale in the table.
  execSql(u"update jxc_lsxsd set ls_status = 1"_s);
  // A scan into the issue finds the first open line of the audited sale in its warehouse.
  const std::optional<docs::OpenSourceLine> open = docs::firstOpenSourceLine(kind, u"H"_s, u"200002"_s);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->id2 + u' ' + open->sourceNo, u"13 XS25030410001"_s);
  // Here the goods are found by barcode, and only if an open line exists in the warehouse asked
  // for. The sale is in W2, so the same code finds nothing in W1.
  EXPECT_EQ(docs::goodsWithOpenLine(kind, u"690001"_s, u"200002"_s), u"G"_s);
  EXPECT_EQ(docs::goodsWithOpenLine(kind, u"690001"_s, u"100001"_s), QString());
  prompts.answer(u"您的操作将取消当前未出库的单据"_s, false);
  // A "no" gives false and leaves everything open, which the cancel that follows depends on.
  EXPECT_FALSE(docs::confirmAndCancel(kind, u"XS25030410001"_s));
  prompts.verifyDone();
  EXPECT_TRUE(cancelledIssues().isEmpty());

  prompts.answer(u"您的操作将取消当前未出库的单据"_s, true);
  EXPECT_TRUE(docs::confirmAndCancel(kind, u"XS25030410001"_s));
  prompts.verifyDone();
  ASSERT_EQ(cancelledIssues().size(), 1);
  // Refers into the shared list, so it stays good only while nothing is added there; the second
  // cancel below adds nothing.
  const docs::CancelStep& step = cancelledIssues().first();
  EXPECT_EQ(step.warehouseSn, u"200002"_s);
  QStringList handed;
  // Each line becomes one text: goods, quantity, price, discount factor and the line's operator.
  // The last is the operator stored on the sale line, clerk for H, although admin runs the cancel.
  for (const docs::CancelledLine& line : step.lines)
    handed << line.goods.toString() +
                  QString::asprintf(" %g %g %g ", line.quantity, line.values.value(u"ls_dj"_s).toDouble(),
                                    line.values.value(u"ls_dzl"_s).toDouble()) +
                  line.lineOperator.toString();
  EXPECT_EQ(handed, (QStringList{u"G 3 10 0.9 admin"_s, u"H 2 8 1 clerk"_s}));
  // What was open is added to what had been cancelled: 1 and 3 make 4 for G, 0 and 2 make 2 for
  // the open H line. The finished H line and the price difference stay at 0.
  EXPECT_EQ(tableText(u"select ls_qxsl from jxc_lsxssp order by id"_s), u"4,0,2,0"_s);

  // With nothing open the writer is not called, so a repeated cancel cannot produce a second,
  // empty return.
  EXPECT_EQ(docs::cancelOpenRemainder(kind, u"XS25030410001"_s), QString());
  EXPECT_EQ(cancelledIssues().size(), 1);
  // Cancelled goods count as closed: 5 less 1 issued less 4 cancelled leaves nothing for a scan to
  // find.
  EXPECT_FALSE(docs::firstOpenSourceLine(kind, u"G"_s, u"200002"_s));
}

}  // namespace
