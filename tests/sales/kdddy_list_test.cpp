// The waybill list: what the period, the company and the search text find, the summary per
// company and receiving unit, modify and delete on the chosen waybill, and its preview on the
// company's layout with the pre-printed form's boxes shown and not printed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "sales/kdddy.h"
#include "sales/kdddysele.h"
#include "tests/sales/kdshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Stores waybills directly in the database, opens the list through its command and compares what
// the grids hold. Rows are read from the query behind a grid, in its order, so the expected lists
// check the sorting too. A test clicks a row first, and the list's buttons then work on that
// waybill. The preview test looks at one report twice, as the text of its PDF and as the image on
// the preview's sheet, since the boxes belong to the second alone.
class WaybillListTest : public WaybillShopTest {
 protected:
  void inList(const std::function<void(TF_Kdddy&)>& body) { drive.command<TF_Kdddy>(u"kdddy"_s, body); }
  // A missing or closed query gives an empty list, the same as a query without rows.
  static QStringList listed(const qui::DataGrid* grid, const QString& column = u"kd_dh"_s) {
    QStringList values;
    const qdb::Query* q = grid->query();
    for (int row = 0; q && q->isOpen() && row < q->recordCount(); ++row) values << q->value(row, column).toString();
    return values;
  }
  // A failed ASSERT returns from this helper and not from the test, whose next click would then
  // work on the row chosen before.
  static void chooseRow(TF_Kdddy& list, const QString& number) {
    const int row = FormDriver::rowOf(*list.cxGridKd, u"kd_dh"_s, number);
    ASSERT_GE(row, 0) << number.toStdString();
    FormDriver::clickRow(*list.cxGridKd, row);
  }
  QTemporaryDir out;
};

// The list opens on the first of last month to today; the end day is included.
TEST_F(WaybillListTest, ThePeriodTheCompanyAndTheSearchTextFindTheirWaybills) {
  // The last day before the period, which starts on 2025-02-01; FEB lies on that first day and
  // must be found.
  addWaybill({{u"kd_dh"_s, u"OLD"_s}, {u"kd_rq"_s, u"2025-01-31"_s}});
  addWaybill({{u"kd_dh"_s, u"FEB"_s}, {u"kd_rq"_s, u"2025-02-01"_s}, {u"kg_sn"_s, u"1002"_s}});
  // Each column holds a text of its own, so a hit shows which column was searched.
  addWaybill({{u"kd_dh"_s, u"A-77"_s},
              {u"kd_jjr"_s, u"寄件甲"_s},
              {u"kd_sjr"_s, u"收件乙"_s},
              {u"kd_tele"_s, u"0731-5678"_s},
              {u"kd_tele2"_s, u"139001"_s},
              {u"kd_address"_s, u"寄址丙"_s},
              {u"kd_address2"_s, u"收址丁"_s},
              {u"kd_dwmc"_s, u"单位戊"_s},
              {u"kd_dwmc2"_s, u"单位己"_s},
              {u"kd_dest"_s, u"目的庚"_s},
              {u"kd_note"_s, u"备注辛"_s}});
  inList([&](TF_Kdddy& list) {
    EXPECT_EQ(list.period.from->date(), QDate(2025, 2, 1));
    // A-77 was stored last and stands first.
    EXPECT_EQ(listed(list.cxGridKd), QStringList({u"A-77"_s, u"FEB"_s}));
    // No company was given for A-77, so this is the one addWaybill takes by default.
    EXPECT_EQ(list.cxGridKd->query()->value(0, u"kg_name"_s).toString(), u"EMS"_s);

    struct Case {
      QString key;
      QStringList found;
    };
    // The last four texts are in A-77 too, but the search leaves out both unit names, the
    // destination and the note, so they find nothing.
    const Case cases[] = {
        {u"A-77"_s, {u"A-77"_s}},   {u"寄件甲"_s, {u"A-77"_s}},
        {u"收件乙"_s, {u"A-77"_s}}, {u"0731-5678"_s, {u"A-77"_s}},
        {u"139001"_s, {u"A-77"_s}}, {u"寄址丙"_s, {u"A-77"_s}},
        {u"收址丁"_s, {u"A-77"_s}}, {u"单位戊"_s, {}},
        {u"单位己"_s, {}},          {u"目的庚"_s, {}},
        {u"备注辛"_s, {}},
    };
    for (const Case& c : cases) {
      list.tkey->setText(c.key);
      drive.press(list, Qt::Key_F2);
      EXPECT_EQ(listed(list.cxGridKd), c.found) << c.key.toStdString();
    }
    // The company search below also applies the search text; the last key, 备注辛, would leave it
    // without a result.
    list.tkey->clear();
    // Choosing a company searches at once.
    const int sf = list.comKdgs->findText(u"顺丰快递"_s);
    list.comKdgs->setCurrentIndex(sf);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test emits
    // it itself.
    emit list.comKdgs->activated(sf);
    EXPECT_EQ(listed(list.cxGridKd), QStringList{u"FEB"_s});
  });
}

