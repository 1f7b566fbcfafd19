#pragma once
// The fixed-asset register 固定资产台帐 (TF_Gdzc), a member of the query frame: the movements of
// jxc_gdzc in a period, increases, decreases or all, found by a keyword, with their sum (the
// value of the listed movements). "增加" and "修改" open TF_Gdzc_Zj (openMode "add" / "modi"
// on the current row); the writes are core/fixedassets.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QMenu;

class TF_Gdzc : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Gdzc(QWidget* parent = nullptr);

  void runSearch();
  // Reopens the list on the movement of that id (the current one when 0).
  void reopenAt(qint64 id = 0);

  QPushButton* btn_Add;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  qui::PeriodPicker period;
  QComboBox* comLx;
  QLineEdit* tKey;
  qui::DataGrid* cxGrid;
  QMenu* gridPopup;
  QAction* mnuAdded;
  QAction* mnuReduced;
  QAction* mnuAll;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void edit(const QString& mode);
  void deleteMovement();
  void showKind(int index);
};

QUI_FORM_INSTANCE(TF_Gdzc, F_Gdzc)
