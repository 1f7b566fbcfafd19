// A pending whole-receipt return renumbered by its header edit keeps its receipt marked under
// its new number: deleting it releases that receipt, and a later return that takes the freed
// number releases only its own receipt.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/pendingtab.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgth.h"
#include "purchasing/modidate.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/receiptshop.h"

using namespace Qt::StringLiterals;

namespace {

class WholeReturnRenumberTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
  }

  // A receipt of 2 G at 5.00, saved and audited at once.
  static QString auditedReceipt() {
    purchasing::ReceiptRules rules;
    docs::DocumentService service(rules);
    docs::EntryState entry(rules.kind());
    entry.reset(kToday);
    addReceiptLine(entry, u"G"_s, 2, 5);
    return service.save(entry, receiptRequest(10, 0)).docNo;
  }
  static QString marks(const QString& receipt) {
    return value(u"select ifnull(j_th, 0) || '|' || ifnull(j_dhdid, '') from jxc_jhd where j_sn = :r"_s,
                 {{u"r"_s, receipt}});
  }

  // The whole-receipt return as the purchase query hands the receipt over, saved pending.
  void returnWholeAndSave(const QString& receipt) {
    passReturnDjh = receipt;
    form->hide();
    form->show();
    ASSERT_EQ(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 1);
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    QTest::keyClick(form, Qt::Key_F5);
    prompts.verifyDone();
  }

  // Clicks the pending return of that number in the list.
  void choosePending(const QString& number) {
    form->cxPageControl->setCurrentWidget(form->cxTab2);
    qui::DataGrid* list = form->cxTab2->cxGrid21;
    const int column = list->columnOf(u"gl_djh"_s);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const QModelIndex cell = list->model()->index(row, column);
      if (cell.data().toString() != number) continue;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
      return;
    }
    ADD_FAILURE() << "no pending return " << number.toStdString();
  }

  void deletePending(const QString& number) {
    choosePending(number);
    prompts.answer(u"您确定要删除“待审核”单据吗！"_s, true);
    form->cxTab2->btn_Dele2->click();
    prompts.verifyDone();
  }

  TF_Cgth* form = nullptr;
};

TEST_F(WholeReturnRenumberTest, TheReceiptsMarkFollowsTheReturnsNewNumber) {
  const QString first = auditedReceipt();
  const QString second = auditedReceipt();
  csShdj = u"0"_s;
  form = F_Cgth();
  form->show();

  returnWholeAndSave(first);
  ASSERT_EQ(marks(first), u"1|CT25030410001"_s);
  choosePending(u"CT25030410001"_s);
  runner.expect<TF_ModiDateJh>([](TF_ModiDateJh& d) {
    d.dateCg->setDate(QDate(2025, 3, 2));
    d.okButton()->click();
  });
  form->cxTab2->btn_Date->click();
  runner.verifyDone();
  ASSERT_EQ(value(u"select gl_djh from jxc_thd"_s), u"CT25030210001"_s);
  EXPECT_EQ(marks(first), u"1|CT25030210001"_s);

  // The freed number goes to the next return, of the second receipt.
  form->cxPageControl->setCurrentWidget(form->cxTab1);
  returnWholeAndSave(second);
  ASSERT_EQ(marks(second), u"1|CT25030410001"_s);
  deletePending(u"CT25030410001"_s);
  EXPECT_EQ(marks(second), u"0|"_s);
  EXPECT_EQ(marks(first), u"1|CT25030210001"_s);

  deletePending(u"CT25030210001"_s);
  EXPECT_EQ(marks(first), u"0|"_s);
  passReturnDjh = first;
  form->hide();
  form->show();
  EXPECT_EQ(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 1) << "returned whole again";
}

}  // namespace
