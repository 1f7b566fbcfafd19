#pragma once
// Warehouses (仓库管理): the list TF_Ckgl, its search dialog and the add and modify dialogs
// with the check tree of the operators allowed to use each warehouse.
#include "basicdata/formparts.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QLineEdit;

namespace qui {
class CheckTree;
}

// Opens Q_Ckxx on every warehouse in id order; a text keeps those whose name, short code,
// keeper, telephone or address contains it.
void openWarehouseQuery(const QString& text = {});

class TF_Ckgl : public BasicDataList {
  Q_OBJECT
 public:
  explicit TF_Ckgl(QWidget* parent = nullptr);
  void findClick();
  void allClick();
  void printClick();

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
  void onSearch(const QString& text) override;

 private:
};

// 查询(F5): the warehouses matching every non-empty criterion, newest first. The fields keep
// their texts between showings.
class TF_Ckgl_Search : public FieldDialog {
  Q_OBJECT
 public:
  explicit TF_Ckgl_Search(QWidget* parent = nullptr);

 protected:
  bool saveValue() override;

 private:
  QLineEdit* tname_;
  QLineEdit* tfzr_;
  QLineEdit* ttele_;
  QLineEdit* taddress_;
};

class WarehouseDialog : public FieldDialog {
  Q_OBJECT
 public:
  WarehouseDialog(bool modify, const QString& caption, QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  const bool modify_;
  QString sn_;
  QLineEdit* tname_;
  QLineEdit* tfzr_;
  QLineEdit* ttele_;
  QLineEdit* taddress_;
  QLineEdit* tnote_;
  QCheckBox* chkDefault_;
  QCheckBox* chkPos_;
  qui::CheckTree* chkTree_;
};

class TF_Ckgl_Add : public WarehouseDialog {
  Q_OBJECT
 public:
  explicit TF_Ckgl_Add(QWidget* parent = nullptr);
};

class TF_Ckgl_Modi : public WarehouseDialog {
  Q_OBJECT
 public:
  explicit TF_Ckgl_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Ckgl, F_Ckgl)
QUI_FORM_INSTANCE(TF_Ckgl_Search, F_Ckgl_Search)
QUI_FORM_INSTANCE(TF_Ckgl_Add, F_Ckgl_Add)
QUI_FORM_INSTANCE(TF_Ckgl_Modi, F_Ckgl_Modi)
