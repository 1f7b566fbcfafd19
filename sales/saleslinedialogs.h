#pragma once
// The line dialogs of the sales-side documents on the frame's sales line dialog
// (documents/salelinedialog.h): the sale's "TF_Spxs_Sele" and the customer return's
// "TF_Xsth_Sele". Each is its descriptor; other forms open them by name.
#include "documents/salelinedialog.h"
#include "platform/ui/forminstance.h"

class TF_Spxs_Sele : public docs::SaleLineDialog {
  Q_OBJECT
 public:
  explicit TF_Spxs_Sele(QWidget* parent = nullptr);
};

class TF_Xsth_Sele : public docs::SaleLineDialog {
  Q_OBJECT
 public:
  explicit TF_Xsth_Sele(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Spxs_Sele, F_Spxs_Sele)
QUI_FORM_INSTANCE(TF_Xsth_Sele, F_Xsth_Sele)
