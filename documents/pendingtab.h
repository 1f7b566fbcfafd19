#pragma once
// The pending tab of a document form: the search, the list of pending documents with the
// lines of the selected one, and its commands. The frame lays it out and wires export and
// list print; the member fills the list, the lines and the commands through the hooks.
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

namespace docs {

class PendingTab : public QWidget {
  Q_OBJECT
 public:
  explicit PendingTab(const QString& listTitle, QWidget* parent = nullptr);

  // The member's search (F2, "查询(F2)") and the load of the selected document's lines.
  std::function<void()> search;
  std::function<void()> showSelectedLines;

  QLineEdit* tchkKey;
  QPushButton* btnSearch;
  qui::DataGrid* cxGrid21;  // pending documents
  QLabel* LabelDjh;
  qui::DataGrid* cxGrid22;  // lines of the selected one
  QPushButton* btnAdd;
  QPushButton* btnTab2Modi;
  QPushButton* btnDele;
  QPushButton* btn_Chakan2;
  QPushButton* btn_Dele2;
  QPushButton* btn_Check;
  QPushButton* btn_Date;
  QPushButton* btn_Export2;
  QPushButton* btn_Prin;
  QPushButton* btn_Exit2;

  void runSearch();

 private:
  QString listTitle_;
};

}  // namespace docs
