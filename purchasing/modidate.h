#pragma once
// "修改开单日期" of a pending purchase receipt ("cgjh") or purchase return ("cgth"): date
// (renumbering), warehouse, supplier, handler, invoice and, for receipts, freight, packing
// and who pays them. The pending tabs open it through editPendingPurchaseHeader.
#include "platform/ui/forminstance.h"
#include "purchasing/modidateedit.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;

class TF_ModiDateJh : public purchasing::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_ModiDateJh(QWidget* parent = nullptr);

  QDoubleSpinBox* tyf;
  QDoubleSpinBox* tbzf;
  QCheckBox* chkYf;
  QLineEdit* tfpno;
  QDoubleSpinBox* tfpje;

 protected:
  void showValues(const purchasing::HeaderValues& values) override;
  void takeValues(purchasing::HeaderValues& values) const override;
  bool mayWrite(const purchasing::HeaderValues& values, bool& closeAfter) override;
};

QUI_FORM_INSTANCE(TF_ModiDateJh, F_ModiDateJh)

// Shows the header edit of the pending receipt or return of that number (flag "cgjh" or
// "cgth", as passFlag names them). Returns the number it was saved under, empty when nothing
// was saved; the caller reopens its pending list on that number and shows its lines.
QString editPendingPurchaseHeader(const QString& flag, const QString& docNo);
