#pragma once
// The line dialog of the purchase documents: one line's quantity, price, tax rate, tax
// price, discount, total and note, the goods' master data and stock, and the history pages
// (latest purchase lines, supplier quotations) from which a price is taken. The arithmetic
// is documents/linearithmetic.h; this form holds the unrounded entry and shows it rounded.
//
// The mode (openMode) says where the line goes: "<entry>_new" a new line of the document
// being entered, "<entry>" its current line (the kind's entry line query), "<entry>_add" a
// new staged row of the picker, "<entry>_modi" the current staged row (Q_Tempspxf),
// "<entry>_modish" the current line of a pending document (Q_Shsp). The goods is passDjh;
// the document, warehouse and supplier are docs::currentPickTarget(). Every write is one
// transaction; any other mode writes nothing.
#include <QString>

#include "documents/linearithmetic.h"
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
  QString caption;                        // "商品信息(采购进货)"
  QString lineTable;                      // "jxc_jhsp"
  QString numberColumn;                   // "j_sn"
  QString columnPrefix;                   // "jh" ("th" for returns)
  QString entryMode;                      // "cgjh" ("cgth")
  qdb::Query* (*entryLines)() = nullptr;  // the line query of the document being entered
  bool isReturn = false;                  // the return's variant: no total editor, stock over all warehouses
  bool hasNewMode = true;
  bool hasReceived = true;  // the lines carry jh_rksl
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
  QString mode(const char* suffix) const { return kind_.entryMode + QString::fromLatin1(suffix); }
  void loadModeFields();
  void openHistory(const QString& goods, const QString& supplier);
  void showEntry(QDoubleSpinBox* typedInto = nullptr);
  void edited(QDoubleSpinBox* box);
  void writeLine(const LineValues& v);
  // Shows or hides a price field together with its caption.
  void showField(QWidget* field, bool shown);

  QFormLayout* fields_ = nullptr;
  LineDialogKind kind_;
  LineEntry entry_;
  QString warehouseSn_;
  bool showing_ = false;
};

}  // namespace docs
