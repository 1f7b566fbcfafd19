// Quotations driven through their forms: a batch of many goods entered for a customer and
// for a supplier, its refusals and closing question, the list's search, advanced search,
// price change, delete and print.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/prices.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "relations/bjgl.h"
#include "relations/bjgladd.h"
#include "relations/bjglcx.h"
#include "relations/bjglmodi.h"
#include "tests/relations/relationsshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/printedrows.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture of the quotation tests: it adds the customer 华联超市 to the shop, so that one customer's
// name is contained in another's, and gathers the steps the tests share. Staging goods, confirming
// a party and opening the list go through the real forms, while quotations and listed read the
// outcome from the tables and from the grid.
class QuotationsTest : public RelationsShopTest {
 protected:
  void SetUp() override {
    RelationsShopTest::SetUp();
    // The row needs the shop's tables and customer 华联 (100002) in place first. Both short codes
    // begin with HL and both names with 华联, which the customer search relies on.
    execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid) values ('100003', '华联超市', 'HLCS', 0)"_s);
  }
  void TearDown() override {
    // The print test's hook captures local variables by reference, so it must be gone before
    // another test prints. canSeeCost is a global that the supplier test switches off and that
    // would otherwise stay off.
    qreport::setPreviewHook({});
    canSeeCost = true;
    RelationsShopTest::TearDown();
  }
  // The body runs while the list is open, so its checks see the live form. Checks placed after the
  // call see only what was stored.
  void inList(const std::function<void(TF_Bjgl&)>& body) { drive.command<TF_Bjgl>(u"bjgl"_s, body); }
  // The goods row of the entry form's list double-clicked, the price typed in TF_Bjgl_Sele.
  void stage(QuotationEntryForm& entry, const QString& goods, double price) {
    // The dialog's handler has to be registered before the double click, because the click is what
    // opens the dialog.
    drive.next<TF_Bjgl_Sele>([&](TF_Bjgl_Sele& d) {
      d.tdj->setValue(price);
      drive.press(d, Qt::Key_F5);
    });
    // The row is looked up among the goods listed at that moment, so a filter left in the key box
    // can hide the goods from this step.
    drive.doubleClickRow(*entry.cxGrid1, drive.rowOf(*entry.cxGrid1, u"g_sn"_s, goods));
  }
  // The party typed into the name box and taken in its panel.
  void confirmParty(QuotationEntryForm& entry, const QString& typed) {
    // The name goes in as keystrokes in the focused box, and the panel's OK then confirms the
    // party. Setting the box's text directly confirms nothing, which the refusal test uses.
    drive.focusOn(*entry.tName);
    drive.type(entry, typed);
    entry.partyPanel->btnOK->click();
  }
  // Gives the rows in the order they were entered, separated by spaces. %g drops trailing zeros,
  // so a price of 7.50 reads 7.5. A table name other than jxc_khbj reads the supplier table, whose
  // text has no date, operator or note.
  static QString quotations(const QString& table) {
    const bool customer = table == u"jxc_khbj"_s;
    return customer
               ? printedRows(u"%s:%g:%s:%s:%s:%s:%s"_s,
                             u"select g_sn, kb_bj, kh_sn, kb_bjrq, u_sn, a_name, kb_note from jxc_khbj order by id"_s,
                             {}, u" "_s)
               : printedRows(u"%s:%g:%s:%s"_s, u"select g_sn, gb_bj, ghs_sn, u_sn from jxc_ghsbj order by id"_s, {},
                             u" "_s);
  }
  // Reads the tab's current result set in row order, so a comparison checks both which quotations
  // were found and how they are sorted.
  static QStringList listed(const TF_Bjgl::Tab& tab, const QString& column = u"g_sn"_s) {
    QStringList values;
    const qdb::Query& q = *tab.grid->query();
    for (int row = 0; row < q.recordCount(); ++row) values << q.value(row, column).toString();
    return values;
  }
  // Writes the row straight into the table, which lets a test choose a past date and another staff
  // member.
  void addQuotation(const QString& goods, double price, const QString& customer, const QString& date,
                    const QString& staff = u"100001"_s) {
    execSql(
        u"insert into jxc_khbj (g_sn, kb_bj, kh_sn, kb_bjrq, u_sn, a_name, kb_note) "
        "values (:g, :p, :c, :d, :u, 'admin', '')"_s,
        {{u"g"_s, goods}, {u"p"_s, price}, {u"c"_s, customer}, {u"d"_s, date}, {u"u"_s, staff}});
  }
};

