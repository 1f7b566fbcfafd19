/*
 * Checks the notepad, whose text is kept in one row of jxc_bqjl. Each test opens the form modally,
 * works on its text box and lets it close, then looks at the stored text or opens the form again.
 * The note is written on closing, and only when it was changed.
 */
#include <QTextEdit>
#include <QToolButton>

#include "admin/bqjl.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"

using namespace Qt::StringLiterals;

namespace {

class NotepadTest : public FormTest {
 protected:
  // Hands the action both the form and its text box. When this returns the form has closed, so the
  // table can be checked at once.
  void inNotepad(std::function<void(TF_Bqjl&, QTextEdit&)> action) {
    runner.expect<TF_Bqjl>([action](TF_Bqjl& f) { action(f, *f.control<QTextEdit>(u"bqNote"_s)); });
    qui::runModal(*F_Bqjl());
  }
  static QString stored() { return value(u"select bq_txt from jxc_bqjl"_s); }
};

TEST_F(NotepadTest, ANewNoteIsCreatedOnceAndAnEmptiedOneStoresNoContent) {
  inNotepad([](TF_Bqjl&, QTextEdit& note) { EXPECT_TRUE(note.toPlainText().isEmpty()); });
  EXPECT_EQ(value(u"select count(*) from jxc_bqjl"_s), u"0"_s);  // opened and closed untouched: no row

  inNotepad([](TF_Bqjl&, QTextEdit& note) {
    note.setFocus();
    note.textCursor().insertText(u"明天盘点二号仓库"_s);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_bqjl"_s), u"1"_s);
  EXPECT_TRUE(stored().contains(u"明天盘点二号仓库"_s));

  inNotepad([](TF_Bqjl&, QTextEdit& note) {
    EXPECT_EQ(note.toPlainText(), u"明天盘点二号仓库"_s);
    note.selectAll();
    note.textCursor().removeSelectedText();
  });
  // Still one row: the emptied note overwrites the old one and is neither deleted nor added a
  // second time.
  EXPECT_EQ(value(u"select count(*) from jxc_bqjl"_s), u"1"_s);
  EXPECT_TRUE(stored().contains(u"无内容"_s));
  EXPECT_FALSE(stored().contains(u"盘点"_s));
}

TEST_F(NotepadTest, FormattingSurvivesClosingAndReopening) {
  inNotepad([](TF_Bqjl& f, QTextEdit& note) {
    note.setPlainText(u"重要：周五结账"_s);
    // QTextEdit::setPlainText leaves the document marked as unmodified, so the flag is set by
    // hand; without it the note would count as unchanged and not be stored.
    note.document()->setModified(true);
    note.selectAll();
    f.control<QToolButton>(u"btnJc"_s)->click();
  });
  inNotepad([](TF_Bqjl&, QTextEdit& note) {
    QTextCursor c(note.document());
    c.setPosition(2);
    // charFormat describes the character before the cursor, here the second one of the bold text.
    EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(note.toPlainText(), u"重要：周五结账"_s);
  });
}

TEST_F(NotepadTest, SearchSelectsTheFirstCharacterFoundIgnoringCase) {
  execSql(u"insert into jxc_bqjl (bq_txt, bq_flag) values ('Call supplier, then CALL bank', '')"_s);
  inNotepad([&](TF_Bqjl& f, QTextEdit& note) {
    setText(f, "tword", u"call"_s);
    f.btnSearchClick();
    EXPECT_EQ(note.textCursor().selectionStart(), 0);
    // Only one character is selected, not the whole word, and "call" finds "Call" at position 0.
    EXPECT_EQ(note.textCursor().selectedText(), u"C"_s);
    setText(f, "tword", u"nothing like it"_s);
    f.btnSearchClick();  // no message
    // A search without a result leaves the earlier selection where it was.
    EXPECT_EQ(note.textCursor().selectedText(), u"C"_s);
  });
  EXPECT_TRUE(prompts.shown().isEmpty());
  EXPECT_EQ(stored(), u"Call supplier, then CALL bank"_s);  // unchanged: not written again
}

}  // namespace
