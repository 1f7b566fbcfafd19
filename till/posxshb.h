#pragma once
// The shift hand-over TF_Posxs_Hb "交班小票": the logged-in cashier's takings since his shift
// began, by payment kind, with the cash put in and taken out and the member top-ups, the amount
// to hand in proposed; F5 records the hand-over (till/shifthandover.h), prints its slip when
// ticked and tells the till window through openParam "1" to begin a new shift. The second page
// lists earlier hand-overs, whose slips can be printed again.
#include <QHash>

#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "till/shifthandover.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace qui {
class DataGrid;
}

class TF_Posxs_Hb : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Hb(QWidget* parent = nullptr);

  QTabWidget* pageControl;
  // "当前交班信息"
  QLabel* aname;
  QDateEdit* tsdate;
  QTimeEdit* tstime;
  QDateEdit* tedate;
  QTimeEdit* tetime;
  QDoubleSpinBox* tsjje;  // the amount handed in
  QLineEdit* tnote;
  QCheckBox* chkPrint;
  QPushButton* btnOk;
  QPushButton* btnRecount;
  QPushButton* btnCancel;
  // "历次交班记录"
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QComboBox* comAdmin;
  QPushButton* btnSearch;
  QPushButton* btnView;
  QPushButton* btnExport;
  QPushButton* btnExit;
  qui::DataGrid* cxGrid1;
  qreport::Report frxReport1;

  // The amount label shown for a jxc_poshb column ("jb_xjje" …, "jb_yjje").
  QLabel* amount(const QString& column) const { return amounts_.value(column); }

  void FormActivate();
  void computeTotals();
  void btnOkClick();
  void btnSearchClick();
  void btnViewClick();
  void btnExportClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  QWidget* buildCurrentPage();
  QWidget* buildListPage();
  QString startText() const;
  QString endText() const;

  QHash<QString, QLabel*> amounts_;
  till::ShiftTotals totals_;
};

QUI_FORM_INSTANCE(TF_Posxs_Hb, F_Posxs_Hb)
