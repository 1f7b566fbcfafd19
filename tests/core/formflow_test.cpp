// A form driven as the operator drives it: a field found by name, typed into, F5, the question
// answered, and the database checked afterwards.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/tabledef.h"
#include "platform/ui/baseform.h"
#include "platform/ui/prompt.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedprompts.h"

namespace {

// Saves its remark after a confirming question.
class TF_NoteForm : public qui::BaseForm {
 public:
  // The cases look the controls up by these object names. No key is handled here: F5 is left to
  // BaseForm, and saving hangs on the button's click.
  TF_NoteForm() {
    setObjectName("F_NoteForm");
    auto* layout = new QVBoxLayout(this);
    tnote = new QLineEdit(this);
    tnote->setObjectName("tnote");
    layout->addWidget(tnote);
    btnOK = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnOK->setObjectName("btnOK");
    layout->addWidget(btnOK);
    connect(btnOK, &QPushButton::clicked, this, &TF_NoteForm::btnOKClick);
  }

  QLineEdit* tnote;
  QPushButton* btnOK;

  // A no returns before the insert, so nothing is stored and the form stays open. accept comes
  // last, so an exception from the insert leaves the form open with its text.
  void btnOKClick() {
    if (!qui::question(QStringLiteral("是否保存该备注？"))) return;
    execSql("insert into jxc_note (n_text) values (:text)", {{"text", tnote->text()}});
    accept();
  }
};

class FormFlowTest : public ProgramFolderTest {
 protected:
  // The base set-up goes first, since createTable needs a connected database.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createTable(TableDef{"jxc_note", {{"n_text", "varchar(200)"}}});
  }
};

// The single quotes would end a string literal if this were pasted into the statement; bound as
// :text it is stored as plain data.
const QString kHostileText = QStringLiteral("O'Brien \"50%\"'); drop table jxc_note; --");

TEST_F(FormFlowTest, F5AsksAndOnYesStoresTheTypedTextAsItIs) {
  TF_NoteForm form;
  form.show();
  auto* tnote = form.control<QLineEdit>("tnote");
  QTest::keyClicks(tnote, kHostileText);
  ASSERT_EQ(tnote->text(), kHostileText);

  ScriptedPrompts prompts;
  // The answer is set before the key press because the question is asked while keyClick is still
  // running.
  prompts.answer("是否保存", true);
  QTest::keyClick(tnote, Qt::Key_F5);

  ASSERT_EQ(prompts.shown().size(), 1);
  EXPECT_EQ(prompts.shown()[0].text, "是否保存该备注？");
  EXPECT_EQ(prompts.shown()[0].title, "信息提醒");
  // Getting a count at all also shows that the table outlived the drop statement in the text.
  EXPECT_EQ(queryValue("select count(*) from jxc_note"), "1");
  EXPECT_EQ(queryValue("select n_text from jxc_note"), kHostileText);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FormFlowTest, OnNoNothingIsStoredAndTheFormStaysOpen) {
  TF_NoteForm form;
  form.show();
  QTest::keyClicks(form.control<QLineEdit>("tnote"), "note");
  ScriptedPrompts prompts;
  prompts.answer("是否保存", false);
  QTest::keyClick(form.control<QLineEdit>("tnote"), Qt::Key_F5);
  EXPECT_EQ(queryValue("select count(*) from jxc_note"), "0");
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
