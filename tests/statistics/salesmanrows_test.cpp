// The salesman statistics' rows on the generated report shop stay what they were, under the
// terms an operator narrows them by: one salesman or buyer chosen in the staff list, the filter
// dialog's warehouse, kind and customer, the goods box, the rows below a chosen document or
// goods, and the commission of each kind alone and of one salesman, as summary and detail.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

// The tests open a statistics form through drive, set its terms, search, and pass the shown rows
// to check under a view name. That name is the key into kShown, so the text a test builds has to
// match an entry character for character.
class SalesmanRowsTest : public ReportShopTest {
 protected:
  // Both dates are set on every call because the forms are searched over the whole generated year,
  // not over the period they open with.
  static void yearOf(QDateEdit* from, QDateEdit* to) {
    from->setDate(yearStart());
    to->setDate(lastDay());
  }
  // findText gives -1 for a missing text, and setCurrentIndex(-1) would clear the box. The ASSERT
  // leaves only this helper: the test is marked failed, but its caller goes on with the box's old
  // choice.
  static void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
  }
  static void search(QWidget& form) { FormDriver::press(form, Qt::Key_F2); }
  // QHash::value answers an unknown name with a default Shown and no error, so a misspelt view
  // name shows up as a mismatch of rows, not as a missing entry.
  static void check(const QString& view, const qui::DataGrid& grid) { expectRows(view, grid, kShown.value(view)); }
  static void check(const QString& view, const qdb::Query& query) { expectRows(view, query, kShown.value(view)); }

  // Keyed by view name, each entry holds the number of rows and a text to compare them by. The
  // texts differ even between views of 0 rows, so an entry can't be copied from another empty
  // view.
  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> SalesmanRowsTest::kShown = {
    {u"sales page 0 张三"_s, {143, "8c35f476a955abda"}},
    {u"sales page 1 张三"_s, {95, "06c546afb5c84617"}},
    {u"sales page 2 张三"_s, {303, "e2e5c56d5a9f7fce"}},
    {u"sales page 0 默认员工"_s, {129, "1974e54e0481e0d6"}},
    {u"sales page 1 默认员工"_s, {94, "d4af094240ea881a"}},
    {u"sales page 2 默认员工"_s, {286, "93b7c89985640e3c"}},
    {u"sales document lines"_s, {1, "ba01a8d0fcd23652"}},
    {u"sales goods lines"_s, {5, "a7db1ecf1ec1f143"}},
    {u"sales page 0 配件仓库 退货单"_s, {0, "f407e7edacb8581f"}},
    {u"sales page 2 配件仓库 退货单"_s, {2, "b7bd8e096749ab2d"}},
    {u"sales page 0 主仓库 销售单"_s, {95, "c9edebfef24517cc"}},
    {u"sales page 2 主仓库 销售单"_s, {188, "b4934f109501c4d5"}},
    {u"sales page 0 customer"_s, {10, "325a37b69c5cccca"}},
    {u"sales page 2 customer"_s, {20, "7271a6489af62eb0"}},
    {u"sales page 2 goods text"_s, {53, "a7cc1df8f564fbf8"}},
    {u"commission summary 1"_s, {2, "d5e05fb6ebca6b52"}},
    {u"commission detail 1"_s, {168, "3e617e774dd8957c"}},
    {u"commission summary 2"_s, {1, "28b3ac34cb6662e8"}},
    {u"commission detail 2"_s, {207, "33bd0164f1764634"}},
    {u"commission summary 3"_s, {2, "6ae7c4dd717d9e0f"}},
    {u"commission detail 3"_s, {53, "9e79a5dff0643206"}},
    {u"commission summary 4"_s, {2, "35e45baf6298ed45"}},
    {u"commission detail 4"_s, {54, "19e5d941b67dc0ee"}},
    {u"commission summary 5"_s, {2, "38ceeb06575fa37d"}},
    {u"commission detail 5"_s, {53, "803783c074f418c1"}},
    {u"commission summary 张三"_s, {4, "f65e9f7d54ffacd1"}},
    {u"commission detail 张三"_s, {303, "b5baefd5de713697"}},
    {u"commission summary 默认员工"_s, {5, "d986ff0c4ad40972"}},
    {u"commission detail 默认员工"_s, {232, "791d166a21598e17"}},
    {u"purchases page 0 默认员工"_s, {241, "6cbe314794092c5c"}},
    {u"purchases page 1 默认员工"_s, {562, "8e91f3ccb26fc81c"}},
    {u"purchases page 2 默认员工"_s, {101, "d6dc5f5d682e7f1b"}},
    {u"purchases page 0 张三"_s, {0, "d5033fa60114181b"}},
    {u"purchases page 1 张三"_s, {0, "d4f4206d6b0ffa27"}},
    {u"purchases page 2 张三"_s, {0, "8d7dc0c369ac7d99"}},
};

