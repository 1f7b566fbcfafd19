// The date change of pending stock documents: the dialog offers the number and the date
// alone; the number moves only with the date and only to a number no other document holds,
// whoever entered the lines; leaving with Esc or refusing a future date changes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/dbo.h"
#include "documents/documentkind.h"
#include "stock/modidate.h"
#include "tests/stock/stockshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Two kinds of the dialog's callers as their descriptors name their tables.
docs::DocumentKind stockKind(const QString& prefix, const QString& header, const QString& lines,
                             const QString& columnPrefix, const QString& date) {
  docs::DocumentKind k;
  k.prefix = prefix;
  k.tag = prefix.toLower();
  k.tables.header = header;
  k.tables.lines = lines;
  k.tables.number = u"gl_djh"_s;
  k.tables.date = date;
  k.tables.setHeaderColumns(columnPrefix);
  return k;
}

const docs::DocumentKind& transferKind() {
  static const docs::DocumentKind k = stockKind(u"DB"_s, u"jxc_kcdbd"_s, u"jxc_dbsp"_s, u"db"_s, u"db_dbrq"_s);
  return k;
}

const docs::DocumentKind& stocktakeKind() {
  static const docs::DocumentKind k = stockKind(u"PD"_s, u"jxc_kcpd"_s, u"jxc_kcpdsp"_s, u"pd"_s, u"pd_rq"_s);
  return k;
}

class ModiDateTest : public StockFormTest, public ::testing::WithParamInterface<const docs::DocumentKind*> {
 protected:
  const docs::DocumentKind& kind() const { return *GetParam(); }
  QString number(const char* day, int sequence) const {
    return kind().prefix + QString::fromLatin1(day) + QString::number(sequence);
  }
  // A pending document of 2024-04-18 whose two lines the clerk and the admin entered.
  void SetUp() override {
    StockFormTest::SetUp();
    const docs::DocumentTables& t = kind().tables;
    execSql(u"insert into [%1] (gl_djh, [%2], [%3], a_name) values (:n, '2024-04-18', 0, 'clerk')"_s.arg(
                t.header, t.date, t.status),
            {{u"n"_s, own()}});
    for (const char* op : {"clerk", "admin"}) addLine(own(), QString::fromLatin1(op));
  }
  QString own() const { return number("240418", 10001); }
  void addLine(const QString& no, const QString& op) const {
    execSql(u"insert into [%1] (gl_djh, g_sn, a_name) values (:n, 'G', :op)"_s.arg(kind().tables.lines),
            {{u"n"_s, no}, {u"op"_s, op}});
  }
  // "number date|line numbers" of the document as stored.
  QString stored() const {
    const docs::DocumentTables& t = kind().tables;
    return tableText(u"select gl_djh, [%1] from [%2] order by id"_s.arg(t.date, t.header), {}, u" "_s) + u'|' +
           tableText(
               u"select gl_djh from [%1] where a_name in ('clerk', 'admin') and g_sn = 'G' order by id"_s.arg(t.lines));
  }
  QString change(std::function<void(TF_ModiDate&)> body) { return change(own(), std::move(body)); }
  QString change(const QString& no, std::function<void(TF_ModiDate&)> body) {
    runner.expect<TF_ModiDate>(std::move(body));
    const QString saved = stock::changePendingDate(kind(), no);
    runner.verifyDone();
    return saved;
  }
};

TEST_P(ModiDateTest, TheDialogOffersTheNumberAndDateAloneAndAnUnchangedSaveKeepsTheNumber) {
  // The admin owns one of the lines, the clerk the other and the header: the Part's rule would
  // give the document a fresh number on a save that changed nothing.
  const QString saved = change([&](TF_ModiDate& d) {
    EXPECT_EQ(d.windowTitle(), u"修改开单日期"_s);
    EXPECT_EQ(d.gldjh->text(), own());
    EXPECT_EQ(d.dateCg->date(), QDate(2024, 4, 18));
    for (QWidget* box :
         {static_cast<QWidget*>(d.comParty), static_cast<QWidget*>(d.comCk2), static_cast<QWidget*>(d.comUser)})
      EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    FormDriver::press(d, Qt::Key_F5);
  });
  EXPECT_EQ(saved, own());
  EXPECT_EQ(stored(), own() + u" 2024-04-18|"_s + own() + u","_s + own());

  // Nor does it when the clerk saves it, owning every line but one.
  loginAs(u"100009"_s, u"clerk"_s, u"100001"_s);
  EXPECT_EQ(change([](TF_ModiDate& d) { d.btnSave->click(); }), own());
  EXPECT_EQ(stored(), own() + u" 2024-04-18|"_s + own() + u","_s + own());
}

