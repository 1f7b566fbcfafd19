#pragma once
// The gift management TF_Zpgl "赠品管理", a member of the query frame with two pages: the
// redemption records ("赠品管理": searched by period, member and gift, printed, exported, a
// line undone, a redemption opened) and the gift list ("赠品设置": the goods that may be a
// gift, those on the list with their points per piece through TF_Zpgl_Sele, and their
// withdrawal). Its writes are members/gifts/giftrecords.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QTabWidget;
class QVBoxLayout;

class TF_Zpgl : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Zpgl(QWidget* parent = nullptr);

  QTabWidget* cxPage;
  // Page "赠品管理".
  qui::PeriodPicker period;
  QLineEdit* tKey;
  QLineEdit* tgkey;
  QPushButton* btnDhzp;
  QPushButton* btnDel;
  qui::DataGrid* cxGrid1;
  // Page "赠品设置".
  QLineEdit* tFilter;
  qui::DataGrid* cxGridGoods;
  qui::DataGrid* cxGridGift;
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnUndo;

  void searchRecords();
  void undoLine();
  void redeem();
  // Opens the points dialog on the available goods ("add") or on the gift ("modi").
  void editGift(const QString& mode);
  void withdraw();
  void reloadGiftLists();

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  QWidget* buildRecordsPage();
  QWidget* buildSettingsPage();
  void enterPage(int index);
  void printRecords();
};

QUI_FORM_INSTANCE(TF_Zpgl, F_Zpgl)
