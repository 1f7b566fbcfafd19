#pragma once
// The frame shared by the region list and the supplier-type list: rows of a name with a
// "默认选择" flag, edited in a panel under the grid ("添加" and "修改" open it and stay
// disabled until it closes; its "确定" saves, its "退出" closes it unsaved). Saving maps the
// name through safeName, gives a new row the next serial and keeps the flag on one row (and,
// where the table says so, carries a new name to the customers and suppliers holding the old);
// deleting is refused while a customer or supplier holds the name.
#include "basicdata/formparts.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

// What differs between the lists: the table with its columns <prefix>_sn, _name, _default
// (and _jm, the short code, when it has one), and the messages.
struct NamedRowTable {
  QString table;
  QString prefix;
  bool shortCode;
  QString nameRequired;
  QStringList usedBy;  // tables whose <prefix>_name column holds the row's name
  QString inUse;
  QString deleteQuestion;
  qdb::Query& (*query)();
  qdb::QueryModel& (*model)();
  // A renamed row's new name reaches the rows of usedBy that held the old one, unless another
  // row of the table keeps the old name.
  bool renameReachesUsers = false;
};

// Opens the table's query on every row in id order; a filter keeps the rows whose number,
// name or short code contains it.
void openNamedRows(const NamedRowTable& table, const QString& filter = {});

class NamedRowListForm : public BasicDataList {
  Q_OBJECT
 public:
  NamedRowListForm(const NamedRowTable& table, const QString& nameCaption, int nameLength, QWidget* parent = nullptr);

  bool panelOpen() const;
  void panelOkClick();
  void panelExitClick();

 protected:
  enum class EditMode { None, Add, Modi };
  // Reopens the query on every row (narrowed by the filter) and closes the panel.
  void reopen(const QString& filter = {});
  QString currentName() const;

  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;

 private:
  void openPanel(EditMode mode);
  void closePanel();
  bool savePanel();
  // Carries the saved row's new name (values "name", "id") to the users of the old name.
  void carryRename(const QString& oldName, const QVariantMap& values);

  const NamedRowTable& table_;
  QLineEdit* tname_;
  QCheckBox* chkDefault_;
  QWidget* panel_;
  EditMode mode_ = EditMode::None;
};
