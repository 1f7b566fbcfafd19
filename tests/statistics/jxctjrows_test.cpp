// The purchase-sales-stock statistics narrowed by goods, class and warehouse on the generated
// report shop: each summary and detail as the operator searches it, its rows checked against the
// count and digest it showed before its statements were made cheaper.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/dbo.h"
#include "platform/ui/datagrid.h"
#include "queries/classpicker.h"
#include "statistics/jxctj.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

class JxctjRowsTest : public ReportShopTest {
 protected:
  // What the operator narrows a search by: a goods text (whole when exact), a class by its
  // caption, a warehouse by its name; empty: not narrowed.
  struct Narrowing {
    const char* view;
    bool summary;
    bool year;
    bool periodOnly;  // 统计本期
    bool atCost;
    QString text;
    bool exact;
    QString className;
    QString warehouse;
    Shown shown;
  };

  static void narrow(TF_Jxctj& f, const Narrowing& n) {
    if (n.summary != f.rHzb->isChecked()) QTest::mouseClick(n.summary ? f.rHzb : f.rMxb, Qt::LeftButton);
    if (n.summary && n.periodOnly != f.chkBq->isChecked()) QTest::mouseClick(f.chkBq, Qt::LeftButton);
    if (n.atCost != f.chkCbj->isChecked()) QTest::mouseClick(f.chkCbj, Qt::LeftButton);
    f.tdate1->setDate(n.year ? yearStart() : monthStart());
    f.tdate2->setDate(lastDay());
    f.tname->setText(n.text);
    f.chkJq->setChecked(n.exact);
    f.comCk->setCurrentIndex(n.warehouse.isEmpty() ? 0 : f.comCk->findText(n.warehouse));
    QTest::mouseClick(f.tsplb, Qt::LeftButton);
    QTreeWidget* tree = f.classPicker->tree;
    const QString caption = n.className.isEmpty() ? u"所有类别"_s : n.className;
    tree->setCurrentItem(tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QTest::keyClick(tree, Qt::Key_Return);  // takes the class and searches
  }
};

TEST_F(JxctjRowsTest, NarrowedByGoodsClassAndWarehouse) {
  // A goods sold in the last month, the warehouse of that sale and the class it is filed under.
  const QString goods = queryValue(
      u"select min(g_sn) from jxc_goodslist where gl_kdrq >= '2024-12-01' and gl_flag = 'xs' and g_sn <> '00000000'"_s);
  const QString warehouse = queryValue(
      u"select min(ck_name) from jxc_goodslist where gl_kdrq >= '2024-12-01' and gl_flag = 'xs' and g_sn = :g"_s,
      {{u"g"_s, goods}});
  const QString className = queryValue(
      u"select c.gc_name from jxc_goods g join jxc_goodsclass c on c.gc_sn = g.gc_sn where g.g_sn = :g"_s,
      {{u"g"_s, goods}});
  const QString name = queryValue(u"select g_name from jxc_goods where g_sn = :g"_s, {{u"g"_s, goods}});
  ASSERT_FALSE(className.isEmpty());
  const QString part = name.left(2);
  const QList<Narrowing> cases{
      {"summary month by goods text", true, false, true, false, part, false, {}, {}, {10, "e8b57a4ec0e79018"}},
      {"summary year by class", true, true, true, false, {}, false, className, {}, {1, "5ac65e8d2a62fb84"}},
      {"summary year by class every balance at cost",
       true,
       true,
       false,
       true,
       {},
       false,
       className,
       {},
       {1, "d87c84d222f2e510"}},
      {"summary month by exact goods in one warehouse",
       true,
       false,
       true,
       false,
       goods,
       true,
       {},
       warehouse,
       {1, "f46ab0de2e861614"}},
      {"summary month by exact goods every balance",
       true,
       false,
       false,
       false,
       goods,
       true,
       {},
       {},
       {1, "ae9efb4e54fad180"}},
      {"detail month by class in one warehouse",
       false,
       false,
       true,
       false,
       {},
       false,
       className,
       warehouse,
       {1, "f220c7e03368e105"}},
      {"detail year by goods text", false, true, true, true, part, false, {}, {}, {201, "504c68070ba3f014"}},
  };
  drive.command<TF_Jxctj>(u"jxctj"_s, [&](TF_Jxctj& f) {
    for (const Narrowing& n : cases) {
      narrow(f, n);
      expectRows(QString::fromUtf8(n.view), n.summary ? *f.cxGrid2 : *f.cxGrid1, n.shown);
    }
  });
}

}  // namespace
