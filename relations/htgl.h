#pragma once
// 合同管理 (TF_Htgl), a member of the query frame: the supplier or customer contracts of a
// period, found by a key in their name, short code or party, newest first. "增加" and "修改"
// open the set-up dialog TF_Htgl_Sele, "查看" and a double click the viewer TF_Htgl_Chakan,
// "FTP参数" the file-server settings TF_Htgl_Ftp; "删除" unties the contract's document and
// deletes it with its local attachment (relations/contractrules).
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;

class TF_Htgl : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Htgl(QWidget* parent = nullptr);

  void runSearch();

  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDele;
  QPushButton* btnView;
  QPushButton* btnFtp;
  qui::PeriodPicker period;
  QLineEdit* tKey;
  QComboBox* comHtlx;
  qui::DataGrid* cxGrid;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void edit(const QString& mode);
  void view();
  void deleteContract();
  QString currentSn() const;
};

QUI_FORM_INSTANCE(TF_Htgl, F_Htgl)
