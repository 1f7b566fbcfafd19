#pragma once
// "商品套料选择": the choice of a kit and its number of sets for the kit outbound of a sale
// (F3 in the sales form). The kits (enabled goods with a bill of materials), most sold first,
// searched by name, short code, number or specification; a click shows the kit's components, a
// double-click or F5 confirms. Confirmed, openParam reads "ok" and choice() holds the kit.
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "sales/kitoutbound.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_Spxs_Clsele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxs_Clsele(QWidget* parent = nullptr);

  sales::KitChoice choice() const;

  QLabel* gsn;
  QLabel* gname;
  QDoubleSpinBox* tsl;  // "出库套数："
  QLineEdit* tkey;
  qui::DataGrid* kitGrid;
  qui::DataGrid* componentGrid;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void searchKits();
  void showKit();
  void confirmKit();

  qdb::Query kits_;
  qdb::QueryModel kitsModel_;
  qdb::Query components_;
  qdb::QueryModel componentsModel_;
};

QUI_FORM_INSTANCE(TF_Spxs_Clsele, F_Spxs_Clsele)
