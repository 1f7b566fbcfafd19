#pragma once
// The cashier detail TF_Posxs_Syymx: what the logged-in cashier took through the till in a date
// range, summed per goods (returns lowering it), with its printed list (syymx.fr3).
#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QPushButton;

namespace qui {
class DataGrid;
}

class TF_Posxs_Syymx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Syymx(QWidget* parent = nullptr);

  QDateEdit* sdate;
  QDateEdit* eDate;
  QPushButton* btnSearch;
  QPushButton* btnPrint;
  QPushButton* btnPrint2;  // "打印汇总(F4)": shown, without an action
  QPushButton* btnExit;
  qui::DataGrid* cxGrid1;
  qreport::Report frxReport1;

  void FormActivate();
  void btnSearchClick();
  void btnPrintClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  QString title() const;
};

QUI_FORM_INSTANCE(TF_Posxs_Syymx, F_Posxs_Syymx)

namespace till {
// The cashier :a's goods of the till documents dated :d1 to :d2 (" 23:59:59" appended), suspended
// sales left out: g_sn, gname, sl (the sum of the quantities), zje (of the amounts), by goods
// number descending.
QString cashierDetailSql();
}  // namespace till
