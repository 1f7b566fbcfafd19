// Every registered form of the back office, opened as the main window opens it on a screen of
// 1024×768 and on one of 1920×1080, fits the screen and shows its fields whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "coreui/login.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/formregistry.h"
#include "shell/commands.h"
#include "shell/mainform.h"
#include "tests/support/formdriver.h"
#include "tests/support/formfit.h"
#include "tests/support/formtest.h"
#include "tests/support/testchild.h"

using namespace Qt::StringLiterals;

namespace {

// A query window takes the room the main window takes: the screen's free area.
QStringList queryWindowFills(QWidget& window) {
  if (!window.inherits("queries::QueryFrame")) return {};
  const QRect area = window.screen()->availableGeometry();
  if (window.frameGeometry() == area) return {};
  return {u"query window %1×%2 where the screen's free area is %3×%4"_s.arg(window.frameGeometry().width())
              .arg(window.frameGeometry().height())
              .arg(area.width())
              .arg(area.height())};
}

// The main window opens, the built-in admin logs in; then each form once, over the main
// window: through the first command that opens it (its rights, caption and modal show), else
// as another form opens it, by its class name.
void openEveryForm(formfit::Sweep& sweep) {
  sweep.setExtraCheck(queryWindowFills);
  sweep.whenShown(u"TF_Login"_s, [](QDialog& dialog) {
    auto& login = static_cast<TF_Login&>(dialog);
    FormDriver::focusOn(*login.tpwd);
    FormDriver::press(login, Qt::Key_Return);
  });
  TF_MainForm* main = F_MainForm();
  main->show();
  sweep.check(*main);
  // The skin chooser first: it applies its skin to every window then open, which costs the
  // more the more forms exist.
  QStringList forms = commandFormNames();
  forms.move(forms.indexOf(u"TF_Skin"_s), 0);
  for (const QString& form : forms) {
    QString key;
    for (const MainCommand& command : mainCommands())
      if (command.form == form) {
        key = command.key;
        break;
      }
    sweep.open(form, [&] {
      if (key.isEmpty())
        showCommandForm(form);
      else
        runCommand(key);
    });
    // The forms made so far go: Qt walks every window at each showing, and hundreds of them
    // would cost more than all the checks.
    qui::destroyFormInstances();
  }
  main->hide();
}

const bool kSweepRegistered = registerTestChild(
    u"backOfficeFormSweep"_s, [](const QStringList& args) { return formfit::runSweepChild(args, openEveryForm); });

// A sweep at a screen size, run once per test program: the test of the windows' growth reads
// the same sweeps as the tests of their fit.
const formfit::SweepReport& sweptAt(QSize screen, const QString& programDir) {
  static QHash<QString, formfit::SweepReport> swept;
  const QString key = u"%1x%2"_s.arg(screen.width()).arg(screen.height());
  if (!swept.contains(key)) swept.insert(key, formfit::sweepAtScreen(u"backOfficeFormSweep"_s, screen, programDir));
  return swept[key];
}

void expectEveryFormFits(const QString& programDir, QSize screen) {
  const formfit::SweepReport& report = sweptAt(screen, programDir);
  ASSERT_TRUE(report.finished) << "the sweep did not run to its end";
  EXPECT_EQ(report.opened, commandFormNames().size());
  for (const QString& fault : report.faults) ADD_FAILURE() << fault.toStdString();
}

// The checks name what a user would see: each window below is wrong in one way, which its
// faults name; a sound form has none.
TEST(FormFitChecks, NameWhatAUserWouldSee) {
  const auto grid = [](int rows, int columns) {
    auto* table = new QTableWidget(rows, columns);
    for (int c = 0; c < columns; ++c) table->setColumnWidth(c, 100);
    return table;
  };
  struct Case {
    const char* what;
    std::function<void(QDialog&)> build;
    const char* fault;
  };
  const Case cases[] = {
      {"a caption cut", [](QDialog& d) { (new QLabel(u"单个商品毛利超过："_s, &d))->setGeometry(10, 10, 40, 20); },
       "text cut"},
      {"a button's text cut", [](QDialog& d) { (new QPushButton(u"审核通过(F5)"_s, &d))->setGeometry(10, 10, 30, 28); },
       "text cut"},
      {"a box over a caption",
       [](QDialog& d) {
         (new QLabel(u"单据编号："_s, &d))->setGeometry(10, 10, 80, 20);
         (new QComboBox(&d))->setGeometry(0, 0, 100, 26);
       },
       "lie over one another"},
      {"a field outside its panel", [](QDialog& d) { (new QLineEdit(&d))->setGeometry(250, 10, 120, 26); },
       "outside its panel"},
      {"a panel smaller than its content",
       [](QDialog& d) {
         auto* panel = new QWidget(&d);
         auto* row = new QHBoxLayout(panel);
         for (int i = 0; i < 3; ++i) row->addWidget(new QPushButton(u"确定(F5)"_s));
         panel->setGeometry(0, 0, 60, 40);
       },
       "content needs"},
      {"a window larger than the screen", [](QDialog& d) { d.resize(4000, 200); }, "outside the screen's free area"},
      {"a grid scrolling its columns where the screen has room",
       [&](QDialog& d) { (new QVBoxLayout(&d))->addWidget(grid(3, 5)); }, "horizontal scroll bar"},
      {"a few rows scrolling beside an empty grid",
       [&](QDialog& d) {
         auto* layout = new QVBoxLayout(&d);
         QTableWidget* figures = grid(12, 2);
         figures->setFixedHeight(150);
         layout->addWidget(figures);
         layout->addWidget(grid(0, 2), 1);
         d.resize(300, d.screen()->availableGeometry().height() - 4);
         d.move(0, 0);
       },
       "while the empty"},
  };
  for (const Case& c : cases) {
    QDialog dialog;
    dialog.resize(300, 200);
    c.build(dialog);
    dialog.show();
    QApplication::processEvents();
    const QString faults = formfit::faultsOf(dialog).join(u" / "_s);
    EXPECT_TRUE(faults.contains(QString::fromLatin1(c.fault))) << c.what << ": " << faults.toStdString();
  }

  // Fields too wide for any screen: the form scrolls as a whole.
  qui::BaseForm wide;
  auto* field = new QLineEdit;
  field->setMinimumWidth(4000);
  (new QVBoxLayout(&wide))->addWidget(field);
  wide.show();
  QApplication::processEvents();
  EXPECT_TRUE(formfit::faultsOf(wide).join(u" / "_s).contains(u"whole window scrolls"_s));

  qui::BaseForm sound;
  auto* rows = new QFormLayout(&sound);
  rows->addRow(u"供货商名称："_s, new QLineEdit);
  auto* kind = new QComboBox;
  kind->addItems({u"A级供货商"_s, u"B级供货商"_s});
  rows->addRow(u"供货商类型："_s, kind);
  rows->addRow(new QPushButton(u"确定(F5)"_s));
  sound.show();
  QApplication::processEvents();
  EXPECT_EQ(formfit::faultsOf(sound), QStringList());
}

class SmallScreenFormFit : public FormTest {};
class LargeScreenFormFit : public FormTest {};

TEST_F(SmallScreenFormFit, EveryForm) { expectEveryFormFits(programDir(), {1024, 768}); }

TEST_F(LargeScreenFormFit, EveryForm) { expectEveryFormFits(programDir(), {1920, 1080}); }

// The list, query and document windows the main window opens (those showing a grid) use the
// room of a large screen: each is wider and taller there than on the small one.
TEST_F(LargeScreenFormFit, ListQueryAndDocumentWindowsAreLargerThanOnTheSmallScreen) {
  const formfit::SweepReport& small = sweptAt({1024, 768}, programDir());
  const formfit::SweepReport& large = sweptAt({1920, 1080}, programDir());
  ASSERT_TRUE(small.finished && large.finished) << "a sweep did not run to its end";
  int windows = 0;
  for (const MainCommand& command : mainCommands()) {
    const formfit::OpenedSize opened = large.sizes.value(command.form);
    if (command.form.isEmpty() || !opened.holdsGrid) continue;
    ++windows;
    const QSize before = small.sizes.value(command.form).frame;
    EXPECT_TRUE(opened.frame.width() > before.width() && opened.frame.height() > before.height())
        << command.form.toStdString() << ": " << before.width() << "×" << before.height() << " on 1024×768, "
        << opened.frame.width() << "×" << opened.frame.height() << " on 1920×1080";
  }
  EXPECT_GT(windows, 50);
}

}  // namespace
