// A courier company added, its waybill layout started from the blank waybill and edited in the
// designer, and a waybill printed on it to a PDF: every field's text stands inside the box of
// its memo on the saved layout (the moved one at its new place), and nothing else is printed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/company.h"
#include "core/sysparams.h"
#include "platform/report/designer.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/datagrid.h"
#include "sales/kdddy.h"
#include "sales/kdddysele.h"
#include "sales/kdgs.h"
#include "tests/sales/kdshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

class WaybillPrintTest : public WaybillShopTest {
 protected:
  QTemporaryDir out;
};

// The memos of the layout that print a field, by field, with their boxes in mm on the sheet
// (the blank waybill has no margins and one band at the top of the sheet).
QMap<QString, QRectF> fieldBoxes(const QString& layout) {
  static const QRegularExpression single(uR"re(^\[frxDBDataset1\."(\w+)"\]$)re"_s);
  QMap<QString, QRectF> boxes;
  const qreport::ReportTemplate t = qreport::ReportTemplate::load(layout);
  for (const qreport::ReportObject& o : t.pages.at(0).bands.at(0).objects) {
    const auto m = single.match(o.text);
    if (!o.printable || !m.hasMatch()) continue;
    const double mm = qreport::kUnitsPerMm;
    boxes.insert(m.captured(1), QRectF(o.left / mm, o.top / mm, o.width / mm, o.height / mm));
  }
  return boxes;
}

TEST_F(WaybillPrintTest, ACompanysOwnLayoutPrintsEachFieldInsideItsBoxAndNothingElse) {
  const QString layout = programDir() + u"report/kd1024.fr3"_s;
  const QString pdf = out.filePath(u"waybill.pdf"_s);
  constexpr double kReceiverLeftMm = 160;
  drive.command<TF_Kdddy>(u"kdddy"_s, [&](TF_Kdddy& list) {
    drive.next<TF_Kdgs>([&](TF_Kdgs& companies) {
      drive.next<TF_Kdgs_Add>([&](TF_Kdgs_Add& d) {
        setText(d, "tname", u"极速快递"_s);
        d.okButton()->click();
      });
      click(companies, "btnAdd");
      FormDriver::clickRow(*companies.grid(), FormDriver::rowOf(*companies.grid(), u"kg_name"_s, u"极速快递"_s));
      drive.next<qreport::DesignerDialog>([&](qreport::DesignerDialog& designer) {
        EXPECT_EQ(designer.path(), layout);
        EXPECT_TRUE(designer.isNewTemplate());
        // The receiver's field moves to the right, typed into the side panel's place.
        const auto& objects = designer.templ().pages[0].bands[0].objects;
        const auto receiver = std::find_if(objects.begin(), objects.end(), [](const qreport::ReportObject& o) {
          return o.text == u"[frxDBDataset1.\"kd_sjr\"]"_s;
        });
        ASSERT_NE(receiver, objects.end());
        designer.select(0, int(receiver - objects.begin()));
        designer.findChild<QDoubleSpinBox*>(u"edLeft"_s)->setValue(kReceiverLeftMm);
        designer.findChild<QPushButton*>(u"btnSave"_s)->click();
        EXPECT_FALSE(designer.isModified());
      });
      click(companies, "btnBdsj");
    });
    list.btn_Bdsj->click();

    drive.next<TF_Kdddy_Sele>([&](TF_Kdddy_Sele& d) {
      chooseCompany(d, u"极速快递"_s);
      fillRequired(d);
      setField(d, u"kd_src"_s, u"长沙"_s);
      setField(d, u"kd_dest"_s, u"武汉"_s);
      setField(d, u"kd_zip2"_s, u"430000"_s);
      d.kd_je->setValue(18);
      d.chkSet->setChecked(true);
      drive.next<QPrintDialog>([&](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
      });
      d.btnPrin->click();
    });
    list.btn_Add->click();
  });
  keepPdf(pdf, u"waybill.pdf"_s);

  const QMap<QString, QRectF> boxes = fieldBoxes(layout);
  ASSERT_NEAR(boxes.value(u"kd_sjr"_s).left(), kReceiverLeftMm, 0.01);
  const QMap<QString, QString> printed{
      {u"kd_jjr"_s, u"林工"_s},       {u"kd_src"_s, u"长沙"_s},      {u"kd_dwmc"_s, ownCompany().name},
      {u"kd_address"_s, u"北门路"_s}, {u"kd_tele"_s, u"0731-111"_s}, {u"kd_mobile"_s, u"0731-555"_s},
      {u"kd_sjr"_s, u"周女士"_s},     {u"kd_dest"_s, u"武汉"_s},     {u"kd_address2"_s, u"东湖路"_s},
      {u"kd_tele2"_s, u"0731-222"_s}, {u"kd_zip2"_s, u"430000"_s},   {u"kd_je"_s, u"18.00"_s},
      {u"kd_zl"_s, u"0.00"_s},        {u"kd_rq"_s, u"2025-03-04"_s}};
  // The shop's name and telephone stay as proposed for the sender's company and mobile.
  const QList<PdfWord> words = pdfWords(pdf);
  QStringList texts;
  for (const PdfWord& w : words) texts << w.text;
  for (auto it = printed.begin(); it != printed.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const QRectF box = boxes.value(it.key()).adjusted(-0.5, -0.5, 0.5, 0.5);
    const auto word = std::find_if(words.begin(), words.end(),
                                   [&](const PdfWord& w) { return w.text == it.value() && box.contains(w.mm); });
    EXPECT_NE(word, words.end()) << it.value().toStdString()
                                 << " not inside its box; printed: " << texts.join(u' ').toStdString();
  }
  EXPECT_EQ(words.size(), printed.size()) << texts.join(u' ').toStdString();
}

}  // namespace
