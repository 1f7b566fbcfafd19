#pragma once
// "高级查询" of the sales query: the frame's filter dialog (documents/filterdialog) on the
// customer side, with its customer picker. The query opens it by its class name and applies
// the filter its run() hands back.
#include "documents/filterdialog.h"
#include "platform/ui/forminstance.h"

class TF_Xsth_Search : public docs::FilterDialog {
  Q_OBJECT
 public:
  explicit TF_Xsth_Search(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Xsth_Search, F_Xsth_Search)

// The customer picker of the filter: hands the chosen customer's name back as "tkh".
class TF_Xsth_Search_KhSele : public docs::PartyPickDialog {
  Q_OBJECT
 public:
  explicit TF_Xsth_Search_KhSele(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Xsth_Search_KhSele, F_Xsth_Search_KhSele)
