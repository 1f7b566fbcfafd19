// The receivable and payable ledgers' rows on the generated report shop stay what they were:
// each ledger's detail of one partner over the last year and its summary of every partner over
// the year and its last month, as the operator searches them (the period and list chosen, the
// partner picked, F2 pressed).
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "accounts/ledgerform.h"
#include "core/dbo.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

class LedgerRowsTest : public ReportShopTest {
 protected:
  static void ledgerViews(TF_Ledger& f, const QString& side) {
    const auto view = [&](const QString& name) { return side + u" "_s + name; };
    f.period.from->setDate(yearStart());
    f.period.to->setDate(lastDay());
    QTest::mouseClick(f.rMxb, Qt::LeftButton);
    const RegistrationPartner& p = f.side().partner;
    f.picker->showMatching(queryValue(u"select %1 from %2 where %3 = '100007'"_s.arg(p.name, p.table, p.key)));
    f.picker->take();
    FormDriver::press(f, Qt::Key_F2);
    expectRows(view(u"detail one partner year"_s), *f.cxGrid1, kShown.value(view(u"detail one partner year"_s)));
    QTest::mouseClick(f.rHzb, Qt::LeftButton);
    f.tName->clear();
    FormDriver::press(f, Qt::Key_F2);
    expectRows(view(u"summary year"_s), *f.cxGrid2, kShown.value(view(u"summary year"_s)));
    f.period.from->setDate(monthStart());
    FormDriver::press(f, Qt::Key_F2);
    expectRows(view(u"summary month"_s), *f.cxGrid2, kShown.value(view(u"summary month"_s)));
  }
  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> LedgerRowsTest::kShown = {
    {u"receivables detail one partner year"_s, {9, "3cd16358b9160c97"}},
    {u"receivables summary year"_s, {40, "a99619310df7fd6c"}},
    {u"receivables summary month"_s, {19, "095aae81f02d2dba"}},
    {u"payables detail one partner year"_s, {6, "6469cb589bf4c789"}},
    {u"payables summary year"_s, {40, "dc8c3118dfaf44a9"}},
    {u"payables summary month"_s, {17, "934dc7f94c7eee1a"}},
};

TEST_F(LedgerRowsTest, ReceivablesAndPayables) {
  drive.command<TF_Yskgl>(u"yskgl"_s, [](TF_Yskgl& f) { ledgerViews(f, u"receivables"_s); });
  drive.command<TF_Yfkgl>(u"yfkgl"_s, [](TF_Yfkgl& f) { ledgerViews(f, u"payables"_s); });
}

}  // namespace
