#pragma once
// The add and modify dialogs of customers (TF_Khgl_Add, TF_Khgl_Modi) and suppliers
// (TF_Ghsgl_Add, TF_Ghsgl_Modi): one layout and one set of rules, with what differs taken
// from the PartnerKind. The modify dialogs edit the current row of Q_Khxx / Q_Ghsxx,
// whichever form opened it.
#include "basicdata/formparts.h"
#include "basicdata/partners/customersupplier.h"
#include "platform/ui/caller.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZonePanel;

namespace qui {
class CheckTree;
}

class PartnerDialog : public FieldDialog, public qui::Caller {
  Q_OBJECT
 public:
  PartnerDialog(const PartnerKind& kind, bool modify, const QString& caption, QWidget* parent = nullptr);

  const PartnerKind& kind() const { return kind_; }
  ZonePanel* zonePanel() const { return zonePanel_; }
  void btnTypeClick();
  void btnZoneClick();

  // The type list hands back the chosen type's name for comType.
  void receiveChoice(const QString& field, const QString& value) override;

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool saveValue() override;

 private:
  void clearForAdd();
  void loadCurrentRow();
  void fillTypes();
  void fillStaffTree();
  PartnerRecord record() const;
  QString callerTag() const;

  const PartnerKind& kind_;
  const bool modify_;
  qint64 id_ = 0;
  QString sn_;
  QString typeSn_;
  // The opening amount the modify dialog showed: only a change of it is stored.
  double openingShown_ = 0;

  QLineEdit* tname_;
  QComboBox* comType_;
  QLineEdit* tZone_;
  QLineEdit* tlxr_;
  QLineEdit* ttele_;
  QDoubleSpinBox* tamount_;
  QCheckBox* chkDefault_;
  QCheckBox* chkForbid_;
  QLineEdit* taddress_;
  QLineEdit* tnote_;
  QComboBox* comCk_;
  qui::CheckTree* chkTree_ = nullptr;
  ZonePanel* zonePanel_;
};

class TF_Khgl_Add : public PartnerDialog {
  Q_OBJECT
 public:
  explicit TF_Khgl_Add(QWidget* parent = nullptr);
};

class TF_Khgl_Modi : public PartnerDialog {
  Q_OBJECT
 public:
  explicit TF_Khgl_Modi(QWidget* parent = nullptr);
};

class TF_Ghsgl_Add : public PartnerDialog {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Add(QWidget* parent = nullptr);
};

class TF_Ghsgl_Modi : public PartnerDialog {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Khgl_Add, F_Khgl_Add)
QUI_FORM_INSTANCE(TF_Khgl_Modi, F_Khgl_Modi)
QUI_FORM_INSTANCE(TF_Ghsgl_Add, F_Ghsgl_Add)
QUI_FORM_INSTANCE(TF_Ghsgl_Modi, F_Ghsgl_Modi)
