// The sale form beside another program of its operator on one database: the till, or the back
// office of another workstation, with an open sale of the same operator under the number the
// form would draw. The form's new sale takes another number, shows none of the other's lines
// and saves its own alone; the other keeps its lines. Lines the operator left unsaved come back
// in a sale form of this workstation, and only there.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "sales/salerules.h"
#include "sales/spxs.h"
#include "tests/sales/saleshop.h"
#include "tests/support/heldinchild.h"
#include "tests/support/tabletext.h"
#include "tests/support/testchild.h"

using namespace Qt::StringLiterals;

namespace {

// Another program of admin with an open sale of two H: "till" writes its lines as the till's
// sale does, under the next sale number and a window of its own; "backoffice" enters them as
// the sale form's entry does. It says the sale's number, waits for the stop file, then says
// how many lines its sale still holds as its own.
const bool kHeldSaleChildRegistered = registerTestChild(u"heldsale"_s, [](const QStringList& args) {
  qos::setProgramDir(args.value(0));
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  TF_DataModule dm;
  logInChild(u"100001"_s, u"admin"_s);
  const LineWindow till;
  docs::EntryState entry(sales::saleKind());
  const LineWindow* window = &till;
  QString number;
  if (args.value(2) == u"till") {
    number = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
    for (int i = 0; i < 2; ++i)
      execSql(
          u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, a_name, a_window) "
          "values (:n, 'H', 3, 1, 3, :a, :w)"_s,
          {{u"n"_s, number}, {u"a"_s, curOperatorName}, {u"w"_s, till.mark()}});
  } else {
    window = &entry.window();
    entry.reset(u"2025-03-04"_s);
    for (int i = 0; i < 2; ++i) {
      bool moved = false;
      entry.appendFirstLine({{u"g_sn"_s, u"H"_s}, {u"ls_dj"_s, 3}, {u"ls_sl"_s, 1}, {u"ls_zje"_s, 3}}, moved);
    }
    number = entry.number();
  }
  holdUntilStopped(number, args.value(1));
  sayInChild(queryValue(u"select count(*) from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :w"_s,
                        {{u"n"_s, number}, {u"a"_s, curOperatorName}, {u"w"_s, window->mark()}}));
  return 0;
});

class SpxsHeldLinesTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGAndH();
  }
  void scan(TF_Spxs& form, const QString& code) {
    ASSERT_TRUE(drive.focusOn(*form.tSptm));
    drive.type(form, code);
    drive.press(form, Qt::Key_Return);
  }
  void save(TF_Spxs& form) {
    prompts.answer(u"将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
  }
  static QString linesOf(const QString& number) {
    return tableText(u"select g_sn, ls_sl, a_name from jxc_lsxssp where gl_djh = :n order by id"_s, {{u"n"_s, number}},
                     u" "_s);
  }
};

// The other program opens its sale before the form opens, or once the form shows the number it
// drew: then both drew the same number, and the form's first scan leaves it to the other.
TEST_F(SpxsHeldLinesTest, AnotherProgramOfTheOperatorKeepsItsOpenSaleAndTheFormSavesItsOwn) {
  for (const QString& other : {u"till"_s, u"backoffice"_s})
    for (const bool beforeTheForm : {true, false}) {
      SCOPED_TRACE(other.toStdString() + (beforeTheForm ? " before the form" : " beside the form's number"));
      HeldInChild child;
      QString held;
      const auto openOther = [&] {
        child.open(u"heldsale"_s, programDir(), {other});
        held = child.number();
        EXPECT_TRUE(held.startsWith(u"XS"_s)) << held.toStdString();
      };
      if (beforeTheForm) openOther();
      QString saved;
      drive.form<TF_Spxs>([&](TF_Spxs& form) {
        if (beforeTheForm) {
          EXPECT_NE(form.numberLabel->text(), held);
        } else {
          const QString drawn = form.numberLabel->text();
          openOther();
          EXPECT_EQ(held, drawn) << "no line held the number yet";
        }
        EXPECT_EQ(form.cxGrid->model()->rowCount(), 0);
        scan(form, u"690001"_s);
        EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
        saved = form.numberLabel->text();
        EXPECT_NE(saved, held);
        save(form);
      });
      EXPECT_EQ(child.close(), u"2"_s) << "the other's sale keeps its lines as its own";
      EXPECT_EQ(linesOf(saved), u"G 1 admin"_s);
      EXPECT_EQ(tableText(u"select ls_yfje, ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, saved}}, u" "_s),
                u"8 1"_s);
      EXPECT_EQ(linesOf(held), u"H 1 admin,H 1 admin"_s);
      EXPECT_EQ(tableText(u"select count(*) from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, held}}), u"0"_s);
    }
}

// Lines under the next number, as a sale form left them when its program ended unsaved: from
// this workstation's back office (an earlier run of it, or written before lines named their
// window) they come back and are saved with the new scan; another workstation's stay there.
TEST_F(SpxsHeldLinesTest, LinesLeftUnsavedComeBackInASaleFormOfTheirWorkstationOnly) {
  for (const LeftLines& c : leftLinesCases()) {
    SCOPED_TRACE(c.what);
    const QString left = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, a_name, a_window) "
        "values (:n, 'H', 3, 1, 3, 'admin', :w)"_s,
        {{u"n"_s, left}, {u"w"_s, c.window}});
    QString saved;
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      EXPECT_EQ(form.numberLabel->text() == left, c.comeBack);
      EXPECT_EQ(form.cxGrid->model()->rowCount(), c.comeBack ? 1 : 0);
      scan(form, u"690001"_s);
      saved = form.numberLabel->text();
      save(form);
    });
    EXPECT_EQ(linesOf(saved), c.comeBack ? u"H 1 admin,G 1 admin"_s : u"G 1 admin"_s);
    if (!c.comeBack) EXPECT_EQ(linesOf(left), u"H 1 admin"_s);
  }
}

}  // namespace
