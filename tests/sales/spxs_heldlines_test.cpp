// The sale form beside another program of its operator on one database: the till, or the back
// office of another workstation, with an open sale of the same operator under the number the
// form would draw. The form's new sale takes another number, shows none of the other's lines
// and saves its own alone; the other keeps its lines. Lines the operator left unsaved come back
// in a sale form of this workstation, and only there.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QThread>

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
#include "tests/support/tabletext.h"
#include "tests/support/testchild.h"

using namespace Qt::StringLiterals;

namespace {

const QString kOtherStation = u"0123456789ab/00000000000000bb/1"_s;

// Another program of admin with an open sale of two H: "till" writes its lines as the till's
// sale does, under the next sale number and a window of its own; "backoffice" enters them as
// the sale form's entry does. It says the sale's number, waits for the stop file, then says
// how many lines its sale still holds as its own.
const bool kHeldSaleChildRegistered = registerTestChild(u"heldsale"_s, [](const QStringList& args) {
  qos::setProgramDir(args.value(0));
  const QString stopFile = args.value(1);
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  TF_DataModule dm;
  connectDatabase(u"jxc.mdb"_s);
  loadSysParams();
  curOperatorSn = u"100001"_s;
  curOperatorName = u"admin"_s;
  curRoleSn = u"100001"_s;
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
  std::printf("%s\n", qPrintable(number));
  std::fflush(stdout);
  while (!QFile::exists(stopFile)) QThread::msleep(20);
  std::printf("%s\n", qPrintable(queryValue(
                          u"select count(*) from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :w"_s,
                          {{u"n"_s, number}, {u"a"_s, curOperatorName}, {u"w"_s, window->mark()}})));
  return 0;
});

class SpxsHeldLinesTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    addGoods(u"H"_s, u"690002"_s, 3);
    receive(u"G"_s, 10, 5);
    receive(u"H"_s, 10, 2);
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
    return tableText(u"select g_sn, ls_sl, a_name from jxc_lsxssp where gl_djh = :n order by id"_s,
                     {{u"n"_s, number}}, u" "_s);
  }
};

TEST_F(SpxsHeldLinesTest, AnotherProgramOfTheOperatorKeepsItsOpenSaleAndTheFormSavesItsOwn) {
  for (const QString& other : {u"till"_s, u"backoffice"_s}) {
    SCOPED_TRACE(other.toStdString());
    const QString stopFile = programDir() + u"/stop-"_s + other;
    QProcess child;
    startTestChild(child, u"heldsale"_s, {programDir(), stopFile, other});
    ASSERT_TRUE(child.waitForReadyRead(60000));
    const QString held = QString::fromUtf8(child.readLine().trimmed());
    ASSERT_TRUE(held.startsWith(u"XS"_s)) << held.toStdString();
    QString saved;
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      EXPECT_NE(form.numberLabel->text(), held);
      EXPECT_EQ(form.cxGrid->model()->rowCount(), 0);
      scan(form, u"690001"_s);
      EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
      saved = form.numberLabel->text();
      save(form);
    });
    QFile(stopFile).open(QIODevice::WriteOnly);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.readAll().trimmed(), "2") << "the other's sale keeps its lines as its own";
    EXPECT_EQ(linesOf(saved), u"G 1 admin"_s);
    EXPECT_EQ(tableText(u"select ls_yfje, ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, saved}}, u" "_s),
              u"8 1"_s);
    EXPECT_EQ(linesOf(held), u"H 1 admin,H 1 admin"_s);
  }
}

// Lines under the next number, as a sale form left them when its program ended unsaved: from
// this workstation's back office (an earlier run of it, or written before lines named their
// window) they come back and are saved with the new scan; another workstation's stay there.
TEST_F(SpxsHeldLinesTest, LinesLeftUnsavedComeBackInASaleFormOfTheirWorkstationOnly) {
  struct Case {
    const char* what;
    QVariant window;
    bool comeBack;
  };
  const Case cases[] = {
      {"an earlier run of this back office", lineStation() + u"/00000000000000aa/1"_s, true},
      {"written before lines named their window", QVariant(), true},
      {"another workstation's back office", kOtherStation, false},
  };
  for (const Case& c : cases) {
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
