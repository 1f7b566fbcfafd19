#pragma once
// Bulk delete 批量删除商品 (TF_Spxxgl_Dele): deletes the selected goods that have no business,
// listing each one it keeps with the reason.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QPlainTextEdit;

class TF_Spxxgl_Dele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Dele(QWidget* parent = nullptr);
  // The selected goods: numbers and names, in grid order.
  void setGoods(const QList<QPair<QString, QString>>& goods);
  void okClick();
  QString results() const;
  int deleted() const { return deleted_; }

 protected:
  void formActivate() override;
  void reject() override;

 private:
  QList<QPair<QString, QString>> goods_;
  QLabel* count_;
  QPlainTextEdit* results_;
  int deleted_ = 0;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Dele, F_Spxxgl_Dele)
