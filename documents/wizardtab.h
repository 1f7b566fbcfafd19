#pragma once
// One wizard entry tab of a document form (a split, a bundle): the header with its warehouse,
// date, number and the one header goods with its quantity; step 1 takes the lines through the
// kind's picker and line dialog with the handler and note, step 2 shows the goods that leave
// the stock and those that come in, and saves. The tab is one kind with its own service; its
// rules (DocumentRules) add the kind's checks and postings.
#include <QWidget>

#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qui {
class Caller;
class DataGrid;
}  // namespace qui

namespace docs {

class WizardTab : public QWidget {
  Q_OBJECT
 public:
  WizardTab(DocumentRules& rules, DocumentService& service, qui::Caller& dialogs, QWidget* parent = nullptr);
  ~WizardTab() override;

  const DocumentKind& kind() const { return rules_.kind(); }
  EntryState& entry() { return entry_; }
  const QString& goodsSn() const { return goodsSn_; }

  // On each showing of the form: the warehouses and the staff.
  void prepare();
  // A new document on step 1: today's date, its number, the header goods cleared.
  void start();
  // Coming back from a dialog: the number and lines as they are now.
  void showLinesAgain();
  bool hasLines() const;
  bool atResult() const;

  // Enter in the goods box: the goods of that number or barcode becomes the header goods.
  void takeGoods();
  void addLines();    // "新增商品(F2)"
  void modifyLine();  // "修改"
  void deleteLine();  // "删除"
  void next();        // "下一步(&N)": the checks of step 1, then step 2
  void previous();    // "上一步(&P)"
  // "确定(F5)": the frame's refusals, the kind's verdicts, the confirmation, then the save and
  // a new document.
  void save();
  // F2 on step 1 adds lines, F5 on step 2 saves, Alt+N and Alt+P move between the steps; true
  // when the key was taken.
  bool handleKey(QKeyEvent* event);

  QComboBox* comCk;
  QDateEdit* dateCg;
  QLabel* numberLabel;
  QLineEdit* tGoods;
  QLabel* goodsName;
  QDoubleSpinBox* tQuantity;
  QComboBox* comUser;
  QLineEdit* tnote;
  QStackedWidget* steps;
  qui::DataGrid* linesGrid;
  qui::DataGrid* resultGrid;
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnNext;
  QPushButton* btnPrev;
  QPushButton* btnOk;

 private:
  QString named(const QString& base) const;
  void openLines();
  void setButtons();
  void openResult();
  // The header's warehouse, date and goods are fixed while step 2 is shown.
  void setHeaderEnabled(bool enabled);
  void onDateChanged();
  void targetEntry();

  DocumentRules& rules_;
  DocumentService& service_;
  qui::Caller& dialogs_;
  EntryState entry_;
  DateGuard dateGuard_;
  bool settingDate_ = false;
  QString goodsSn_;
  qdb::Query lines_;
  qdb::QueryModel linesModel_;
  qdb::Query result_;
  qdb::QueryModel resultModel_;
};

}  // namespace docs
