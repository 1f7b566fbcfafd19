/*
 * Drives forms with real widgets and synthetic key events, checking how keys are routed, how
 * controls are looked up, when the activation hook runs and how long shared form instances live.
 * KeyForm turns the protected hooks into public members: a test sets the answers beforehand, sends
 * keys, then reads the recorded clicks, activations and log. Tests that depend on focus or
 * activation call showActive first, because Qt assigns both only once the window is active. For
 * nested dialogs a ScriptedModalRunner is given its steps before runModal is called, and
 * WindowPrompts stands in for message boxes while it is in scope.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/baseform.h"
#include "platform/ui/builders.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "tests/support/scriptedmodalrunner.h"

namespace {

// A small form: two line edits, a note box, and the buttons named in `buttons`, each counting
// its clicks; it logs its activations.
class KeyForm : public qui::BaseForm {
 public:
  explicit KeyForm(const QStringList& buttons = {"btnOK"}) {
    setObjectName("F_KeyForm");
    auto* layout = new QVBoxLayout(this);
    // Creation order gives Qt's default tab order: tname, tsn, tmemo, then the buttons. The Enter
    // test relies on that sequence.
    for (const char* name : {"tname", "tsn"}) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(name);
      layout->addWidget(edit);
    }
    auto* note = new QPlainTextEdit(this);
    note->setObjectName("tmemo");
    layout->addWidget(note);
    for (const QString& name : buttons) {
      auto* b = new QPushButton(name, this);
      b->setObjectName(name);
      // Push buttons inside a QDialog are auto-default unless told otherwise, so Enter in a field
      // could click one and spoil the recorded clicks.
      b->setAutoDefault(false);
      // The name is captured by value because the loop's reference is gone by the time a click
      // arrives.
      connect(b, &QPushButton::clicked, this, [this, name] { clicks.append(name); });
      layout->addWidget(b);
    }
  }

  QStringList clicks;
  // Not owned, and null turns logging off. Two forms may share one list, which then shows the
  // order of their activations; it must outlive both.
  QStringList* log = nullptr;
  int activations = 0;
  bool mayClose = true;
  std::function<void()> onActivate;
  // Left empty, it counts as "not handled" and the key takes its normal course; returning true
  // consumes the key.
  std::function<bool(QKeyEvent*)> onKey;

 protected:
  // The count and the log entry come before the callback, so a dialog opened from onActivate finds
  // this activation already recorded.
  void formActivate() override {
    ++activations;
    if (log) log->append(objectName() + " activated");
    if (onActivate) onActivate();
  }
  bool formKeyDown(QKeyEvent* event) override { return onKey && onKey(event); }
  bool formCloseQuery() override { return mayClose; }
};

// Returns void because ASSERT_TRUE requires it. A failed wait is recorded as a fatal failure but
// ends only this helper, not the calling test.
void showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(BaseFormKeys, F5ClicksTheConfirmButtonItFinds) {
  struct Case {
    QStringList buttons;
    QString chosen;  // set as the confirm button, or empty
    QString clicked;
  };
  // The first row creates btnOK last and still expects it, so the choice follows a preference
  // among names (btnOK, btnSave, btnQd), not creation order. The fourth shows an explicit choice
  // overriding btnOK, and the last that btnCancel is never taken as a substitute.
  const QList<Case> cases = {
      {{"btnCancel", "btnQd", "btnSave", "btnOK"}, "", "btnOK"},
      {{"btnCancel", "btnQd", "btnSave"}, "", "btnSave"},
      {{"btnCancel", "btnQd"}, "", "btnQd"},
      {{"btnOK", "btnPrint"}, "btnPrint", "btnPrint"},
      {{"btnCancel"}, "", ""},
  };
  for (const Case& c : cases) {
    KeyForm form(c.buttons);
    if (!c.chosen.isEmpty()) form.setConfirmButton(c.chosen);
    QTest::keyClick(form.control<QLineEdit>("tname"), Qt::Key_F5);
    EXPECT_EQ(form.clicks, c.clicked.isEmpty() ? QStringList() : QStringList{c.clicked})
        << c.buttons.join(",").toStdString();
  }
}

TEST(BaseFormKeys, F5LeavesADisabledConfirmButtonAlone) {
  KeyForm form;
  form.control<QPushButton>("btnOK")->setEnabled(false);
  QTest::keyClick(form.control<QLineEdit>("tname"), Qt::Key_F5);
  EXPECT_TRUE(form.clicks.isEmpty());
}

TEST(BaseFormKeys, TheFormSeesKeysBeforeItsControls) {
  KeyForm form;
  QList<int> seen;
  form.onKey = [&](QKeyEvent* e) {
    seen.append(e->key());
    return e->key() == Qt::Key_F2 || e->key() == Qt::Key_F5;  // takes F2 and F5 itself
  };
  auto* edit = form.control<QLineEdit>("tname");
  QTest::keyClick(edit, Qt::Key_F2);
  QTest::keyClick(edit, Qt::Key_F5);
  QTest::keyClicks(edit, "ab");
  // Each key appears once, including those the hook declined. A and B still reach the edit, while
  // the consumed F5 clicks nothing.
  EXPECT_EQ(seen, (QList<int>{Qt::Key_F2, Qt::Key_F5, Qt::Key_A, Qt::Key_B}));
  EXPECT_TRUE(form.clicks.isEmpty());
  EXPECT_EQ(edit->text(), "ab");
}

TEST(BaseFormKeys, EscClosesUnlessTheFormKeepsItselfOpen) {
  KeyForm form;
  showActive(form);
  form.mayClose = false;
  QTest::keyClick(form.control<QLineEdit>("tname"), Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  form.mayClose = true;
  QTest::keyClick(form.control<QLineEdit>("tname"), Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(BaseFormKeys, EnterMovesToTheNextFieldExceptWhereAControlKeepsIt) {
  KeyForm form({"btnOK", "btnCancel"});
  showActive(form);
  auto* name = form.control<QLineEdit>("tname");
  auto* sn = form.control<QLineEdit>("tsn");
  auto* memo = form.control<QPlainTextEdit>("tmemo");
  int returns = 0;
  // Moving the focus must not swallow the field's own returnPressed signal, which handlers may
  // depend on.
  QObject::connect(name, &QLineEdit::returnPressed, [&] { ++returns; });

  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(QApplication::focusWidget(), sn);
  QTest::keyClick(sn, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), memo);
  EXPECT_TRUE(form.clicks.isEmpty()) << "Enter in a field clicked a default button";

  QTest::keyClicks(memo, "a");
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), memo);
  EXPECT_EQ(memo->toPlainText(), "a\n");

  auto* cancel = form.control<QPushButton>("btnCancel");
  cancel->setFocus();
  QTest::keyClick(cancel, Qt::Key_Return);
  EXPECT_EQ(form.clicks, QStringList{"btnCancel"});

  // The opt-out is set per control: the same field that passed Enter on above now keeps the focus.
  qui::BaseForm::setEnterMovesFocus(sn, false);
  sn->setFocus();
  QTest::keyClick(sn, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), sn);
}

TEST(BaseFormControls, ControlsAreFoundByNameOrTheLookupThrows) {
  KeyForm form;
  EXPECT_EQ(form.control<QLineEdit>("tsn")->objectName(), "tsn");
  EXPECT_THROW(form.control<QLineEdit>("tnote"), qui::MissingControl);
  try {
    // The name exists but belongs to a line edit, so a lookup must match the type as well; the
    // exception text has to name the control asked for.
    form.control<QPushButton>("tname");
    FAIL() << "a line edit was taken for a button";
  } catch (const qui::MissingControl& e) {
    EXPECT_NE(std::string(e.what()).find("tname"), std::string::npos);
  }
}

// Shows each message in a window of its own that takes the activation, as a message box does.
struct WindowPrompts : qui::PromptService {
  // Installed for the object's lifetime only, so tests put it in a block to limit its reach.
  WindowPrompts() { qui::setPromptService(this); }
  ~WindowPrompts() override { qui::setPromptService(nullptr); }
  void message(const QString& text, const QString&, qui::Icon) override {
    // The box lives on the stack and vanishes on return, leaving the form deactivated just as a
    // dismissed message box would.
    QWidget box;
    box.setWindowTitle(text);
    showActive(box);
  }
  bool question(const QString& text, const QString& title) override {
    message(text, title, qui::Icon::Question);
    return true;
  }
};

TEST(BaseFormActivation, RunsOnEveryShowingButNotAfterAMessageBox) {
  KeyForm form;
  showActive(form);
  EXPECT_EQ(form.activations, 1);
  {
    WindowPrompts prompts;
    qui::info("已保存");
    EXPECT_TRUE(qui::question("是否继续？"));
  }
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Two boxes took the activation away, yet getting it back does not count as a new showing.
  EXPECT_EQ(form.activations, 1);
  form.hide();
  showActive(form);
  EXPECT_EQ(form.activations, 2);
}

TEST(BaseFormActivation, TheOpenerActivatesOnceAfterANestedModalBeforeRunModalReturns) {
  QStringList log;
  KeyForm opener;
  opener.log = &log;
  showActive(opener);
  KeyForm dialog;
  dialog.setObjectName("F_Dialog");
  dialog.log = &log;
  // Drops the opener's entry from its first showing, so the expected log starts with the dialog.
  log.clear();

  ScriptedModalRunner runner;
  runner.expect([&](QDialog& d) {
    log.append("dialog acts");
    QTest::keyClick(qui::findControl<QLineEdit>(d, "tname"), Qt::Key_Escape);
  });
  const int result = qui::runModal(dialog);
  log.append("runModal returned");
  // This late activation must add no entry, since the opener's hook already ran before runModal
  // returned.
  opener.activateWindow();  // as the window system gives the activation back
  ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));

  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(log, (QStringList{"F_Dialog activated", "dialog acts", "F_KeyForm activated", "runModal returned"}));
}

TEST(BaseFormActivation, ReturningFromAnotherWindowOfTheProgramActivatesTheForm) {
  KeyForm form;
  showActive(form);
  QWidget other;
  showActive(other);
  // Unlike a prompt or a nested modal, a plain window leaves the count alone until the form is
  // activated again, which then raises it to 2.
  EXPECT_EQ(form.activations, 1);
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.activations, 2);
}

TEST(BaseFormActivation, AHookThatOpensADialogIsNotRunAgainByItsClosing) {
  KeyForm form;
  auto* dialog = new KeyForm;
  // Reparenting with Qt::Dialog keeps it a separate window while making the form its owner, which
  // deletes it.
  dialog->setParent(&form, Qt::Dialog);  // the form is the opener
  // If closing the dialog ran the hook again, it would open the dialog once more, and so on
  // without end.
  form.onActivate = [&] { qui::runModal(*dialog); };
  ScriptedModalRunner runner;
  runner.expect([](QDialog&) {});
  showActive(form);
  EXPECT_EQ(form.activations, 1);
  EXPECT_EQ(runner.dialogsRun().size(), 1);
}

struct CountedForm : qui::BaseForm {
  CountedForm() { ++made; }
  ~CountedForm() override { ++destroyed; }
  static inline int made = 0;
  static inline int destroyed = 0;
};
QUI_FORM_INSTANCE(CountedForm, F_Counted)

TEST(FormInstances, AreMadeOnFirstUseReusedAndDestroyedTogether) {
  // Instances left by other tests go first; clearing the counters before this would let their
  // destruction show up in destroyed.
  qui::destroyFormInstances();
  CountedForm::made = CountedForm::destroyed = 0;
  EXPECT_EQ(qui::existingFormInstance<CountedForm>(), nullptr);
  CountedForm* first = F_Counted();
  EXPECT_EQ(F_Counted(), first);
  EXPECT_EQ(&qui::formInstance<CountedForm>(), first);
  // Without a parent, no other widget deletes the instance, so destroyFormInstances decides when
  // it ends.
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(CountedForm::made, 1);

  qui::destroyFormInstances();
  EXPECT_EQ(CountedForm::destroyed, 1);
  EXPECT_EQ(qui::existingFormInstance<CountedForm>(), nullptr);
  F_Counted();
  EXPECT_EQ(CountedForm::made, 2);
  qui::destroyFormInstances();
}

// Enter walks the fields of a row of "type … chooser": the chooser buttons, check boxes and
// radio buttons in between are passed over, so Enter never opens a chooser and what is typed
// next never falls on a check box; with only buttons after it, the last field hands Enter on to
// the first field.
TEST(BaseFormKeys, EnterPassesOverTheButtonsBetweenFields) {
  qui::BaseForm form;
  auto* layout = new QVBoxLayout(&form);
  auto* name = new QLineEdit(&form);
  int chooserClicks = 0;
  auto* chooser = qui::chooserButton(&form, "btnType");
  QObject::connect(chooser, &QPushButton::clicked, [&] { ++chooserClicks; });
  auto* tool = new QToolButton(&form);
  tool->setText("…");
  QObject::connect(tool, &QToolButton::clicked, [&] { ++chooserClicks; });
  auto* check = new QCheckBox("默认", &form);
  auto* radio = new QRadioButton("禁用", &form);
  auto* type = new QComboBox(&form);
  type->addItems({"A", "B"});
  auto* save = qui::namedButton(&form, "btnSave", "保存(F5)");
  for (QWidget* w : std::initializer_list<QWidget*>{name, chooser, tool, check, radio, type, save})
    layout->addWidget(w);
  showActive(form);

  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), type);
  // Only the save button follows the combo box, so the search wraps round to the name field.
  QTest::keyClick(type, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(chooserClicks, 0);
}

}  // namespace
