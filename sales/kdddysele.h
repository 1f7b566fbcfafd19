#pragma once
// The waybill dialog (快递单信息设置): one courier waybill (jxc_kdd) with its company, number,
// date, weight and freight, the sender and the receiver, and a note; saved ("保存(F5)") and
// printed on its company's layout ("打印"). The caller sets openMode "kdddy_add" (passValue the
// sale it is for, empty for a free waybill) or "kdddy_modi" (passDjh the waybill's id) before
// it shows the dialog; a sale that already has a waybill opens that one. The sender's person,
// place and postcode stay from the previous waybill; the sender's company, address and
// telephone are the shop's. The receiver comes from the sale's customer, from the previous
// receivers (the button beside "收件人") or from the customers ("选择客户作为收件人").
#include <QVariantMap>

#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class WaybillPickPanel;

class TF_Kdddy_Sele : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  explicit TF_Kdddy_Sele(QWidget* parent = nullptr);

  // "保存(F5)": stores the waybill and closes.
  void btnSaveClick();
  // "打印": stores the waybill and prints it on its company's layout, through the printer
  // dialog when "显示打印设置" is ticked; nothing while a required field is empty.
  void btnPrinClick();
  // The previous receivers' panel.
  void btnSeleClick();
  // The customers' panel.
  void btnSeleKhClick();

  // A company the company list hands back ("comKdgs"): the list refilled, that one chosen.
  void receiveChoice(const QString& field, const QString& value) override;

  QComboBox* comKdgs;
  QDateEdit* kd_rq;
  QDoubleSpinBox* kd_zl;
  QDoubleSpinBox* kd_je;
  QCheckBox* chkSet;
  QPushButton* btnSave;
  QPushButton* btnPrin;
  QPushButton* btnSele;
  QPushButton* btnSeleKh;
  WaybillPickPanel* RzPanelGhs;
  WaybillPickPanel* RzPanelKh;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  QWidget* buildWaybillGroup();
  QGroupBox* buildPartyGroup(const QString& title, const QString& suffix);
  void fillCompanies();
  void companyChosen(int index);
  void startNew();
  QVariantMap entered() const;
  void showValues(const QVariantMap& values);
  QString text(const QString& column) const;
  void setText(const QString& column, const QString& value);
  // Stores what is entered; false (with the refusal shown) when it cannot be saved.
  bool save();
  void openReceivers(const QString& key);
  void openCustomers(const QString& key);
  void takeReceiver();
  void takeCustomer();
  QRect panelArea() const;

  QWidget* parties_ = nullptr;
  QString mode_;
  QString saleNo_;
  qint64 waybillId_ = 0;
};

QUI_FORM_INSTANCE(TF_Kdddy_Sele, F_Kdddy_Sele)
