// The header edit of pending sales-side documents, told its kind by the number: the fields each
// kind shows, a date change renumbering the header and its lines together, the freight and
// invoice kept as stored (a return's invoice amount negative).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/sysparams.h"
#include "sales/modidatexs.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// One pending document of each kind (sale XS, return XT, exchange table jxc_xshhd XH), all for
// customer C in warehouse 100001 on 2025-03-04 and each with a single line of goods G.
class ModiDateXsTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    // The stock goes into W1 alone, so W2 never holds G; the warehouse test depends on that.
    receive(u"G"_s, 10, 5);
    // Set after the base SetUp, which assigns both and leaves csKp at 0. The base TearDown clears
    // them.
    csKddy = u"1"_s;
    csKp = u"1"_s;
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, a_name, ls_status, ls_jsfs, "
        "ls_yf, ls_bzf, ls_yffs, ls_fpno, ls_fpje, ls_dhbz) values ('XS25030410001', :c, '100001', '2025-03-04', "
        "8, 0, '100001', 'admin', 0, 1, 6, 0, '我方付运费', 'FP1', 8, 0)"_s,
        {{u"c"_s, kCustomerC}});
    // A return is stored with negative amounts, here -8 for both the sum due and the invoice.
    execSql(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, a_name, th_status, "
        "th_jsfs, th_fpno, th_fpje) values ('XT25030410001', :c, '100001', '2025-03-04', -8, 0, '100001', "
        "'admin', 0, 1, 'FP2', -8)"_s,
        {{u"c"_s, kCustomerC}});
    execSql(
        u"insert into jxc_xshhd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, a_name, ls_status, "
        "ls_jsfs) values ('XH25030410001', :c, '100001', '2025-03-04', 0, 0, '100001', 'admin', 0, 1)"_s,
        {{u"c"_s, kCustomerC}});
    // The three line tables share these columns, so one statement serves them all. The numbers
    // must match the headers above, because gl_djh is the link between a header and its lines.
    for (const auto& [lines, no] :
         {std::pair{"jxc_lsxssp", "XS25030410001"}, {"jxc_xsthsp", "XT25030410001"}, {"jxc_xshhsp", "XH25030410001"}})
      execSql(u"insert into [%1] (gl_djh, g_sn, a_name) values (:n, 'G', 'admin')"_s.arg(QString::fromLatin1(lines)),
              {{u"n"_s, QString::fromLatin1(no)}});
  }
};

// The cases share one database but use different tables, so an edit in one leaves the rows of the
// next as SetUp wrote them.
TEST_F(ModiDateXsTest, EachKindShowsItsFieldsAndMovesItsLinesToTheNewDaysNumber) {
  struct Case {
    const char* number;
    bool freight;
    bool invoice;
    double invoiced;
    const char* header;  // the header and its line table, and the stored extras after the save
    const char* lines;
    const char* extras;
  };
  const Case cases[] = {
      {"XS25030410001", true, true, 8, "jxc_lsxsd", "jxc_lsxssp",
       "select ls_xsrq, ls_yf, ls_yffs, ls_fpno, ls_fpje from jxc_lsxsd"},
      {"XT25030410001", false, true, -8, "jxc_xsthd", "jxc_xsthsp", "select th_xsrq, th_fpno, th_fpje from jxc_xsthd"},
      {"XH25030410001", false, false, 0, "jxc_xshhd", "jxc_xshhsp", "select ls_xsrq from jxc_xshhd"},
  };
  // In the order of the cases: the extras of each header after the save, joined by spaces. Only
  // the date differs from what SetUp stored, so a lost freight or a flipped invoice sign shows
  // here.
  const QStringList stored{u"2025-03-02 6 我方付运费 FP1 8"_s, u"2025-03-02 FP2 -8"_s, u"2025-03-02"_s};
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.number);
    // The steps are registered before editPendingSalesHeader is called, because they run while
    // that call has the dialog open.
    runner.expect<TF_ModiDateXs>([&](TF_ModiDateXs& edit) {
      EXPECT_EQ(edit.gldjh->text(), QString::fromLatin1(c.number));
      EXPECT_EQ(edit.comParty->currentText(), u"C"_s);
      EXPECT_EQ(edit.tyf->isVisibleTo(&edit), c.freight);
      EXPECT_EQ(edit.tfpje->isVisibleTo(&edit), c.invoice);
      if (c.invoice) EXPECT_DOUBLE_EQ(edit.tfpje->value(), c.invoiced);
      edit.dateCg->setDate(QDate(2025, 3, 2));
      // The first eight characters are the kind and the day: XS25030410001 becomes XS250302 and a
      // serial. The serial itself is not checked.
      EXPECT_EQ(edit.gldjh->text().left(8), QString::fromLatin1(c.number).left(2) + u"250302"_s);
      // Going back to the stored day must give the document's own number again, not the next free
      // one of that day. The date is then moved once more, so that F5 saves a real change.
      edit.dateCg->setDate(QDate(2025, 3, 4));
      EXPECT_EQ(edit.gldjh->text(), QString::fromLatin1(c.number)) << "back on its day, its own number";
      edit.dateCg->setDate(QDate(2025, 3, 2));
      QTest::keyClick(&edit, Qt::Key_F5);
    });
    const QString saved = sales::editPendingSalesHeader(QString::fromLatin1(c.number));
    runner.verifyDone();
    EXPECT_EQ(saved.left(8), QString::fromLatin1(c.number).left(2) + u"250302"_s);
    // Each table holds one row, so no condition is needed. Lines left under the old number would
    // be cut off from their header.
    EXPECT_EQ(value(u"select gl_djh from [%1]"_s.arg(QString::fromLatin1(c.lines))), saved);
    EXPECT_EQ(value(u"select gl_djh from [%1]"_s.arg(QString::fromLatin1(c.header))), saved);
    EXPECT_EQ(tableText(QString::fromLatin1(c.extras), {}, u" "_s), stored[i]);
  }
}

// The return's goods come back into the chosen warehouse: it must hold every one of them.
TEST_F(ModiDateXsTest, AReturnIsNotMovedToAWarehouseWithoutItsGoods) {
  runner.expect<TF_ModiDateXs>([&](TF_ModiDateXs& edit) {
    // The order matters: the warehouse is chosen, the refusal is announced, and only then is F5
    // pressed. The dialog stays open after the refusal, so Escape is what ends it.
    edit.comCk2->setCurrentIndex(edit.comCk2->findText(u"W2"_s));
    prompts.strict().expectMessage(u"当前仓库中不存在商品：“G”，不能更换仓库！"_s);
    QTest::keyClick(&edit, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_TRUE(edit.isVisible());
    QTest::keyClick(&edit, Qt::Key_Escape);
  });
  // A cancelled edit returns an empty number, and the header keeps W1.
  EXPECT_TRUE(sales::editPendingSalesHeader(u"XT25030410001"_s).isEmpty());
  EXPECT_EQ(value(u"select ck_sn from jxc_xsthd"_s), u"100001"_s);
}

}  // namespace
