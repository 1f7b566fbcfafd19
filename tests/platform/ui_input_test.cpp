#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTest>

#include "platform/os/clock.h"
#include "platform/ui/codebox.h"
#include "platform/ui/combokey.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/scriptedmodalrunner.h"
#include "tests/support/scriptedprompts.h"

namespace {

// The thirteen refused characters, written out here so that the function is compared with an
// independent list.
const QString kReserved = QStringLiteral("!\"%&',=?@[\\]^");

TEST(ReservedPunctuation, IsExactlyTheRefusedSet) {
  // Runs through the printable ASCII characters, 0x20 to 0x7E, so a character wrongly refused
  // fails as surely as one wrongly let through.
  for (ushort code = 0x20; code < 0x7F; ++code) {
    const QChar c(code);
    EXPECT_EQ(qui::isReservedPunctuation(c), kReserved.contains(c)) << "code " << std::hex << code;
  }
  EXPECT_FALSE(qui::isReservedPunctuation(QChar(0xFF05)));  // the full-width ％ safeText stores
}

TEST(ReservedPunctuation, TypedCharactersAreRefused) {
  QLineEdit edit;
  qui::refuseReservedPunctuation(&edit);
  qui::refuseReservedPunctuation(&edit);  // a second call changes nothing
  // Each of the thirteen stands between two letters, so the letters left over show that only the
  // punctuation was dropped.
  QTest::keyClicks(&edit, "a!b\"c%d&e'f,g=h?i@j[k\\l]m^n");
  EXPECT_EQ(edit.text(), "abcdefghijklmn");
  QTest::keyClicks(&edit, " #$()*+-./:;<>_{|}~");
  EXPECT_EQ(edit.text(), "abcdefghijklmn #$()*+-./:;<>_{|}~");
}

TEST(ReservedPunctuation, PastedTextArrivesWithoutThemAndSetTextIsLeftAlone) {
  QLineEdit edit;
  qui::refuseReservedPunctuation(&edit);
  edit.setText("ab");
  edit.setCursorPosition(1);
  // Pasting drops ' % , and = and keeps the rest, so "12 or 11" lands at the cursor between a and
  // b.
  QApplication::clipboard()->setText("1'%2, or 1=1");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "a12 or 11b");

  edit.clear();
  // The caller owns the menu. Its paste action is found by object name, and it must filter just as
  // the keyboard shortcut does.
  std::unique_ptr<QMenu> menu(qui::reservedSafeContextMenu(&edit));
  auto* paste = menu->findChild<QAction*>("edit-paste");
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  EXPECT_EQ(edit.text(), "12 or 11");

  edit.setText("A&B");  // a stored value is shown as it is
  EXPECT_EQ(edit.text(), "A&B");
  // Puts the cursor at the end without selecting, so typing adds to the stored text: C is taken, ?
  // is refused, and the stored & stays.
  edit.end(false);
  QTest::keyClicks(&edit, "C?");
  EXPECT_EQ(edit.text(), "A&BC");
}

// What a Chinese input method's front end asks the box before it takes the keys typed into it.
bool inputMethodTakesKeys(QLineEdit& box) {
  // sendEvent delivers at once, so the box has filled in its answer by the time it is read.
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(&box, &query);
  return query.value(Qt::ImEnabled).toBool();
}

