#pragma once
// The types of expenses and income 类型 (TF_Fylx): the expense types, or the income types when
// the income dialog opened it (callerForm "add1"), in id order over Q_Fylx; added (TF_Fylx_Sele
// with returnValue "add"), modified ("modi", the current type) and deleted. The writes are
// core/expensetypes.
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"
#include "platform/ui/recorddialog.h"

class QLineEdit;

class TF_Fylx : public qui::MasterListForm {
  Q_OBJECT
 public:
  explicit TF_Fylx(QWidget* parent = nullptr);

  // Reopens the list on the type of that id (the current one when 0).
  void reopenAt(qint64 id = 0);

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;

 private:
  void edit(const QString& mode);
  bool income_ = false;
};

// 类型设置: a type's name (at most 32 characters) and remark (at most 100).
class TF_Fylx_Sele : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Fylx_Sele(QWidget* parent = nullptr);
  // The id of the type the last showing saved; 0 when it was closed unsaved.
  qint64 savedId() const { return savedId_; }

  QLineEdit* tname;
  QLineEdit* tnote;

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QString mode_;
  qint64 id_ = 0;
  qint64 savedId_ = 0;
};

QUI_FORM_INSTANCE(TF_Fylx, F_Fylx)
QUI_FORM_INSTANCE(TF_Fylx_Sele, F_Fylx_Sele)