// Adding, changing, deleting and previewing belong to the single waybills: in the summary
// they open nothing.
TEST_F(WaybillListTest, TheSummaryCountsAndSumsPerCompanyAndReceivingUnit) {
  // Three groups come out of the four waybills: EMS without a unit (1 waybill, 7), EMS with 光明超市
  // (2 waybills, 10 + 5 = 15) and 顺丰快递 with 光明超市 (1 waybill, 3). The same unit under another
  // company stays a row of its own, and an empty unit is counted as well.
  addWaybill({{u"kd_dwmc2"_s, u"光明超市"_s}, {u"kd_je"_s, 10}});
  addWaybill({{u"kd_dwmc2"_s, u"光明超市"_s}, {u"kd_je"_s, 5}});
  addWaybill({{u"kd_dwmc2"_s, u""_s}, {u"kd_je"_s, 7}});
  addWaybill({{u"kd_dwmc2"_s, u"光明超市"_s}, {u"kd_je"_s, 3}, {u"kg_sn"_s, u"1002"_s}});
  prompts.strict();
  inList([&](TF_Kdddy& list) {
    list.rHzb->setChecked(true);
    EXPECT_TRUE(list.cxGridHz->isVisible());
    EXPECT_FALSE(list.cxGridKd->isVisible());
    QStringList rows;
    const qdb::Query* q = list.cxGridHz->query();
    for (int r = 0; r < q->recordCount(); ++r)
      rows << u"%1/%2/%3/%4"_s.arg(q->value(r, u"kg_name"_s).toString(), q->value(r, u"kd_dwmc2"_s).toString())
                  .arg(q->value(r, u"djsl"_s).toInt())
                  .arg(q->value(r, u"yfje"_s).toDouble());
    EXPECT_EQ(rows, QStringList({u"EMS//1/7"_s, u"EMS/光明超市/2/15"_s, u"顺丰快递/光明超市/1/3"_s}));
    // The number of waybills reads as a whole number.
    const QAbstractItemModel& shown = *list.cxGridHz->model();
    // Read through the model, as the grid shows it, because the query's number would not reveal
    // added decimals. Row 1 is EMS with 光明超市.
    EXPECT_EQ(shown.index(1, list.cxGridHz->columnOf(u"djsl"_s)).data().toString(), u"2"_s);
    for (QPushButton* b : {list.btn_Add, list.btn_Modi, list.btn_Dele, list.btn_Chakan2}) b->click();
    FormDriver::doubleClickRow(*list.cxGridHz, 0);
  });
  // The count is unchanged, so neither the add nor the delete button touched a waybill.
  EXPECT_EQ(waybills(), 4);
}

TEST_F(WaybillListTest, ModifyAndDeleteWorkOnTheChosenWaybill) {
  addWaybill({{u"kd_dh"_s, u"ONE"_s}, {u"kd_sjr"_s, u"甲"_s}});
  const qint64 two = addWaybill({{u"kd_dh"_s, u"TWO"_s}, {u"kd_sjr"_s, u"乙"_s}});
  inList([&](TF_Kdddy& list) {
    chooseRow(list, u"TWO"_s);
    // The handler is set before the click that opens the dialog; by the time the click returns,
    // the dialog has been filled in, saved and closed.
    drive.next<TF_Kdddy_Sele>([&](TF_Kdddy_Sele& d) {
      // The list hands the waybill's id to the dialog in this global, which must be empty again
      // afterwards so that no id is left for the next opening.
      EXPECT_EQ(passDjh, QString::number(two));
      EXPECT_EQ(field(d, u"kd_sjr"_s), u"乙"_s);
      EXPECT_EQ(d.comKdgs->currentText(), u"EMS"_s);
      setField(d, u"kd_sjr"_s, u"乙先生"_s);
      d.btnSave->click();
    });
    list.btn_Modi->click();
    EXPECT_TRUE(passDjh.isEmpty());
    // The grid already shows the new name, so the list was read again after the save.
    EXPECT_EQ(listed(list.cxGridKd, u"kd_sjr"_s), QStringList({u"乙先生"_s, u"甲"_s}));

    chooseRow(list, u"ONE"_s);
    prompts.answer(u"您确定要删除当前信息吗！"_s, false);
    list.btn_Dele->click();
    EXPECT_EQ(waybills(), 2);
    // The refused delete leaves ONE chosen, so the second click needs no new choice of row.
    prompts.answer(u"您确定要删除当前信息吗！"_s, true);
    list.btn_Dele->click();
    EXPECT_EQ(listed(list.cxGridKd), QStringList{u"TWO"_s});
  });
  EXPECT_EQ(waybill(two).value(u"kd_sjr"_s).toString(), u"乙先生"_s);
}

