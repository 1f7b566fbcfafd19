#pragma once
// A list that floats over the waybill dialog to fill in the receiver (the previous receivers,
// the customers): a read-only grid over a query with "确定(F5)" and "退出(Esc)", and for the
// customers a search field above it. The panel hides when a row is taken (the buttons, a
// double click, F5) and tells the dialog, which copies the current row.
#include <QFrame>
#include <QList>
#include <QPair>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

class WaybillPickPanel : public QFrame {
  Q_OBJECT
 public:
  WaybillPickPanel(const QString& name, const QString& gridName, qdb::QueryModel* model,
                   const QList<QPair<QString, QString>>& captions, QWidget* form);

  // A search field with its caption above the grid; its typed text reaches `searched`.
  QLineEdit* addSearchField(const QString& caption, const QString& name);
  // Shows the panel over the area of the form, raised, the focus in its grid.
  void showOver(const QRect& area);
  void take();
  // F5 takes, Esc hides, F2 focuses the search field; false while hidden or for other keys.
  bool handleKey(QKeyEvent* event);
  bool hasRows() const;

  qui::DataGrid* grid;
  QLineEdit* search = nullptr;
  QPushButton* btnOK;
  QPushButton* btnExit;

 signals:
  void taken();
  void searched(const QString& text);

 private:
  QVBoxLayout* layout_;
};