TEST_P(ModiDateTest, ADateChangeTakesTheProposedNumberUnlessAnotherOperatorTookItMeanwhile) {
  // Another operator's unsaved lines hold the first number of the 16th: the proposal passes it.
  const QString taken = number("240416", 10001);
  addLine(taken, u"other"_s);
  QString saved = change([&](TF_ModiDate& d) {
    d.dateCg->setDate(QDate(2024, 4, 16));
    EXPECT_EQ(d.gldjh->text(), number("240416", 10002));
    d.dateCg->setDate(QDate(2024, 4, 18));
    EXPECT_EQ(d.gldjh->text(), own()) << "the starting date restores the starting number";
    d.dateCg->setDate(QDate(2024, 4, 16));
    d.btnSave->click();
  });
  EXPECT_EQ(saved, number("240416", 10002));
  EXPECT_EQ(stored(), saved + u" 2024-04-16|"_s + saved + u","_s + saved) << "every operator's lines move";

  // Moved again: the other operator takes the number shown before the save.
  saved = change(saved, [&](TF_ModiDate& d) {
    d.dateCg->setDate(QDate(2024, 4, 17));
    EXPECT_EQ(d.gldjh->text(), number("240417", 10001));
    addLine(number("240417", 10001), u"other"_s);
    d.btnSave->click();
  });
  EXPECT_EQ(saved, number("240417", 10002));
  EXPECT_EQ(stored(), saved + u" 2024-04-17|"_s + saved + u","_s + saved);
  EXPECT_EQ(value(u"select count(*) from [%1] where a_name = 'other' and gl_djh in (:a, :b)"_s.arg(kind().tables.lines),
                  {{u"a"_s, taken}, {u"b"_s, number("240417", 10001)}}),
            u"2"_s)
      << "the other operator's lines stay under their numbers";
}

// The operator types the date into the dialog as it opens, without reaching for the mouse;
// Tab passes to the save button and Shift+Tab comes back to the date, the only field.
TEST_P(ModiDateTest, TheDateIsTypedFromTheKeyboardAsTheDialogOpens) {
  const QString saved = change([&](TF_ModiDate& d) {
    EXPECT_EQ(FormDriver::focused(d), d.dateCg) << "the date holds the focus";
    FormDriver::type(d, u"20240416"_s);
    EXPECT_EQ(d.gldjh->text(), number("240416", 10001));
    FormDriver::press(d, Qt::Key_Tab);
    EXPECT_EQ(FormDriver::focused(d), d.btnSave);
    FormDriver::press(d, Qt::Key_Backtab);
    EXPECT_EQ(FormDriver::focused(d), d.dateCg) << "no stop between the two";
    FormDriver::press(d, Qt::Key_F5);
  });
  EXPECT_EQ(saved, number("240416", 10001));
  EXPECT_EQ(stored(), saved + u" 2024-04-16|"_s + saved + u","_s + saved);
}

TEST_P(ModiDateTest, EscAndARefusedFutureDateChangeNothing) {
  EXPECT_TRUE(change([&](TF_ModiDate& d) {
                d.dateCg->setDate(QDate(2024, 4, 10));
                FormDriver::press(d, Qt::Key_Escape);
              }).isEmpty());
  EXPECT_EQ(stored(), own() + u" 2024-04-18|"_s + own() + u","_s + own());

  const QString saved = change([&](TF_ModiDate& d) {
    prompts.answer(u"您选择的日期：2024-04-25"_s, false);
    d.dateCg->setDate(QDate(2024, 4, 25));
    prompts.verifyDone();
    EXPECT_EQ(d.dateCg->date(), QDate(2024, 4, 18));
    EXPECT_EQ(d.gldjh->text(), own());
    d.btnSave->click();
  });
  EXPECT_EQ(saved, own());
  EXPECT_EQ(stored(), own() + u" 2024-04-18|"_s + own() + u","_s + own());
}

INSTANTIATE_TEST_SUITE_P(StockKinds, ModiDateTest, ::testing::Values(&transferKind(), &stocktakeKind()),
                         [](const auto& info) { return info.param->prefix.toStdString(); });

}  // namespace