TEST(CodeBox, TakesNoInputMethodWhateverTheBoxDoesLater) {
  QLineEdit plain;
  EXPECT_TRUE(inputMethodTakesKeys(plain));
  // Turning the attribute off alone leaves the box saying yes.
  plain.setAttribute(Qt::WA_InputMethodEnabled, false);
  EXPECT_TRUE(inputMethodTakesKeys(plain));

  QLineEdit code;
  // The validator accepts digits and capital letters, which is why the final b typed below does
  // not arrive.
  code.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z]*")), &code));
  EXPECT_EQ(qui::markCodeBox(&code), &code);
  qui::markCodeBox(&code);  // a second mark changes nothing
  EXPECT_FALSE(inputMethodTakesKeys(code));
  code.setReadOnly(true);
  code.setReadOnly(false);  // Qt gives a writable box the input method back
  EXPECT_FALSE(inputMethodTakesKeys(code));
  EXPECT_FALSE(code.testAttribute(Qt::WA_InputMethodEnabled));
  // Keys and the box's validator work as before.
  QTest::keyClicks(&code, "69A01b");
  EXPECT_EQ(code.text(), QStringLiteral("69A01"));
}

TEST(ComboKeys, ItemsCarryTheirKeys) {
  QComboBox combo;
  qui::addKeyedItem(&combo, "全部", qui::kAllKey);
  qui::addKeyedItem(&combo, "总仓", "100001");
  qui::addKeyedItem(&combo, "门店", "100002");
  // An item added without a key gives an empty key when it is current, the same answer as no
  // current item at all.
  combo.addItem("无键");
  EXPECT_EQ(qui::currentKey(&combo), "-1");
  EXPECT_TRUE(qui::setCurrentKey(&combo, "100002"));
  EXPECT_EQ(combo.currentText(), "门店");
  EXPECT_EQ(qui::keyOfItem(&combo, 1).comboS, "100001");
  // An unknown key returns false and leaves the current item where it was.
  EXPECT_FALSE(qui::setCurrentKey(&combo, "999999"));
  EXPECT_EQ(qui::currentKey(&combo), "100002");
  combo.setCurrentIndex(3);
  EXPECT_EQ(qui::currentKey(&combo), "");
  combo.setCurrentIndex(-1);
  EXPECT_EQ(qui::currentKey(&combo), "");
}

class PeriodTest : public ::testing::Test {
 protected:
  // The clock is shared by the whole program, so a fixed day must not leak into the next test.
  void TearDown() override { qos::Clock::reset(); }
  static void today(const char* day) {
    qos::Clock::setFixed(QDateTime(QDate::fromString(day, "yyyy-MM-dd"), QTime(10, 30)));
  }
};

TEST_F(PeriodTest, SpansAreTakenFromTheClock) {
  using P = qui::Period;
  struct Case {
    const char* today;
    P period;
    const char* from;
    const char* to;
  };
  // The cases sit on month and year ends, and 2024 is a leap year. LastSevenDays starts seven days
  // before today and includes both ends: 23 February to 1 March. LastMonth runs from the first of
  // the previous month to today, while PreviousMonth stops at that month's last day, 29 February
  // when asked on 31 March.
  const Case cases[] = {
      {"2024-03-10", P::Today, "2024-03-10", "2024-03-10"},
      {"2024-03-10", P::Yesterday, "2024-03-09", "2024-03-09"},
      {"2024-03-01", P::DayBeforeYesterday, "2024-02-28", "2024-02-28"},
      {"2024-03-01", P::LastSevenDays, "2024-02-23", "2024-03-01"},
      {"2024-01-15", P::LastMonth, "2023-12-01", "2024-01-15"},
      {"2024-03-31", P::ThisMonth, "2024-03-01", "2024-03-31"},
      {"2024-03-31", P::PreviousMonth, "2024-02-01", "2024-02-29"},
      {"2024-01-01", P::PreviousMonth, "2023-12-01", "2023-12-31"},
      {"2024-03-10", P::AllTime, "2000-01-01", "9999-12-31"},
  };
  for (const Case& c : cases) {
    today(c.today);
    const qui::DateSpan span = qui::periodSpan(c.period);
    EXPECT_EQ(span.from, c.from) << c.today << " " << qui::periodName(c.period).toStdString();
    EXPECT_EQ(span.to, c.to) << c.today << " " << qui::periodName(c.period).toStdString();
  }
}