// Three quotations come out of one batch: G at 7.5, H staged at 2.8 and changed to 2.9, and G
// again at 7.2. Both G rows get the same date, so the price proposed to a sale shows that the
// later entry wins.
TEST_F(QuotationsTest, ABatchOfManyGoodsBecomesQuotationsDatedTodayAndPrints) {
  inList([&](TF_Bjgl& list) {
    drive.next<TF_Bjgl_Add>([&](TF_Bjgl_Add& entry) {
      EXPECT_EQ(entry.comUser->currentText(), u"默认员工"_s);
      EXPECT_EQ(entry.cxGrid1->query()->recordCount(), 2);
      // The filter finds as typed, upper-cased, in the name, short code, number or spec.
      entry.tkey->setText(u"m6"_s);
      // Only H has the spec M6.
      EXPECT_EQ(entry.cxGrid1->query()->recordCount(), 1);
      entry.tkey->clear();
      drive.next<TF_Bjgl_Sele>([&](TF_Bjgl_Sele& d) {
        EXPECT_EQ(d.labPrice->text(), u"我方报价："_s);
        EXPECT_EQ(d.labName->text(), u"商品G"_s);
        EXPECT_DOUBLE_EQ(d.tdj->value(), 8) << "the preset sale price";
        d.tdj->setValue(7.5);
        drive.press(d, Qt::Key_F5);
      });
      drive.doubleClickRow(*entry.cxGrid1, 0);
      // A scanned barcode and Enter price its goods.
      drive.next<TF_Bjgl_Sele>([&](TF_Bjgl_Sele& d) {
        EXPECT_EQ(d.labSn->text(), u"H"_s);
        d.tdj->setValue(2.8);
        drive.press(d, Qt::Key_F5);
      });
      drive.focusOn(*entry.tkey);
      drive.type(entry, u"690002"_s);
      drive.press(entry, Qt::Key_Return);
      // The barcode would still filter the list down to H, and the next step has to find G in it.
      entry.tkey->clear();
      stage(entry, u"G"_s, 7.2);  // the same goods again: a quotation of its own
      EXPECT_EQ(entry.cxGrid3->query()->recordCount(), 3);
      // A staged price changed with F9.
      drive.clickRow(*entry.cxGrid3, 1);
      drive.next<TF_Bjgl_Modi>([&](TF_Bjgl_Modi& d) {
        EXPECT_DOUBLE_EQ(d.tdj->value(), 2.8);
        d.tdj->setValue(2.9);
        drive.press(d, Qt::Key_F5);
      });
      drive.press(entry, Qt::Key_F9);
      // HL fits the short codes of both customers; the panel's OK takes 华联.
      confirmParty(entry, u"HL"_s);
      EXPECT_EQ(entry.tName->text(), u"华联"_s);
      entry.tName->setText(u"华联超市"_s);  // typed over: the party confirmed last stays
      entry.comUser->setCurrentText(u"采购员乙"_s);
      entry.tnote->setText(u"含税"_s);
      drive.press(entry, Qt::Key_F5);
      EXPECT_FALSE(entry.isVisible());
    });
    list.btnAdd->click();
    // The batch shares one customer, staff member, date and note. 100002 appears twice in a row,
    // first as the customer and then as the staff member 采购员乙, while admin is the logged-in
    // operator.
    EXPECT_EQ(quotations(u"jxc_khbj"_s),
              u"G:7.5:100002:2025-03-04:100002:admin:含税 H:2.9:100002:2025-03-04:100002:admin:含税 "
              "G:7.2:100002:2025-03-04:100002:admin:含税"_s);
    // Saving must empty the staging table, or the goods would turn up again in a later batch.
    EXPECT_EQ(value(u"select count(*) from jxc_tempspxf"_s), u"0"_s);
    EXPECT_EQ(listed(list.customers), (QStringList{u"G"_s, u"H"_s, u"G"_s}));
    // The newest quotation of the goods is the price a sale proposes.
    EXPECT_EQ(proposeSalePrice(u"100002"_s, u"G"_s), u"7.2"_s);

    QString text, layout;
    QTemporaryDir out;
    // The hook stands in for the preview window: it notes which layout was chosen and turns the
    // report into a PDF whose text can be searched.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      layout = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"bj.pdf"_s));
      text = pdfText(out.filePath(u"bj.pdf"_s));
      return 0;
    });
    list.btn_Prin->click();
    EXPECT_EQ(layout, u"khbj.fr3"_s);
    // The count of 3 is one per quotation, so G is counted twice. 2025-03-01 is the start of the
    // list's default period.
    for (const QString& shown :
         {u"(全部客户)报价表"_s, u"2025-03-01"_s, u"2025-03-04"_s, u"螺丝H"_s, u"7.50"_s, u"2.90"_s, u"共3种商品"_s})
      EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
  });
}

