#pragma once
// One wizard entry tab of a document form (a split, a bundle): the header with its warehouse,
// date, number and the one header goods with its quantity, stock, unit cost and value, chosen
// by its number or barcode or in the goods panel; step 1 takes the lines through the kind's
// picker and line dialog with the handler and note, step 2 shows the goods that leave the
// stock and those that come in with the stock before and after, and saves. The tab is one kind
// with its own service; its rules (DocumentRules) add the kind's checks and postings.
#include <QWidget>

#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"

class QAction;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace qui {
class Caller;
class DataGrid;
class ScanNotice;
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
  // The header goods' unit cost as the save stores it (the proposal unrounded, or as typed).
  double headerCost() const { return headerCost_; }

  // On each showing of the form: the warehouses, the staff and what the cost right shows.
  void prepare();
  // A new document on step 1: today's date, its number, the header goods cleared.
  void start();
  // Coming back from a dialog: the number and lines as they are now.
  void showLinesAgain();
  bool hasLines() const;
  bool atResult() const;
  bool goodsPanelShown() const;

  // Enter in the goods box: the goods of that number or barcode becomes the header goods.
  void takeGoods();
  // The goods button: the goods panel with the goods the header may take.
  void showGoodsPanel();
  // "确定(F5)", Enter or a double-click in the goods panel: its current row is taken.
  void takeGoodsRow();
  void hideGoodsPanel();
  void addLines();    // "新增商品(F2)"
  void modifyLine();  // "修改"
  void deleteLine();  // "删除"
  void next();        // "下一步(&N)": the checks of step 1, then step 2
  void previous();    // "上一步(&P)"
  // "确定(F5)": the frame's refusals, the kind's verdicts, the confirmation, then the save and
  // a new document.
  void save();
  // "预览单据(&Z)" and "打印单据(&Y)" of the document on screen.
  void previewEntry();
  void printEntry();
  // The goods panel takes F5 and Esc while shown; otherwise F2 on step 1 adds lines, F5 on
  // step 2 saves, Alt+N and Alt+P move between the steps; true when the key was taken.
  bool handleKey(QKeyEvent* event);

  QComboBox* comCk;
  QDateEdit* dateCg;
  QLabel* numberLabel;
  QLineEdit* tGoods;
  qui::ScanNotice* lScanNotice;  // the refusal of a code taken in tGoods
  QToolButton* btnGoods;
  QDoubleSpinBox* tQuantity;
  QLabel* goodsName;
  QLabel* goodsSpec;
  QLabel* goodsUnit;
  QLabel* goodsColour;
  QLabel* stockLabel;
  QDoubleSpinBox* costBox;  // read-only for a header goods that leaves
  QLabel* totalLabel;
  QComboBox* comUser;
  QLineEdit* tnote;
  QStackedWidget* steps;
  qui::DataGrid* linesGrid;
  qui::DataGrid* resultGrid;
  QLabel* resultNote;
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnPrin;
  QAction* btnPrinPrint;
  QAction* btnPrinPreview;
  QPushButton* btnNext;
  QPushButton* btnPrev;
  QPushButton* btnOk;
  QFrame* goodsPanel;
  QLineEdit* goodsKey;
  qui::DataGrid* goodsGrid;
  QPushButton* goodsTake;
  QPushButton* goodsClose;

 private:
  qdb::Query& lines() const;
  void openLines();
  void setButtons();
  void openResult();
  // The header's warehouse, date and goods are fixed while step 2 is shown.
  void setHeaderEnabled(bool enabled);
  void onDateChanged();
  void onWarehouseChanged();
  void onQuantityChanged();
  void targetEntry();
  // The goods the header may take in the warehouse (the goods panel's list), narrowed to one
  // number or barcode when given, else to the panel's key.
  void openGoods(const QString& code = {});
  // Makes the goods the header goods with its stock and cost in the warehouse; false when the
  // header may not take it there.
  bool chooseGoods(const QString& goodsSn);
  void clearGoods();
  // The stock, unit cost and value labels; a header goods that comes in takes its cost from
  // the lines.
  void showFigures();
  void proposeCostFromLines();
  void showCost(double cost);
  void printOrPreview(bool preview);

  QLabel* costCaption_ = nullptr;
  QLabel* totalCaption_ = nullptr;
  DocumentRules& rules_;
  DocumentService& service_;
  qui::Caller& dialogs_;
  EntryState entry_;
  DateGuard dateGuard_;
  bool initialising_ = false;
  bool settingDate_ = false;
  bool settingCost_ = false;
  QString goodsSn_;
  double goodsStock_ = 0;  // the header goods' stock in the warehouse when chosen
  double headerCost_ = 0;
  QString goodsOrder_;  // the goods panel's sort column, from a fixed list
  qdb::Query lines_;
  qdb::QueryModel linesModel_;
  qdb::Query result_;
  qdb::QueryModel resultModel_;
  qdb::Query goods_;
  qdb::QueryModel goodsModel_;
};

// The texts of a wizard kind, made of its word ("拆分", "捆绑").
namespace wizardtext {
QString resultCaption(const WizardSteps& w);         // "拆分结果"
QString noQuantity(const WizardSteps& w);            // "拆分数量必须大于0！"
QString overStock(const WizardSteps& w);             // "拆分数量不允许大于库存数量！"
QString resultNote(const WizardSteps& w);            // the explanation over step 2
QString lineWarehouseCaption(const WizardSteps& w);  // "入库仓库" for lines that come in
QString documentNoun(const WizardSteps& w);          // "商品拆分单"
}  // namespace wizardtext

}  // namespace docs
