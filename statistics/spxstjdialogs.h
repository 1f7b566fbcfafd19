#pragma once
// The dialogs of the goods sales statistics: the filter "过滤" of its first page
// (TF_Spxstj_Cx: warehouse, sales or returns, salesman, a customer from the panel) and the
// region and type choice "高级查询" of its supplier page (TF_Spxstj_Ghs) and customer page
// (TF_Spxstj_Kh). The choice dialog's two buttons both close it, and the page takes the
// combos as they stand either way.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "statistics/ledgerfilterdialog.h"

class QComboBox;
class QPushButton;

class TF_Spxstj_Cx : public statistics::LedgerFilterDialog {
  Q_OBJECT
 public:
  explicit TF_Spxstj_Cx(QWidget* parent = nullptr);
};

namespace statistics {

// The partner types a choice dialog offers.
struct PartnerTypes {
  QString table;    // "jxc_ghstype"
  QString name;     // "gt_name"
  QString key;      // "gt_sn"
  QString caption;  // "供货商类型："
};

class RegionTypeDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  RegionTypeDialog(const PartnerTypes& types, QWidget* parent);

  // The region's name and the type's name and key; empty for "所有地区" and "所有类型".
  QString region() const;
  QString typeName() const;
  QString typeKey() const;

  QComboBox* comDq;
  QComboBox* comLx;
  QPushButton* btnOK;
  QPushButton* btnExit;

 protected:
  void formActivate() override;

 private:
  PartnerTypes types_;
};

}  // namespace statistics

class TF_Spxstj_Ghs : public statistics::RegionTypeDialog {
  Q_OBJECT
 public:
  explicit TF_Spxstj_Ghs(QWidget* parent = nullptr);
};

class TF_Spxstj_Kh : public statistics::RegionTypeDialog {
  Q_OBJECT
 public:
  explicit TF_Spxstj_Kh(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Spxstj_Cx, F_Spxstj_Cx)
QUI_FORM_INSTANCE(TF_Spxstj_Ghs, F_Spxstj_Ghs)
QUI_FORM_INSTANCE(TF_Spxstj_Kh, F_Spxstj_Kh)
