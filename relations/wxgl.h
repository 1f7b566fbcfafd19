#pragma once
// "维修管理" (TF_Wxgl): the repair orders, a member of the query frame with two pages, each
// with its own period, key field and commands. "维修单管理" lists the open orders with the
// parts of the current one below; they are taken in and changed (TF_Wxgl_Add2), deleted,
// their state set (TF_Wxgl_Set), their parts picked (TF_Wxgl_Add), changed (TF_Wxgl_Sele) and
// removed, and they are handed over ("客户取件": the completion through TF_Wxgl_Set, then
// posting::handOverRepair). "维修记录查询" lists the handed-over orders with their parts
// ("单据表") or their parts with their order ("配件明细表"), prints them and withdraws an order
// (posting::withdrawRepair). The lists' statements are relations/repairqueries.
#include <functional>

#include "platform/ui/builders.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QLabel;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

class TF_Wxgl : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Wxgl(QWidget* parent = nullptr);

  // The search of the page shown.
  void searchOpen();
  void searchHandedOver();

  // Commands of "维修单管理".
  void addOrder();
  void modifyOrder();
  void deleteOrder();
  void setState();
  void handOver();
  void addParts();
  void modifyPart();
  void deletePart();
  // Commands of "维修记录查询".
  void withdraw();
  void viewOrder();

  QTabWidget* cxPage;
  qui::PeriodPicker period1, period2;
  QLineEdit* tKey1;
  QLineEdit* tKey2;
  QPushButton* btnSearch1;
  QPushButton* btnSearch2;
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDele;
  QPushButton* btnChaKan;
  QPushButton* btnZt;
  QPushButton* btnQj;
  QPushButton* btnCs;
  QPushButton* btnChaKan2;
  QPushButton* btnCh;
  QPushButton* btnPjAdd;
  QPushButton* btnPjModi;
  QPushButton* btnPjDele;
  qui::DataGrid* cxGrid1;  // open orders
  qui::DataGrid* cxGrid2;  // parts of the current open order
  qui::DataGrid* cxGrid3;  // handed-over orders
  qui::DataGrid* cxGrid4;  // parts of the current handed-over order
  qui::DataGrid* cxGrid5;  // parts of the handed-over orders
  QLabel* lblSpmc;         // the product of the current open order
  QLabel* lblDjh;          // "维修单编号：" and the current handed-over order
  QRadioButton* rbDjb;     // 单据表
  QRadioButton* rbMxb;     // 配件明细表
  QMenu* orderMenu;

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QVBoxLayout* addPage(int page, const QString& caption);
  void buildOpenPage();
  void buildHandedOverPage();
  void enterPage(int index);
  void showHandedOverView();
  void showOpenParts();
  void showHandedOverParts();
  // Lists the open orders again on the order of the number (the first when it is gone).
  void reopenOpen(const QString& number);
  QString currentOpenNumber() const;
  // The current open order is the target of the parts picker and the line dialog.
  void setPickTarget();
  // Runs the command on the current open order (none: nothing), then lists the open orders
  // again on that order.
  void withCurrentOrder(const std::function<void(const QString& number)>& command);
  // Shows a dialog of the repair forms with openMode set, runs `after` while openMode still
  // holds what the dialog left, then clears it.
  void showWithMode(const QString& formName, const QString& mode, const std::function<void()>& after = {});

  QList<QPushButton*> openCommands_, handedOverCommands_;
  QWidget* openParts_ = nullptr;
  QWidget* handedOverParts_ = nullptr;
  QStackedWidget* views_ = nullptr;
  bool settingUp_ = false;
};

QUI_FORM_INSTANCE(TF_Wxgl, F_Wxgl)
