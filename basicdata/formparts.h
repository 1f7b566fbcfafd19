#pragma once
// What the basic-data forms share besides their rules: flag texts, the read-only grid of the
// pickers, the list frame with extra toolbar buttons and a list report, and the record
// dialog of captioned line fields.
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "platform/ui/masterlist.h"
#include "platform/ui/recorddialog.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace qui {
class DataGrid;
}

// A flag column ("默认客户", "禁用", "默认选择" ...) shows "√" when set and nothing otherwise.
QString checkMarkText(const QVariant& value);

// A read-only grid of whole rows over the model, its columns captioned by (column, caption),
// whose selected row is its query's current row.
qui::DataGrid* makeChoiceGrid(QWidget* parent, qdb::QueryModel& model,
                              const QList<QPair<QString, QString>>& captions = {});
// A line edit after its caption that refuses reserved punctuation (a picker's search field).
QLineEdit* addSearchRow(QWidget* parent, QBoxLayout* layout, const QString& caption);
// Runs open (which reopens the query) and makes the row of the same id current again.
void reopenAtSameRow(qdb::Query& query, const std::function<void()>& open);

// A row of widgets side by side: the first one stretching, or packed to the left.
QWidget* sideBySide(std::initializer_list<QWidget*> widgets, bool firstStretches = true);

class BasicDataList : public qui::MasterListForm {
  Q_OBJECT
 public:
  using qui::MasterListForm::MasterListForm;

 protected:
  // A toolbar button before "退出".
  QPushButton* addToolButton(const char* name, const QString& caption);
  // Previews the list's report (a template of report/) over the query, as dataset.
  void printReport(const QString& file, const QString& dataset, const qdb::Query& query);
};

class FieldDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  using qui::RecordDialog::RecordDialog;

 protected:
  // A line field of at most maxLength characters under its caption.
  QLineEdit* addLine(const QString& caption, const QString& objectName, int maxLength);
};
