// The sales query's rows on the generated report shop stay what they were: its documents,
// summary and detail over the last month and the last year, and the days of its daily chart
// over the year, each as the operator searches it (the period and list chosen, F2 pressed).
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QHash>
#include <QRadioButton>
#include <QTest>

#include "core/datamodule.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "sales/xsdjcx.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

class SalesQueryRowsTest : public ReportShopTest {
 protected:
  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> SalesQueryRowsTest::kShown = {
    {u"sales query documents month"_s, {24, "777cff78f0914b14"}},
    {u"sales query summary month"_s, {38, "47784f827358462b"}},
    {u"sales query detail month"_s, {45, "e0a6396f7b9d4f51"}},
    {u"sales query documents year"_s, {272, "ac844a5e8cf61b93"}},
    {u"sales query summary year"_s, {101, "c5a6adeeefd25f24"}},
    {u"sales query detail year"_s, {589, "a981642189887fd2"}},
    {u"sales query chart days year"_s, {238, "24fe1d75aa9ad1c1"}},
};

TEST_F(SalesQueryRowsTest, DocumentsSummaryDetailAndDailyChart) {
  drive.command<TF_Xsdjcx>(u"xsdjcx"_s, [](TF_Xsdjcx& f) {
    docs::QueryTab& tab = *f.tab;
    const std::pair<QRadioButton*, QString> views[] = {
        {tab.rDjb, u"documents"_s}, {tab.rHzb, u"summary"_s}, {tab.rMxb, u"detail"_s}};
    for (const bool year : {false, true}) {
      tab.tdate1->setDate(year ? yearStart() : monthStart());
      tab.tdate2->setDate(lastDay());
      for (const auto& [choice, name] : views) {
        QTest::mouseClick(choice, Qt::LeftButton);
        FormDriver::press(f, Qt::Key_F2);
        const QString view = u"sales query "_s + name + (year ? u" year"_s : u" month"_s);
        expectRows(view, *tab.cxGrid2, kShown.value(view));
      }
    }
    QTest::mouseClick(tab.rChart, Qt::LeftButton);
    FormDriver::press(f, Qt::Key_F2);
    expectRows(u"sales query chart days year"_s, F_DataModule->Q_ChartXsdjcs,
               kShown.value(u"sales query chart days year"_s));
  });
}

}  // namespace
