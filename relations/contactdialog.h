#pragma once
// The contact log's dialogs of the partner files: who had the contact, when and what was
// discussed. A new contact is written for the partner shown (the side's hand-over); a changed
// one is the log's current row. TF_Ghslx_Add / TF_Ghslx_Modi serve the supplier file,
// TF_Khlx_Add / TF_Khlx_Modi the customer file.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
namespace relations {
struct PartyFileSide;
}

class ContactDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  QComboBox* comUser;
  QDateEdit* tdate;
  QPlainTextEdit* tnote;

 protected:
  ContactDialog(const relations::PartyFileSide& side, bool modify, QWidget* parent);
  void formActivate() override;
  bool saveValue() override;

 private:
  const relations::PartyFileSide& side_;
  bool modify_;
  qint64 id_ = 0;
};

class TF_Ghslx_Add : public ContactDialog {
  Q_OBJECT
 public:
  explicit TF_Ghslx_Add(QWidget* parent = nullptr);
};
class TF_Ghslx_Modi : public ContactDialog {
  Q_OBJECT
 public:
  explicit TF_Ghslx_Modi(QWidget* parent = nullptr);
};
class TF_Khlx_Add : public ContactDialog {
  Q_OBJECT
 public:
  explicit TF_Khlx_Add(QWidget* parent = nullptr);
};
class TF_Khlx_Modi : public ContactDialog {
  Q_OBJECT
 public:
  explicit TF_Khlx_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Ghslx_Add, F_Ghslx_Add)
QUI_FORM_INSTANCE(TF_Ghslx_Modi, F_Ghslx_Modi)
QUI_FORM_INSTANCE(TF_Khlx_Add, F_Khlx_Add)
QUI_FORM_INSTANCE(TF_Khlx_Modi, F_Khlx_Modi)
