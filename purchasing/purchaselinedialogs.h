#pragma once
// The line dialogs of the purchase documents on the frame's line dialog
// (documents/linedialog.h): the receipt's "TF_Cgjh_Sele", the order's "TF_Cgd_Sele" and the
// return's "TF_Cgth_Sele". Each is its descriptor; other forms open them by name.
#include "documents/linedialog.h"
#include "platform/ui/forminstance.h"

class TF_Cgjh_Sele : public docs::LineDialog {
  Q_OBJECT
 public:
  explicit TF_Cgjh_Sele(QWidget* parent = nullptr);
};

class TF_Cgd_Sele : public docs::LineDialog {
  Q_OBJECT
 public:
  explicit TF_Cgd_Sele(QWidget* parent = nullptr);
};

class TF_Cgth_Sele : public docs::LineDialog {
  Q_OBJECT
 public:
  explicit TF_Cgth_Sele(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgjh_Sele, F_Cgjh_Sele)
QUI_FORM_INSTANCE(TF_Cgd_Sele, F_Cgd_Sele)
QUI_FORM_INSTANCE(TF_Cgth_Sele, F_Cgth_Sele)