TEST_F(PeriodTest, MenuAndComboSetBothDates) {
  today("2024-03-10");
  QWidget host;
  auto* from = new QDateEdit(&host);
  auto* to = new QDateEdit(&host);
  int searches = 0;
  // The callback stands for the search a form would start; choosing one entry must set both dates
  // and call it once.
  QMenu* menu = qui::makePeriodMenu(&host, from, to, [&] { ++searches; });
  QStringList captions;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) captions.append(a->text());
  EXPECT_EQ(captions, (QStringList{"今天(&T)", "昨天(&U)", "前天(&V)", "最近七天(&W)", "最近一月(&X)", "本月(&Y)",
                                   "上月(&Z)", "所有时间(&A)"}));
  for (QAction* a : menu->actions())
    if (a->text() == "上月(&Z)") a->trigger();
  EXPECT_EQ(from->date(), QDate(2024, 2, 1));
  EXPECT_EQ(to->date(), QDate(2024, 2, 29));
  EXPECT_EQ(searches, 1);

  qui::PeriodCombo combo(from, to, &host);
  QList<qui::Period> chosen;
  QObject::connect(&combo, &qui::PeriodCombo::periodChosen, [&](qui::Period p) { chosen.append(p); });
  // Emitted by hand, because Qt sends activated for a user's choice and not when code changes the
  // index.
  emit combo.activated(combo.findText("所有时间"));
  EXPECT_EQ(from->date(), QDate(2000, 1, 1));
  EXPECT_EQ(to->date(), QDate(9999, 12, 31));
  EXPECT_EQ(chosen, QList<qui::Period>{qui::Period::AllTime});
}

TEST(ScriptedServices, PromptsAreRecordedAndQuestionsAnsweredInOrder) {
  ScriptedPrompts prompts;
  // Steps are used in order, and a step matches when its text occurs within the prompt: "删除" fits
  // "是否删除该记录？".
  prompts.answer("删除", true).expectMessage("删除成功").answer("退出", false);
  EXPECT_TRUE(qui::question("是否删除该记录？"));
  qui::info("删除成功！");
  qui::warning("库存不足");  // no message is due: recorded only
  EXPECT_FALSE(qui::question("是否退出？"));
  // All four prompts are recorded, the unscripted warning included.
  ASSERT_EQ(prompts.shown().size(), 4);
  EXPECT_EQ(prompts.shown()[0].title, "信息提醒");
  EXPECT_TRUE(prompts.shown()[0].isQuestion);
  EXPECT_EQ(prompts.shown()[1].title, "系统提示");
  EXPECT_EQ(prompts.shown()[1].icon, qui::Icon::Information);
  EXPECT_EQ(prompts.shown()[2].icon, qui::Icon::Warning);
}

TEST(ScriptedServices, UnscriptedOrUnusedStepsFailTheTest) {
  // The macro wants exactly one non-fatal failure containing the given text, so every block must
  // go wrong in one way only.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompts prompts;
        qui::question("是否删除？");
      },
      "unexpected question: 是否删除？");
  // Here a message is due, so a different one fails, unlike a message that comes when none is
  // expected. The due step stays and is met by the second call, which keeps the failures to one.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompts prompts;
        prompts.expectMessage("保存成功");
        qui::info("库存不足");
        qui::info("保存成功");
      },
      "unexpected message: 库存不足");
  // The temporary is destroyed at the end of the statement, and that is when the unused answer is
  // reported.
  EXPECT_NONFATAL_FAILURE({ ScriptedPrompts().answer("是否退出", true); }, "question never asked: 是否退出");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedModalRunner runner;
        QDialog dialog;
        EXPECT_EQ(qui::runModal(dialog), QDialog::Rejected);
      },
      "unexpected dialog");
  EXPECT_NONFATAL_FAILURE({ ScriptedModalRunner().expect([](QDialog&) {}); }, "dialog never shown");
  // The save answer is used up by the second call, so the open chooser is the only failure.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedFileChooser chooser;
        chooser.answerSave("/tmp/a.xlsx");
        qui::chooseOpenFile("打开");
        qui::chooseSaveFile("导出");
      },
      "unexpected open file chooser");
}

