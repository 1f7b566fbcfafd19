#pragma once
// "高级查询" of the whole-receipt return: the period, supplier, warehouse, operator and goods
// class that narrow the purchase query's lists, with its supplier picker. The query opens it
// by its class name and, when it closed with openParam "1", reads its fields and the class
// number in passDjh.
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
namespace qui {
class DataGrid;
}

class TF_Cgth_Zdth_Search : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  explicit TF_Cgth_Zdth_Search(QWidget* parent = nullptr);

  void receiveChoice(const QString& field, const QString& value) override;

  QLineEdit* tghs;
  QToolButton* btnGhs;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QComboBox* comCk;
  QComboBox* comAdmin;
  QLineEdit* tsplb;
  QFrame* RzPanel_Class;
  QTreeWidget* classTree;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeClass();
};

QUI_FORM_INSTANCE(TF_Cgth_Zdth_Search, F_Cgth_Zdth_Search)

// The supplier picker of the filter: hands the chosen supplier's name back as "tghs".
class TF_Cgth_Zdth_Search_GhsSele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cgth_Zdth_Search_GhsSele(QWidget* parent = nullptr);

  QLineEdit* tkey;
  qui::DataGrid* cxGrid;
  QPushButton* btnOK;
  QPushButton* btnModi;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void take();
};

QUI_FORM_INSTANCE(TF_Cgth_Zdth_Search_GhsSele, F_Cgth_Zdth_Search_GhsSele)
