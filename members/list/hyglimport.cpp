/*
 * Adds a first step to the import wizard, where one level and one discount scheme are chosen for
 * the whole run, and supplies the member-specific answers the base class asks for. The widgets'
 * choices are gathered in options_, which the row preview and the row writer both read.
 * startOver() sets the defaults and opens the level panel; levelStepNext() leads on to the
 * mapping.
 */
#include "members/list/hyglimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/numbering.h"
#include "coreui/combofill.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Import, F_Hygl_Import)

TF_Hygl_Import::TF_Hygl_Import(QWidget* parent)
    : ImportWizard({u"F_Hygl_Import"_s, u"导入会员信息"_s, u"jxc_hyxx"_s, u"hy_name"_s, u"选择要导入的 会员资料"_s,
                    u"会员编号"_s, QString(), u"模板文件/会员信息模板.xlsx"_s, true},
                   parent) {
  buildLevelPanel();
  // Comes before the tick boxes below, which take panelFields and panelRows as parents and are
  // placed in the base's option areas.
  buildImportPanels(true);
  chkAutoNumber = new QCheckBox(u"自动编号"_s, panelFields);
  chkAutoNumber->setObjectName(u"chkAutoNumber"_s);
  fieldsOptions()->addWidget(chkAutoNumber);
  // Leads back from the mapping to the level step, which this class adds in front of it.
  connect(btnFieldsPrior, &QPushButton::clicked, this, [this] {
    pages->setCurrentWidget(panelLevel);
    comHyfl->setFocus();
  });
  chkUniqueName = new QCheckBox(u"会员名称不允许重复"_s, panelRows);
  chkUniqueName->setObjectName(u"chkUniqueName"_s);
  rowsOptions()->addWidget(chkUniqueName);
}

void TF_Hygl_Import::buildLevelPanel() {
  QVBoxLayout* layout = addPanel(panelLevel, u"panelLevel"_s, u"请选择会员等级及优惠方式"_s);
  auto* grid = new QGridLayout;
  comHyfl = new QComboBox(panelLevel);
  comHyfl->setObjectName(u"comHyfl"_s);
  comHyyh = new QComboBox(panelLevel);
  comHyyh->setObjectName(u"comHyyh"_s);
  grid->addWidget(new QLabel(u"会员等级："_s, panelLevel), 0, 0, Qt::AlignRight);
  grid->addWidget(comHyfl, 0, 1);
  grid->addWidget(new QLabel(u"优惠方式："_s, panelLevel), 1, 0, Qt::AlignRight);
  grid->addWidget(comHyyh, 1, 1);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  layout->addWidget(new QLabel(u"导入的会员都使用所选的会员等级及优惠方式。"_s, panelLevel));
  layout->addStretch(1);
  btnLevelNext = addButton(panelLevel, u"btnLevelNext"_s, u"下一步"_s);
  finishPanel(layout, {btnLevelNext, addButton(panelLevel, u"btnLevelCancel"_s, u"取消"_s)});
  connect(btnLevelNext, &QPushButton::clicked, this, &TF_Hygl_Import::levelStepNext);
}

void TF_Hygl_Import::startOver() {
  // The base resets first, so the settings made here have the last word, including the page shown
  // at the end.
  ImportWizard::startOver();
  fillComboKeyed(comHyfl, u"jxc_hyfl"_s, u"hl_name"_s, u"hl_sn"_s, u"id"_s, QString());
  fillComboKeyed(comHyyh, u"jxc_hyyh"_s, u"hh_name"_s, u"hh_sn"_s, u"id"_s, QString());
  comHyfl->setCurrentIndex(comHyfl->count() > 0 ? 0 : -1);
  comHyyh->setCurrentIndex(comHyyh->count() > 0 ? 0 : -1);
  chkAutoNumber->setChecked(true);
  chkUniqueName->setChecked(false);
  chkAll->setChecked(true);
  pages->setCurrentWidget(panelLevel);
  comHyfl->setFocus();
}

void TF_Hygl_Import::levelStepNext() {
  options_.levelSn = qui::currentKey(comHyfl);
  options_.schemeSn = qui::currentKey(comHyyh);
  showMapping();
}

// Runs ahead of the row list: entryText() needs both the numbering choice and firstNumber_. The
// number is fetched once here, so all entries of a list count from the same start.
void TF_Hygl_Import::prepareRowList() {
  options_.autoNumber = chkAutoNumber->isChecked();
  firstNumber_ = nextMemberSn(u"jxc_hyxx"_s, u"hy_bh"_s);
}

// Shows the proposed card number in brackets before the name: number 00012 and name Li give
// "[00012]Li".
QString TF_Hygl_Import::entryText(const importing::MappedRow& row, int sheetRow) {
  return u"["_s + members::proposedMemberNumber(row, options_.autoNumber, firstNumber_, sheetRow) + u"]"_s +
         row.text(u"hy_name"_s);
}

// Reads every choice again just before writing, because the widgets may have changed since the
// earlier steps. The unique-name option is taken over only here, as its box sits on the row panel.
// Returning true lets the import go ahead.
bool TF_Hygl_Import::prepareImport() {
  options_.levelSn = qui::currentKey(comHyfl);
  options_.schemeSn = qui::currentKey(comHyyh);
  options_.autoNumber = chkAutoNumber->isChecked();
  options_.uniqueNames = chkUniqueName->isChecked();
  return true;
}

// Relies on prepareImport() having settled options_, so each row is written under the same
// choices.
void TF_Hygl_Import::writeRow(const importing::MappedRow& row) { members::importMemberRow(row, options_); }

QString TF_Hygl_Import::rowNote(const importing::MappedRow& row) { return members::memberImportNote(row); }

void TF_Hygl_Import::importFinished() { accept(); }