// Each page of the year for one salesman alone; the rows below a document and a goods chosen;
// the dialog's warehouse and kind, then its customer; a goods typed in the lines' box.
TEST_F(SalesmanRowsTest, SalesPagesUnderTheirTerms) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [this](TF_Ywyxstj& f) {
    for (const QString& staff : {u"张三"_s, u"默认员工"_s}) {
      for (int page = 0; page < 3; ++page) {
        f.pages->setCurrentIndex(page);
        choose(f.comUser, staff);
        yearOf(f.tdate1, f.tdate2);
        search(f);
        check(u"sales page %1 %2"_s.arg(page).arg(staff), *f.grids[page]);
      }
    }
    // The loop left 默认员工 chosen and the year's dates set. Only the staff is widened again, so the
    // rows clicked below come from everybody's sales.
    choose(f.comUser, u"所有员工"_s);
    f.pages->setCurrentIndex(0);
    search(f);
    // Rows count from 0, so this is the fourth document. The click fills the query checked next,
    // which is why the query is read here and not a page's grid.
    FormDriver::clickRow(*f.grids[0], 3);
    check(u"sales document lines"_s, F_DataModule->Q_Xstj1);
    f.pages->setCurrentIndex(1);
    search(f);
    FormDriver::clickRow(*f.grids[1], 5);
    check(u"sales goods lines"_s, F_DataModule->Q_Xstj3);

    struct Filter {
      const char16_t* warehouse;
      const char16_t* kind;
    };
    // Only pages 0 and 2 are held to the dialog's terms. The names become keys such as "sales page
    // 0 配件仓库 退货单", whose expected result is no rows at all.
    for (const Filter& filter : {Filter{u"配件仓库", u"退货单"}, Filter{u"主仓库", u"销售单"}}) {
      const QString warehouse = QString::fromUtf16(filter.warehouse);
      const QString kind = QString::fromUtf16(filter.kind);
      for (const int page : {0, 2}) {
        f.pages->setCurrentIndex(page);
        // The handler has to be queued before the button is clicked, since the dialog is served
        // during that click. Capturing by reference is fine for the same reason: warehouse and
        // kind outlive the click.
        drive.next<TF_Ywyxstj_Cx>([&](TF_Ywyxstj_Cx& d) {
          choose(d.comCk, warehouse);
          choose(d.comDj, kind);
          FormDriver::press(d, Qt::Key_F5);
        });
        f.btn_Cx->click();
        // The page fills %1 first, then the two-text arg fills %2 and %3 together.
        check(u"sales page %1 %2 %3"_s.arg(page).arg(warehouse, kind), *f.grids[page]);
      }
    }
    for (const int page : {0, 2}) {
      f.pages->setCurrentIndex(page);
      drive.next<TF_Ywyxstj_Cx>([](TF_Ywyxstj_Cx& d) {
        FormDriver::type(d, u"客户12五金店"_s);
        FormDriver::press(d, Qt::Key_F5);  // the panel's pick
        EXPECT_EQ(d.partnerBox->text(), u"客户12五金店"_s);
        // The same key does two things: with the panel open it takes the pick, and once that is
        // done it confirms the dialog.
        FormDriver::press(d, Qt::Key_F5);
      });
      f.btn_Cx->click();
      check(u"sales page %1 customer"_s.arg(page), *f.grids[page]);
    }

    // Confirming the dialog with nothing chosen drops the customer of the loop above. The 53 rows
    // expected below, against 20 for that customer on the same page, could not come out if it
    // still held.
    drive.next<TF_Ywyxstj_Cx>([](TF_Ywyxstj_Cx& d) { FormDriver::press(d, Qt::Key_F5); });
    f.btn_Cx->click();
    // Typed keys are sent to the form, not to a box, so the goods box needs the focus first. The
    // page is still 2 from the loop's last turn.
    FormDriver::focusOn(*f.tkey);
    FormDriver::type(f, u"1000002"_s);
    FormDriver::press(f, Qt::Key_Return);
    check(u"sales page 2 goods text"_s, *f.grids[2]);
  });
}

// The year's commission of each kind alone, then of each salesman alone.
TEST_F(SalesmanRowsTest, CommissionOfEachKindAndSalesman) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    f.cxPage->setCurrentIndex(1);
    // One set of terms is checked in both modes. Each radio button has its own grid, and a search
    // follows each switch before that grid is read.
    auto both = [&f](const QString& terms) {
      yearOf(f.tdate3, f.tdate4);
      QTest::mouseClick(f.rBg, Qt::LeftButton);
      search(f);
      check(u"commission summary "_s + terms, *f.cxGrid4);
      QTest::mouseClick(f.rLr, Qt::LeftButton);
      search(f);
      check(u"commission detail "_s + terms, *f.cxGrid41);
    };
    // Index 0 stands for no single kind, so the loop starts at 1. It runs to the box's end while
    // kShown has entries for 1 to 5, so another kind in the box needs two more entries.
    for (int kind = 1; kind < f.comTcfs->count(); ++kind) {
      f.comTcfs->setCurrentIndex(kind);
      both(QString::number(kind));
    }
    // Without this the last kind would narrow the salesmen too. The expected details agree across
    // both cuts: 168 + 207 + 53 + 54 + 53 by kind and 303 + 232 by salesman are both 535.
    f.comTcfs->setCurrentIndex(0);
    for (const QString& staff : {u"张三"_s, u"默认员工"_s}) {
      choose(f.comUser1, staff);
      both(staff);
    }
  });
}

// All three pages are searched for the buyer who has purchases, then for 张三, who has none. In that
// order the expected 0 rows also prove that a search empties grids filled before it.
TEST_F(SalesmanRowsTest, PurchasePagesOfOneBuyer) {
  drive.command<TF_Ywycgtj>(u"ywycgtj"_s, [](TF_Ywycgtj& f) {
    for (const QString& staff : {u"默认员工"_s, u"张三"_s}) {
      for (int page = 0; page < 3; ++page) {
        f.pages->setCurrentIndex(page);
        choose(f.comUser, staff);
        yearOf(f.tdate1, f.tdate2);
        search(f);
        check(u"purchases page %1 %2"_s.arg(page).arg(staff), *f.grids[page]);
      }
    }
  });
}

}  // namespace
