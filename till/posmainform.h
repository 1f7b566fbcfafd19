#pragma once
// The till window TF_PosMainForm: the one window of quarrowtill, worked from the keyboard
// and a barcode scanner. It holds the open sale in its controls (number gldjh, salesperson
// comUser, warehouse comCk, total hjje, the member labels), takes goods through the entry
// box tbh into the sale's working lines, and dispatches the function keys the shop assigned
// (jxc_gnb). The first showing runs the login in the till's mode; the first activation after
// it loads the parameters and devices and starts the first sale.
#include <array>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/formtimer.h"
#include "till/posdevices.h"
#include "till/poskeys.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace qui {
class DataGrid;
class ScanNotice;
}  // namespace qui

class TF_PosMainForm : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_PosMainForm(QWidget* parent = nullptr);

  // The information row.
  QLabel* compName;
  QLabel* gldjh;
  QLabel* pos_Name;
  QComboBox* comUser;
  QComboBox* comCk;
  QLabel* lCk;  // "仓    库：", where the line panel opens
  // Lines and lookup results.
  qui::DataGrid* gridLines;
  qui::DataGrid* gridGoods;
  // The entry row.
  QLineEdit* tbh;
  QLabel* hjje;
  QToolButton* btnHelp1;
  QToolButton* btnHelp2;
  // The bottom panel: the key legend or the member panel.
  QWidget* RzPanel_Bottom;
  QWidget* RzPanel_Bottom1;
  QWidget* RzPanel_Bottom2;
  QPushButton* btnClose;
  QLabel* hy_bh;
  QLabel* hy_name;
  QLabel* hl_name;
  QLabel* hl_zk;
  QLabel* hy_jf;
  QLabel* hy_zhye;
  // The status bar, with the refusal of a code the entry box took ("lScanNotice").
  QLabel* RzStatusPane_Soft;
  QLabel* RzStatusPane_Db;  // where the database is
  qui::ScanNotice* lScanNotice;
  QLabel* pos_Status;
  QLabel* RzClockStatus;
  qui::FormTimer ClockTimer;
  // The menu.
  QToolButton* btnMenu;
  QMenu* PopupMenu1;
  // The line panel.
  QFrame* RzPanel_Line;
  QLabel* lGoodsName;
  QLineEdit* spyj;
  QCheckBox* chkDj;
  QLabel* lOldQty;
  QLineEdit* xsl;
  QPushButton* btnSave;
  QPushButton* btnExit;
  QString lineEditMode;  // "1" quantity, "2" price
  // The goods picture.
  QLabel* Image_Goods;

  till::PosDevices devices;

  void FormShow();
  void FormActivate();
  void setInitValue(const QString& number);
  void openGridViewData(const QString& number);
  void updateBottomHjje();
  void updateBottomJe();
  // The sale's total as the database gives it (plain decimals, not rounded by updateBottomJe):
  // what the payment takes its due from and the customer display shows; hjje shows it in the
  // money format.
  const QString& saleTotal() const { return total_; }
  void setFilterGoods(const QString& key);
  void selectGoods();
  // Adds one piece of the goods to the sale and shows its line (selectGoods' steps).
  void addGoods(const QString& goodsSn);
  void setMoneyValue(const QString& amount) { devices.showAmount(amount); }
  void openQx() { devices.openDrawer(); }
  void setPoscs() { devices.load(); }
  void ComKxInit() { devices.prepareDisplay(); }
  void loadKey();
  int getKeyValue(const QString& functionName) const;
  void showLegendKeys();

  void posFk();
  void posHy();
  void posGD();
  void posJG();
  void posYxsp();
  void btnSaveClick();
  void btnExitClick();
  void setZp();
  void delCurrRec();
  void delAllRec();
  void dispPic();
  void suoJi();

  void btnHelp1Click();
  void btnHelp2Click();
  void btnCloseClick();
  void showMenu();

  bool saleHasLines() const;
  // The payment's save of the sale on the screen was cut off from the server: whether the
  // server made it is looked up at the till's next action.
  void noteUnsureSave();
  // The bottom panel below the entry row: the member panel while passKey holds a member's
  // balance, else the key legend.
  void showBottomPanel();
  void clearMemberLabels();
  // Shows the member of that key as the database holds him now, his balance held in passKey;
  // the labels stay empty (and passKey as it was) when no such member is on file.
  void showMember(const QString& memberSn);
  // Coming back from one of its dialogs the till takes the keyboard again, also on a screen
  // without a window manager to hand it back.
  void activate() override;
  // The key code of each function, in the order of till::posFunctions().
  const std::array<int, 12>& keyCodes() const { return keyCodes_; }

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildInfoRow(QVBoxLayout* page);
  void buildEntryRow(QVBoxLayout* page);
  void buildBottomPanel(QVBoxLayout* page);
  void buildStatusBar(QVBoxLayout* page);
  void buildLinePanel();
  void buildMenu();
  void formatGrids();
  static void fitNameColumn(qui::DataGrid* grid);
  bool linePanelKey(QKeyEvent* event);
  // True when the window's keys go to the widget. The window's own focus widget is asked, not
  // hasFocus(): the window system hands the keys to the window it points at even while no
  // window is the active one (an X session without a window manager), and then no widget
  // anywhere has the focus.
  bool takesKeys(const QWidget* widget) const { return focusWidget() == widget; }
  bool dispatchFunctionKey(int code);
  // Before any action after a save cut off from the server: a sale the server saved after all
  // is finished on the screen as a paid one is (the next sale begins), so that its lines are
  // neither changed nor paid again; one it did not save stays the open sale.
  void settleUnsureSave();
  // The first sale after the login: the sale of a payment this till died in, brought back to
  // be paid again, or a new one after telling the cashier that sale was saved.
  void startFirstSale();
  qint64 currentLineId() const;
  void reopenLinesAt(qint64 lineId);
  void focusEntry();
  void showTotal(const QString& total);
  void runMenuForm(const QString& formName);
  void changeGridFont();
  void topUpMember();
  void authorisedForm(const QString& title, const QString& formName);
  void shiftHandOver();
  void closeTill();

  std::array<int, 12> keyCodes_{};
  int payKey2_ = till::kPayKeyCode;
  bool shown_ = false;
  bool activated_ = false;
  bool closing_ = false;
  bool salesReady_ = false;  // setInitValue found salespeople and warehouses
  QString total_ = QStringLiteral("0");
  QString unsureSave_;  // the sale number of a save cut off from the server
};

QUI_FORM_INSTANCE(TF_PosMainForm, F_PosMainForm)

// When the cashier's shift began ("yyyy-MM-dd HH:mm:ss").
extern QString shiftStartTime;
// The supervisor who authorised the cash in, cash out or return being opened, and his role;
// set by the authorisation dialog, cleared by the till around it.
extern QString authOperatorName;
extern QString authRoleSn;
