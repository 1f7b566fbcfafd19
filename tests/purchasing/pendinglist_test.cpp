// The pending list of a document form reads its numbers and dates whole: on screen at any
// width and in the list print beside many other columns.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "documents/documentservice.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/report/objectdrawing.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "purchasing/cgjh.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/receiptshop.h"

using namespace Qt::StringLiterals;

namespace {

// Compares the width a receipt's number and date need with the width they get, in the pending list
// and in the print template derived from it. SetUp saves two receipts, so the list has rows to
// measure. The test opens the receipt form at 1024 and 1920 pixels and reads the texts from the
// list's query. It takes the columns from the grid on screen and from the objects of the
// template's first page. An expectation is queued first, and the modal run then executes it inside
// the form.
class PendingListTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    csShdj = u"0"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    for (int i = 0; i < 2; ++i) {
      docs::EntryState entry(rules.kind());
      entry.reset(kToday);
      addReceiptLine(entry, u"G"_s, 1, 5);
      service.save(entry, receiptRequest(5, 5, 0));
    }
  }
  // Has to stay above service, because members are initialised in declaration order and service is
  // built from it.
  purchasing::ReceiptRules rules;
  docs::DocumentService service{rules};
};

TEST_F(PendingListTest, NumbersAndDatesAreShownAndPrintedWhole) {
  for (const int width : {1024, 1920}) {
    runner.expect<TF_Cgjh>([&](TF_Cgjh& f) {
      f.resize(width, 700);
      f.cxPageControl->setCurrentWidget(f.cxTab2);
      qui::DataGrid& list = *f.cxTab2->cxGrid21;
      ASSERT_EQ(list.recordCount(), 2);
      const qdb::Query& q = *list.query();
      const QFontMetrics screen(list.font());
      // QFontMetricsF takes a non-const paint device, while measureDevice hands out a const one;
      // the image is used for measuring here, not painted on.
      auto* device = const_cast<QImage*>(&qreport::measureDevice());
      qreport::ReportObject cell;
      cell.fontSize = 9;
      const QFontMetricsF print(qreport::memoFont(cell, qreport::kUnitsPerInch), device);
      const qreport::ReportTemplate templ = coreui::gridListTemplate(list, u"待审核采购进货单"_s);
      for (const QString& column : {u"j_sn"_s, u"j_jhrq"_s}) {
        const QString text = q.value(0, column).toString();
        ASSERT_FALSE(text.isEmpty()) << column.toStdString();
        EXPECT_GE(list.columnWidth(list.columnOf(column)), screen.horizontalAdvance(text) + 4)
            << column.toStdString() << " at " << width;
        const QString field = u"[frxDBDataset1.\"%1\"]"_s.arg(column);
        // Stays 0 when no object prints the field, so a column missing from the template fails the
        // check below just as a narrow one does.
        double printed = 0;
        for (const qreport::Band& band : templ.pages.first().bands)
          for (const qreport::ReportObject& o : band.objects)
            if (o.text == field) printed = o.width;
        EXPECT_GE(printed, print.horizontalAdvance(text) + 2 * qreport::kMemoPadX) << column.toStdString();
      }
      // The lines of the selected document show its number whole too.
      qui::DataGrid& lines = *f.cxTab2->cxGrid22;
      ASSERT_GT(lines.recordCount(), 0);
      EXPECT_GE(lines.columnWidth(lines.columnOf(u"j_sn"_s)),
                screen.horizontalAdvance(q.value(0, u"j_sn"_s).toString()) + 4);
    });
    qui::runModal(*F_Cgjh());
    runner.verifyDone();
  }
}

}  // namespace