// The form's boxes are drawn on the screen: grey lines along the receiver's box (the guide of
// the blank waybill, 117 mm from the left, 12 mm from the top) where no field prints.
bool showsGuideLine(const QImage& sheet) {
  // The scale follows from a sheet 230 mm wide. An image of 920 pixels has 4 per mm: the line is
  // looked for at y = 48, from x = 560 up to 799.
  const double pxPerMm = sheet.width() / 230.0;
  const int y = qRound(12 * pxPerMm);
  int dark = 0;
  // One row above and one below are examined too, because rounding can shift the line by a pixel.
  for (int x = qRound(140 * pxPerMm); x < qRound(200 * pxPerMm); ++x)
    for (int dy = -1; dy <= 1; ++dy)
      if (qGray(sheet.pixel(x, y + dy)) < 200) ++dark;
  // At 920 pixels a full line one pixel thick gives 240 dark pixels, so more than 40 also accepts
  // a broken or partly light line, while a few stray pixels are not enough.
  return dark > 40;
}

TEST_F(WaybillListTest, ThePreviewShowsTheChosenWaybillOnItsCompanysLayoutWithTheFormsBoxes) {
  // 顺丰 has a layout of its own, EMS none yet (the blank waybill).
  QFile::copy(programDir() + u"report/kdblank.fr3"_s, programDir() + u"report/kd1002.fr3"_s);
  addWaybill({{u"kd_dh"_s, u"E1"_s}, {u"kd_sjr"_s, u"邮政收件人"_s}});
  addWaybill({{u"kd_dh"_s, u"S1"_s}, {u"kd_sjr"_s, u"顺丰收件人"_s}, {u"kg_sn"_s, u"1002"_s}});
  struct Case {
    QString number, layout, receiver, other;
  };
  // The receiver of the other waybill is listed as well, to show that the print holds the chosen
  // waybill and not the whole list.
  const Case cases[] = {{u"E1"_s, u"kdblank.fr3"_s, u"邮政收件人"_s, u"顺丰收件人"_s},
                        {u"S1"_s, u"kd1002.fr3"_s, u"顺丰收件人"_s, u"邮政收件人"_s}};
  inList([&](TF_Kdddy& list) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.number.toStdString());
      chooseRow(list, c.number);
      QString printed, layout;
      QImage sheet;
      // The hook writes to variables of this pass of the loop by reference, so it is removed right
      // after the click, before they go out of scope.
      qreport::setPreviewHook([&](const qreport::Report& report) {
        layout = QFileInfo(report.fileName()).fileName();
        const QString pdf = out.filePath(c.number + u".pdf"_s);
        report.exportPdf(pdf);
        printed = pdfText(pdf);
        // The dialog is built and never shown; its sheet label already holds the drawn page, from
        // the same report that went to the PDF.
        qreport::PreviewDialog preview(report);
        sheet = preview.findChild<QLabel*>(u"sheet"_s)->pixmap().toImage();
        return 0;
      });
      list.btn_Chakan2->click();
      qreport::setPreviewHook({});
      EXPECT_EQ(layout, c.layout);
      EXPECT_TRUE(printed.contains(c.receiver)) << printed.toStdString();
      EXPECT_FALSE(printed.contains(c.other));
      EXPECT_FALSE(printed.contains(u"收件人信息"_s));  // a guide, not printed
      EXPECT_TRUE(showsGuideLine(sheet));
    }
  });
}

}  // namespace
