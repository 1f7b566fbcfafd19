/*
 * Builds the filter and choice dialogs of the goods sales statistics. One hands a fixed set of
 * captions and choices to the shared ledger filter dialog; the two partner dialogs only name a
 * type table for RegionTypeDialog, which loads its combos when shown. Its getters read the combos
 * live, so a caller must ask before a later showing refills them.
 */
#include "statistics/spxstjdialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "coreui/combofill.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

TF_Spxstj_Cx::TF_Spxstj_Cx(QWidget* parent)
    : statistics::LedgerFilterDialog({u"过滤"_s,
                                      {u"所有单据"_s, u"销售单"_s, u"退货单"_s},
                                      u"u_xs"_s,
                                      u"所有员工"_s,
                                      true,
                                      u"客户名称："_s,
                                      u"tKh"_s},
                                     parent) {}

namespace statistics {

// The derived constructors pass a temporary, so types_ must be a copy: formActivate still needs
// the table and field names long after that temporary is gone.
RegionTypeDialog::RegionTypeDialog(const PartnerTypes& types, QWidget* parent) : qui::BaseForm(parent), types_(types) {
  setWindowTitle(u"高级查询"_s);
  comDq = qui::named(new QComboBox, u"comDq"_s);
  comLx = qui::named(new QComboBox, u"comLx"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  auto* group = new QGroupBox(u"选择查询条件"_s);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(u"所属地区："_s), 0, 0);
  grid->addWidget(comDq, 0, 1);
  grid->addWidget(new QLabel(types.caption), 1, 0);
  grid->addWidget(comLx, 1, 1);
  auto* main = new QVBoxLayout(this);
  main->addWidget(group);
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnExit);
  main->addLayout(buttons);
  setMinimumSize(340, 180);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Refills both combos when takeShowing() lets it through, then selects entry 0, the "all" entry,
// so an earlier choice does not carry over.
void RegionTypeDialog::formActivate() {
  if (!takeShowing()) return;
  fillComboKeyed(comDq, u"jxc_zone"_s, u"z_name"_s, u"z_sn"_s, u"id"_s, u"所有地区"_s);
  fillComboKeyed(comLx, types_.table, types_.name, types_.key, u"id"_s, u"所有类型"_s);
  comDq->setCurrentIndex(0);
  comLx->setCurrentIndex(0);
}

// Index 0 and the -1 of an empty combo both give an empty string, meaning no restriction; index 2
// gives the third entry's text.
QString RegionTypeDialog::region() const { return comDq->currentIndex() <= 0 ? QString() : comDq->currentText(); }

QString RegionTypeDialog::typeName() const { return comLx->currentIndex() <= 0 ? QString() : comLx->currentText(); }

QString RegionTypeDialog::typeKey() const {
  return comLx->currentIndex() <= 0 ? QString() : getComboSn(comLx, comLx->currentIndex());
}

}  // namespace statistics

// Order is table, name, key, caption. All four are strings, so a swap would still compile.
TF_Spxstj_Ghs::TF_Spxstj_Ghs(QWidget* parent)
    : statistics::RegionTypeDialog({u"jxc_ghstype"_s, u"gt_name"_s, u"gt_sn"_s, u"供货商类型："_s}, parent) {}

TF_Spxstj_Kh::TF_Spxstj_Kh(QWidget* parent)
    : statistics::RegionTypeDialog({u"jxc_khtype"_s, u"kt_name"_s, u"kt_sn"_s, u"客户类型："_s}, parent) {}

QUARROW_COMMAND_FORM(TF_Spxstj_Cx, F_Spxstj_Cx)
QUARROW_COMMAND_FORM(TF_Spxstj_Ghs, F_Spxstj_Ghs)
QUARROW_COMMAND_FORM(TF_Spxstj_Kh, F_Spxstj_Kh)
