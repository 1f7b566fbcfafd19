#pragma once
// The sales shape of the line dialog family: one line of a sales-side document (a sale, a
// customer return) with its quantity, price before tax, discount, tax rate, tax price, total,
// retail price, cost and note. It shows the goods and the stock of the document's warehouse,
// proposes the price for the document's customer (by the customer's price level, or
// proposeSalePrice for a goods just chosen; a return the price the customer paid at his latest
// sale of the goods, where he bought it), offers the customer's history and quotations and
// the level-price chooser TF_Price as sources of a price, and guards a sale against a
// discount below csZdzk, a stock shortage and a price below the purchase price or the cost.
//
// Where the line goes is the family's (documents/linetarget.h), on the same modes as the
// purchase shape; the document (warehouse, customer, date) is docs::currentPickTarget().
#include <QString>

#include "documents/linearithmetic.h"
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"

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

struct SaleLineDialogKind {
  QString caption;       // "商品信息(商品销售)"
  LineTarget target;     // the line table, entry mode and entry lines
  QString columnPrefix;  // "ls" ("th" for customer returns)
  QString headerTable;   // "jxc_lsxsd": a pending document's warehouse, customer and date
  QString dateColumn;    // "ls_xsrq"
  // The return's variant: no total, discounted price, cost or picture; the amounts follow
  // the rounded tax price, the cost is the one at the document's date.
  bool isReturn = false;
  // A sale's line is checked against the stock of the warehouse; an order's is not.
  bool stockCheck = true;
};

// The values a confirmed sale line stores, computed from the entry as held.
struct SaleLineValues {
  LineValues line;
  double retail = 0;
  double cost = 0;       // unit cost
  double totalCost = 0;  // quantity × cost
  double issued = 0;     // ls_cksl: the quantity unless goods leave through a goods issue (csSpck)
};

// A sale line: a total typed over a price of 0 gives the price (no tax, no discount); the
// total stays as entered; with csZjews the amount, tax and total cost round to csJews.
SaleLineValues confirmSaleLine(LineEntry e, double retail, double cost);
// A customer-return line: the total from the rounded tax price; with csZjews the total,
// amount, tax and total cost round to csJews.
SaleLineValues confirmSaleReturnLine(const LineEntry& e, double retail, double cost);

// The document a sales-side line dialog works for: the warehouse and customer of the picker's
// target (docs::currentPickTarget()), else of the pending document's header, and its date
// ("yyyy-MM-dd"; today when it has none).
struct SaleLineDocument {
  QString warehouseSn;
  QString customerSn;
  QString date;
};
SaleLineDocument saleLineDocument(const QString& headerTable, const QString& dateColumn);
// Opens the goods row of a line (its labels' columns, the sale, retail and preset purchase
// prices g_sj, g_lsj, g_jj and the price of the customer's level).
void openSaleLineGoods(qdb::Query& goods, const QString& goodsSn, const QString& level);
// The goods' sale price g_sj, or the price of the customer's level where it has one above 0.
double levelSalePrice(qdb::Query& goods, const QString& level);
// The ten latest sale lines of the goods (the customer's only unless csActivate is off) in
// Q_XsLs, the history page of the sales shapes.
void openSaleHistory(const QString& goodsSn, const QString& customerSn);

class SaleLineDialog : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  SaleLineDialog(const SaleLineDialogKind& kind, QWidget* parent = nullptr);

  const LineEntry& entry() const { return entry_; }
  // "确定(F5)": checks, asks, rounds and writes by the mode; false when refused or stopped.
  bool confirmLine();
  // TF_Price hands back the price chosen ("tgsj").
  void receiveChoice(const QString& field, const QString& value) override;

  GoodsLabels goods;
  QDoubleSpinBox* tgsj;
  QPushButton* btnSpsj;
  QDoubleSpinBox* tsl;
  QDoubleSpinBox* tdzl;
  QLabel* lzhj;
  QDoubleSpinBox* ttax;
  QDoubleSpinBox* ttaxdj;
  QDoubleSpinBox* tzje;
  QDoubleSpinBox* tlsj;
  QDoubleSpinBox* tcbj;
  QLineEdit* tnote;
  QPushButton* btnPic;
  QTabWidget* cxPage;
  qui::DataGrid* historyGrid;
  qui::DataGrid* quoteGrid;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void formClose() override;

 private:
  void buildEntryPanel();
  void buildPages();
  void applyEditFormats();
  void loadGoods();
  void loadModeFields();
  void openHistory();
  void applyVisibility();
  void showEntry(QDoubleSpinBox* typedInto = nullptr);
  void edited(QDoubleSpinBox* box);
  void takeHistory(int row);
  void takeQuotation(int row);
  void choosePrice();
  void showPicture();
  bool passesSaleChecks();
  void writeLine(const SaleLineValues& v);
  void showField(QWidget* field, bool shown);

  SaleLineDialogKind kind_;
  QFormLayout* fields_ = nullptr;
  QWidget* priceRow_ = nullptr;
  QWidget* discountRow_ = nullptr;  // the return's rate with its hint
  LineEntry entry_;
  double retail_ = 0;
  double cost_ = 0;
  double presetPurchasePrice_ = 0;
  QString warehouseSn_;
  QString customerSn_;
  QString date_;
  bool showing_ = false;
  bool selectQuantity_ = false;
};

}  // namespace docs
