#pragma once
// "高级查询" of the purchase query: the frame's filter dialog (documents/filterdialog) on the
// supplier side, with its supplier picker. The query opens it by its class name and applies
// the filter its run() hands back.
#include "documents/filterdialog.h"
#include "platform/ui/forminstance.h"

class TF_Cgth_Zdth_Search : public docs::FilterDialog {
  Q_OBJECT
 public:
  explicit TF_Cgth_Zdth_Search(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgth_Zdth_Search, F_Cgth_Zdth_Search)

// The supplier picker of the filter: hands the chosen supplier's name back as "tghs".
class TF_Cgth_Zdth_Search_GhsSele : public docs::PartyPickDialog {
  Q_OBJECT
 public:
  explicit TF_Cgth_Zdth_Search_GhsSele(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgth_Zdth_Search_GhsSele, F_Cgth_Zdth_Search_GhsSele)