TEST_F(QuotationsTest, TheBatchIsRefusedWithoutAConfirmedPartyAndClosingAsks) {
  inList([&](TF_Bjgl& list) {
    drive.next<TF_Bjgl_Add>([&](TF_Bjgl_Add& entry) {
      // With goods staged, the party is all the form can object to, and closing has something to
      // ask about.
      stage(entry, u"G"_s, 7);
      prompts.expectMessage(u"客户名称必须填写！"_s);
      drive.press(entry, Qt::Key_F5);
      // The text equals an existing customer's name, so the refusal shows that the form wants a
      // confirmed party and not just a matching name.
      entry.tName->setText(u"华联"_s);  // typed, never confirmed
      prompts.expectMessage(u"客户名称不正确，重新填写！"_s);
      drive.press(entry, Qt::Key_F5);
      EXPECT_TRUE(entry.isVisible());
      EXPECT_EQ(value(u"select count(*) from jxc_khbj"_s), u"0"_s);
      // Del asks for the current staged goods; closing with goods staged asks to save.
      prompts.answer(u"您确定要删除当前选中的商品吗！"_s, false);
      // Answering no keeps G staged, which is why the closing question still appears afterwards.
      drive.press(entry, Qt::Key_Delete);
      prompts.cancel(u"所选商品还未保存，是否保存？"_s);
      drive.press(entry, Qt::Key_Escape);
      EXPECT_TRUE(entry.isVisible());
      // Cancel kept the form open; no closes it and discards the staged goods, so both tables are
      // empty at the end.
      prompts.answer(u"所选商品还未保存，是否保存？"_s, false);
      drive.press(entry, Qt::Key_Escape);
      EXPECT_FALSE(entry.isVisible());
    });
    list.btnAdd->click();
  });
  prompts.verifyDone();
  EXPECT_EQ(value(u"select count(*) from jxc_tempspxf"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_khbj"_s), u"0"_s);
}

// Runs the supplier side twice, with and without the right to see costs. The entry form has no
// staff box here, so the stored row carries 100001.
TEST_F(QuotationsTest, SupplierQuotationsCarryTheFirstStaffAndNeedTheCostRight) {
  inList([&](TF_Bjgl& list) {
    EXPECT_TRUE(list.cxPage->isTabVisible(1));
    list.cxPage->setCurrentIndex(1);
    EXPECT_FALSE(list.btnCx->isVisible());
    drive.next<TF_Bjgl_Add2>([&](TF_Bjgl_Add2& entry) {
      EXPECT_EQ(entry.comUser, nullptr);
      stage(entry, u"H"_s, 1.9);
      confirmParty(entry, u"S"_s);
      drive.press(entry, Qt::Key_F5);
    });
    list.btnAdd->click();
    EXPECT_EQ(listed(list.suppliers), QStringList{u"H"_s});
  });
  EXPECT_EQ(quotations(u"jxc_ghsbj"_s), u"H:1.9:100001:100001"_s);

  // The right is changed between two openings of the list, so the second form is built without it:
  // the supplier tab and the purchase price column g_jj are both hidden.
  canSeeCost = false;
  inList([&](TF_Bjgl& list) {
    EXPECT_FALSE(list.cxPage->isTabVisible(1));
    EXPECT_TRUE(list.customers.grid->isColumnHidden(list.customers.grid->columnOf(u"g_jj"_s)));
  });
}

TEST_F(QuotationsTest, TheListFindsChangesAndDeletesQuotations) {
  // The three rows differ in customer, staff and date so that each filter picks a different set.
  // With the clock on 2025-03-04 the list starts at 2025-03-01, which leaves out the row of
  // 2025-02-28.
  addQuotation(u"G"_s, 12.5, u"100002"_s, u"2025-03-04"_s);
  addQuotation(u"H"_s, 3, u"100003"_s, u"2025-03-02"_s, u"100002"_s);
  addQuotation(u"H"_s, 4, u"100002"_s, u"2025-02-28"_s);
  inList([&](TF_Bjgl& list) {
    TF_Bjgl::Tab& tab = list.customers;
    EXPECT_EQ(listed(tab), (QStringList{u"G"_s, u"H"_s})) << "the month to today, the end day included";
    // A picked customer finds every customer whose name holds its name.
    drive.focusOn(*tab.partyBox);
    drive.type(list, u"HL"_s);
    drive.press(list, Qt::Key_F5);
    EXPECT_EQ(tab.partyBox->text(), u"华联"_s);
    EXPECT_EQ(passCustomerSn, u"100002"_s);
    EXPECT_EQ(listed(tab), (QStringList{u"G"_s, u"H"_s}));
    // The longer name fits 100003 alone, and the lower-case lsh has to match the short code LSH.
    tab.partyBox->setText(u"华联超市"_s);
    tab.goodsBox->setText(u"lsh"_s);
    drive.press(list, Qt::Key_F2);
    EXPECT_EQ(listed(tab), QStringList{u"H"_s});

    // The advanced search's staff serves one search only.
    tab.partyBox->clear();
    tab.goodsBox->clear();
    // 采购员乙 entered only the H quotation of 100003, so the search must return a single row.
    drive.next<TF_Bjgl_Cx>([&](TF_Bjgl_Cx& d) {
      EXPECT_EQ(d.comUser->currentText(), u"所有报价人"_s);
      d.comUser->setCurrentText(u"采购员乙"_s);
      drive.press(d, Qt::Key_F5);
    });
    list.btnCx->click();
    EXPECT_EQ(listed(tab, u"u_name"_s), QStringList{u"采购员乙"_s});
    drive.press(list, Qt::Key_F2);
    EXPECT_EQ(listed(tab).size(), 2);

    // The price dialog opens on the stored price; confirming unchanged keeps it.
    drive.clickRow(*tab.grid, 0);
    // 0.0 marks the pass that confirms without typing. The second pass then has to open on 12.50
    // again before it stores 13.25.
    for (double typed : {0.0, 13.25}) {
      drive.next<TF_Bjgl_Modi>([&](TF_Bjgl_Modi& d) {
        EXPECT_EQ(d.labPrice->text(), u"我方报价："_s);
        // Comparing the last five characters ignores whatever the box shows in front of the
        // amount.
        EXPECT_EQ(d.tdj->text().right(5), u"12.50"_s) << "as stored, also after an unchanged confirm";
        if (typed != 0) d.tdj->setValue(typed);
        drive.press(d, Qt::Key_F5);
      });
      list.btnModi->click();
    }
    EXPECT_EQ(printedRows(u"%g"_s, u"select kb_bj from jxc_khbj where g_sn = 'G' order by id"_s), u"13.25"_s);

    prompts.answer(u"您确定要删除该客户报价信息吗！"_s, true);
    // Row 1 is the H quotation of 100003. The older H of 100002 stays in the table but lies
    // outside the period, so the list is left with G.
    drive.clickRow(*tab.grid, 1);
    list.btnDele->click();
    EXPECT_EQ(value(u"select count(*) from jxc_khbj where kh_sn = '100003'"_s), u"0"_s);
    EXPECT_EQ(listed(tab), QStringList{u"G"_s});
  });
  prompts.verifyDone();
}

}  // namespace
