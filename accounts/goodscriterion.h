#pragma once
// The advanced search of the accounts forms' goods tabs: the caller shows its period and
// party text, the operator types part of a goods name, short code or number. "确定(F5)" sets
// dialogFlag to "1" and closes; the caller, having cleared dialogFlag before, takes the
// trimmed goods text when it is set. TF_WlzwGhs_GhsGh (supply and supplier sales) and
// TF_WlzwKh_Cx (customer consumption) are this one dialog under their own captions and names.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

struct GoodsCriterionTexts {
  QString caption;
  QString dateCaption, partyCaption, goodsCaption;
  QString intro, prompt;  // lines above the labels and above the entry; empty: none
  QString dateName, partyName, goodsName;
};

class GoodsCriterionDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  GoodsCriterionDialog(const GoodsCriterionTexts& texts, QWidget* parent = nullptr);

  // What the calling tab searches: its period and its party text.
  void setSearchContext(const QString& from, const QString& to, const QString& partyText);
  QString goodsKey() const;

  QLabel* lblDate;
  QLabel* lblParty;
  QLineEdit* tGoods;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
};

// Runs the dialog over the tab's period and party; true with the goods text when confirmed.
bool askGoodsCriterion(GoodsCriterionDialog& dialog, const QString& from, const QString& to, const QString& partyText,
                       QString& goodsKey);

}  // namespace accounts

class TF_WlzwGhs_GhsGh : public accounts::GoodsCriterionDialog {
  Q_OBJECT
 public:
  explicit TF_WlzwGhs_GhsGh(QWidget* parent = nullptr);
};

class TF_WlzwKh_Cx : public accounts::GoodsCriterionDialog {
  Q_OBJECT
 public:
  explicit TF_WlzwKh_Cx(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_WlzwGhs_GhsGh, F_WlzwGhs_GhsGh)
QUI_FORM_INSTANCE(TF_WlzwKh_Cx, F_WlzwKh_Cx)