TEST(ScriptedServices, TheRunnerActsOnTheDialogAndReturnsItsResult) {
  ScriptedModalRunner runner;
  QDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName("tname");
  // Each runModal call takes the next step, which acts on the dialog while it is visible; the
  // result then comes from the dialog itself.
  runner
      .expect([](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        d.findChild<QLineEdit*>("tname")->setText("x");
        d.accept();
      })
      .expect([](QDialog&) {});  // left open: closed as rejected
  EXPECT_EQ(qui::runModal(dialog), QDialog::Accepted);
  EXPECT_EQ(edit->text(), "x");
  EXPECT_EQ(qui::runModal(dialog), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(runner.dialogsRun(), (QStringList{"QDialog", "QDialog"}));

  ScriptedFileChooser chooser;
  // An empty answer plays an operator who cancels the chooser.
  chooser.answerSave("/tmp/out.xlsx").answerFolder("");
  EXPECT_EQ(qui::chooseSaveFile("导出", "商品.xlsx", "Excel (*.xlsx)"), "/tmp/out.xlsx");
  EXPECT_EQ(qui::chooseFolder("备份到"), "");
  ASSERT_EQ(chooser.asked().size(), 2);
  EXPECT_EQ(chooser.asked()[0].start, "商品.xlsx");
  EXPECT_EQ(chooser.asked()[0].filter, "Excel (*.xlsx)");
}

TEST(SaveChooser, ANameWithoutExtensionGetsTheFilters) {
  struct Case {
    const char* path;
    const char* filter;
    const char* saved;
  };
  // The suffix comes from the first pattern of the first filter, so "*.xlsx *.xls" gives .xlsx. A
  // bare trailing dot is completed, not doubled, and a wildcard filter has no suffix to give.
  const Case cases[] = {
      {"/tmp/单据", "PDF 文件 (*.pdf)", "/tmp/单据.pdf"},
      {"/tmp/单据.", "PDF 文件 (*.pdf)", "/tmp/单据.pdf"},
      {"/tmp/单据.pdf", "PDF 文件 (*.pdf)", "/tmp/单据.pdf"},
      {"/tmp/单据.PDF", "PDF 文件 (*.pdf)", "/tmp/单据.PDF"},
      {"/tmp/商品表", "Excel 文件 (*.xlsx *.xls);;所有文件 (*)", "/tmp/商品表.xlsx"},
      {"/tmp/商品表.csv", "Excel 文件 (*.xlsx)", "/tmp/商品表.csv"},  // the operator's own extension stays
      {"/tmp/v1.2/商品表", "*.txt", "/tmp/v1.2/商品表.txt"},          // a dot in a folder is no extension
      {"/tmp/商品表", "所有文件 (*)", "/tmp/商品表"},
      {"/tmp/商品表", "所有文件 (*.*)", "/tmp/商品表"},
      {"/tmp/商品表", "", "/tmp/商品表"},
      {"", "PDF 文件 (*.pdf)", ""},  // cancelled stays cancelled
  };
  for (const Case& c : cases)
    EXPECT_EQ(qui::withFilterSuffix(QString::fromUtf8(c.path), QString::fromUtf8(c.filter)), QString::fromUtf8(c.saved))
        << c.path << " | " << c.filter;

  ScriptedFileChooser chooser;
  // The scripted answer has no extension, so the .pdf shows that chooseSaveFile completes the name
  // after the chooser has answered.
  chooser.answerSave("/tmp/收货单");
  EXPECT_EQ(qui::chooseSaveFile("导出", "收货单.pdf", "PDF 文件 (*.pdf)"), "/tmp/收货单.pdf");
}

}  // namespace
