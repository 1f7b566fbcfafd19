#pragma once
// The line dialog of a stock-movement form ("商品信息(商品入库)", "商品信息(商品出库)"): the
// quantity moved and the delivery date of one open source line (passDjh holds its id2), for a
// line of the document being entered (openMode = the tag, the kind's entry lines), a staged row
// of its picker (tag + "_add", tag + "_modi", Q_Tempspxf) or a line of a pending document
// (tag + "_modish", Q_Shsp). Every write is one transaction; a quantity beyond the source line
// is refused and the dialog stays open.
#include "documents/movementqueries.h"
#include "platform/ui/baseform.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace docs {

class MovementLineDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  MovementLineDialog(const MovementFormKind& kind, const QString& caption, const QString& modeTag,
                     QWidget* parent = nullptr);

  // "确定(F5)": false when refused or not written.
  bool confirmLine();

  QLabel* gsn;
  QLabel* gname;
  QLabel* ggname;
  QLabel* dwname;
  QLabel* colorname;
  QLabel* gbz;
  QLabel* gsccs;
  QLabel* gkc;
  QDoubleSpinBox* tsl;
  QLabel* tjhsl;
  QLabel* trksl;
  QLabel* tgldjh;
  QDateEdit* tjhrq;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  // What the stock shown says of the quantity: go on, or stop; `closes` when the dialog closes
  // without writing. The warehousing-in takes goods in and checks none.
  struct StockVerdict {
    bool goOn = true;
    bool closes = false;
  };
  virtual StockVerdict stockVerdict(double, double) { return {}; }
  // The refusal of a quantity that is not above 0.
  virtual QString notPositiveText() const { return QStringLiteral("数量不能为0！"); }

 private:
  const MovementFormKind& kind_;
  QString modeTag_;
  double sourced_ = 0;
  double moved_ = 0;
  double stock_ = 0;
  QString goodsSn_;
};

}  // namespace docs
