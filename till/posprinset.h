#pragma once
// The receipt printer settings TF_PosPrinSet "打印设置": the one row of jxc_posprint that the
// till reads at each payment and receipt (print after the sale, copies, paper width, titles,
// footers, preview) with the settings that pass through unchanged, and this workstation's own
// receipt printer (by name), how it is driven and the way to its cash drawer, kept in the
// workstation's settings file (till/workstation.h). Both programs carry it; the till opens it
// from its menu with callerForm "posxs".
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TF_PosPrinSet : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_PosPrinSet(QWidget* parent = nullptr);

  QCheckBox* chkZjdy;  // pp_zjdy "结账后打印销售单"
  QLineEdit* tfs;      // pp_fs
  QComboBox* comKd;    // pp_kd
  QLineEdit* tbt1;
  QLineEdit* tbt2;
  QLineEdit* tjz1;
  QLineEdit* tjz2;
  QCheckBox* chkBzxx;  // pp_bzxx "小票打印之前先预览"
  // This workstation's devices.
  QComboBox* comDyj;      // the receipt printer, by name
  QComboBox* comDyfs;     // "普通打印机" / "POS打印机"
  QLineEdit* tDyjDevice;  // with "POS打印机": the device file in place of the queue
  QComboBox* comQx;       // the drawer: "无", "接小票机", "接端口"
  QComboBox* comQxPort;   // with "接端口": LPT1, COM1 … COM8
  // Kept only: shown nowhere, written back as read.
  QCheckBox* chkZdqz;  // pp_zdqz
  QLineEdit* tkhs;     // pp_khs
  QCheckBox* chkXfjf;  // pp_xfjf
  QCheckBox* chkJedx;  // pp_jedx
  QCheckBox* chkFkfs;  // pp_fkfs
  QCheckBox* chkDkqx;  // pp_dkqx
  QPushButton* btnSave;
  QPushButton* btnExit;

  void FormActivate();
  void btnSaveClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void showDevices();
  void enableDeviceFields();
  // pp_dyj and pp_dyfs as read: older programs sharing the database still read them.
  QString keptDyj_, keptDyfs_;
};

QUI_FORM_INSTANCE(TF_PosPrinSet, F_PosPrinSet)
