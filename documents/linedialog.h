#pragma once
// The purchase shape of the line dialog family: one line's quantity, price, tax rate, tax
// price, discount, total and note, the goods' master data and stock, and the history pages
// (latest purchase lines, supplier quotations) from which a price is taken. The arithmetic
// is documents/linearithmetic.h; this form holds the unrounded entry and shows it rounded.
// Where the line goes is the family's (documents/linetarget.h): another shape (the sale's
// price by level, lowest discount and below-cost question) stands beside this one on the same
// target and modes.
#include <QString>

#include "documents/documentkind.h"
#include "documents/linearithmetic.h"
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "documents/staging.h"
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace qdb {
class Query;
}
namespace qui {
class DataGrid;
}

namespace docs {

struct LineDialogKind {
  QString caption;        // "商品信息(采购进货)"
  LineTarget target;      // the line table, entry mode and entry lines
  QString columnPrefix;   // "jh" ("th" for returns)
  bool isReturn = false;  // the return's variant: no total editor, stock over all warehouses
  // The received quantity jh_rksl a written line carries (warehousing-in off: all of it).
  ReceivedRule received = ReceivedRule::UnlessWarehousing;
  // The kind whose lines the history page lists, the latest first (the receipts; a return's
  // pending ones too); null: the page stays empty.
  const DocumentKind* history = nullptr;
};

class LineDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  LineDialog(const LineDialogKind& kind, QWidget* parent = nullptr);

  const LineEntry& entry() const { return entry_; }
  // "确定(F5)": checks, rounds and writes by the mode; false when refused.
  bool confirmLine();
  // Takes the price of the quotation row (double-click on the quotation page).
  void takeQuotation(int row);
  // Takes the price (and, in the return's variant, the quantity) of the history row.
  void takeHistory(int row);

  QLabel* gsn;
  QLabel* gname;
  QLabel* ggname;
  QLabel* dwname;
  QLabel* colorname;
  QLabel* gsccs;
  QLabel* gkc;
  QLabel* gbz;
  QLabel* gscjj;
  QDoubleSpinBox* tgpjjj;
  QDoubleSpinBox* tsl;
  QDoubleSpinBox* ttax;
  QDoubleSpinBox* ttaxdj;
  QDoubleSpinBox* tdzl;
  QDoubleSpinBox* tzje;
  QLineEdit* tnote;
  QTabWidget* cxPage;
  qui::DataGrid* historyGrid;
  qui::DataGrid* quoteGrid;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void loadModeFields();
  void openHistory(const QString& goods, const QString& supplier);
  void showEntry(QDoubleSpinBox* typedInto = nullptr);
  void edited(QDoubleSpinBox* box);
  void writeLine(const LineValues& v);
  // Shows or hides a price field together with its caption.
  void showField(QWidget* field, bool shown);

  QFormLayout* fields_ = nullptr;
  GoodsLabels goods_;
  LineDialogKind kind_;
  LineEntry entry_;
  QString warehouseSn_;
  bool showing_ = false;
};

}  // namespace docs
