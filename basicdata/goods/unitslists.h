#pragma once
// The three word lists of the goods forms: units (jxc_dw), colours (jxc_color) and
// specifications (jxc_ggxh). One list dialog and one add dialog serve all three; a WordList
// tells them apart. Both hand the chosen word back to the goods form that opened them
// (qui::handBack on the form's combo box: "ComDw", "comColor", "comGgxh").
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"
#include "platform/ui/recorddialog.h"

class QLineEdit;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

struct WordList {
  QString table, keyColumn, nameColumn;
  QString listCaption, nameCaption;  // the list dialog and its name column
  QString addCaption, fieldCaption;  // the add dialog and its field
  int maxLength;
  bool refusesReserved;  // the field refuses reserved punctuation while typing
  QString emptyMessage, deleteQuestion;
  QString comboField;  // the goods form's combo box
  QString firstItem;   // the combo's first item ("增加新单位..." for units)
  qdb::Query* (*query)();
  qdb::QueryModel* (*model)();
};
const WordList& unitsList();
const WordList& coloursList();
const WordList& specsList();

// Opens the list's query: all rows, newest first.
void openWordQuery(const WordList& list);

class TF_WordAdd : public qui::RecordDialog {
  Q_OBJECT
 public:
  TF_WordAdd(const WordList& list, QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  const WordList& list_;
  QLineEdit* name_;
};

class TF_WordList : public qui::MasterListForm {
  Q_OBJECT
 public:
  TF_WordList(const WordList& list, TF_WordAdd* (*addDialog)(), QWidget* parent = nullptr);
  void okClick();

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override { okClick(); }
  void onDelete() override;

 private:
  const WordList& list_;
  TF_WordAdd* (*addDialog_)();
};

class TF_Dwgl_Add : public TF_WordAdd {
  Q_OBJECT
 public:
  explicit TF_Dwgl_Add(QWidget* parent = nullptr) : TF_WordAdd(unitsList(), parent) {}
};
class TF_Color_Add : public TF_WordAdd {
  Q_OBJECT
 public:
  explicit TF_Color_Add(QWidget* parent = nullptr) : TF_WordAdd(coloursList(), parent) {}
};
class TF_Ggxh_Add : public TF_WordAdd {
  Q_OBJECT
 public:
  explicit TF_Ggxh_Add(QWidget* parent = nullptr) : TF_WordAdd(specsList(), parent) {}
};
QUI_FORM_INSTANCE(TF_Dwgl_Add, F_Dwgl_Add)
QUI_FORM_INSTANCE(TF_Color_Add, F_Color_Add)
QUI_FORM_INSTANCE(TF_Ggxh_Add, F_Ggxh_Add)

class TF_Dwgl : public TF_WordList {
  Q_OBJECT
 public:
  explicit TF_Dwgl(QWidget* parent = nullptr);
};
class TF_Color : public TF_WordList {
  Q_OBJECT
 public:
  explicit TF_Color(QWidget* parent = nullptr);
};
class TF_Ggxh : public TF_WordList {
  Q_OBJECT
 public:
  explicit TF_Ggxh(QWidget* parent = nullptr);
};
QUI_FORM_INSTANCE(TF_Dwgl, F_Dwgl)
QUI_FORM_INSTANCE(TF_Color, F_Color)
QUI_FORM_INSTANCE(TF_Ggxh, F_Ggxh)
