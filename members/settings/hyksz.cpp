#include "members/settings/hyksz.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "members/cards/memberrecord.h"
#include "members/cards/memberwidgets.h"
#include "members/settings/cardsettings.h"
#include "members/settings/hyzs.h"
#include "members/settings/levelschemedialogs.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

// The member list opens it with its button "会员设置".
QUARROW_COMMAND_FORM(TF_Hyksz, F_Hyksz)

namespace {

const QString kRuleDateFormat = u"yyyy-MM-dd"_s;
const QString kLevelsSql = u"select * from jxc_hyfl order by id"_s;
const QString kSchemesSql = u"select * from jxc_hyyh order by id"_s;

QSpinBox* wholeNumber(QWidget* parent, const QString& name, int highest) {
  QSpinBox* box = members::wholeNumberBox(parent, name, highest);
  box->setMinimumWidth(70);
  return box;
}

QComboBox* dayList(QWidget* parent, const QString& name) {
  auto* days = qui::named(new QComboBox(parent), name);
  for (int d = 1; d <= 31; ++d) days->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
  days->setMaxVisibleItems(15);
  return days;
}

// A row of the points group: the widgets and texts side by side, packed to the left.
QWidget* ruleRow(QWidget* parent, const QList<QWidget*>& parts) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* part : parts) layout->addWidget(part);
  layout->addStretch();
  return row;
}

// Shows the stored date, or today when none (or no date) is stored.
void showStoredDate(QDateEdit* picker, const QString& stored) {
  const QDate date = QDate::fromString(stored, kRuleDateFormat);
  picker->setDate(date.isValid() ? date : qos::Clock::today());
}

void openUnlessOpen(qdb::Query& list, const QString& sql) {
  if (!list.isOpen()) openQuery(list, sql);
}

QString listedKey(const qdb::Query& list, const QString& column) {
  return list.isOpen() && !list.eof() ? list.field(column).asText() : QString();
}

}  // namespace

TF_Hyksz::TF_Hyksz(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hyksz"_s);
  setWindowTitle(u"会员卡设置"_s);
  // The points rules' button is no confirm button: F5 saves nothing here.
  setConfirmButton(u"-"_s);
  auto* page = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(buildLevels(), 1);
  left->addWidget(buildSchemes(), 1);
  page->addLayout(left, 3);
  page->addWidget(buildPointsRules(), 2);
  setOpensLarge(true);
}

QWidget* TF_Hyksz::buildLevels() {
  auto* group = new QGroupBox(u"会员等级设置"_s, this);
  auto* layout = new QVBoxLayout(group);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> row = qui::addButtons(
      buttons,
      {{u"增加"_s, u"btnAdd"_s}, {u"修改"_s, u"btnModi"_s}, {u"删除"_s, u"btnDel"_s}, {u"退出"_s, u"btnExit"_s}},
      false);
  buttons->addStretch();
  btnAdd = row[0];
  btnModi = row[1];
  btnDel = row[2];
  btnExit = row[3];
  layout->addLayout(buttons);
  cxGrid1View = qui::captionedGrid(u"cxGrid1View"_s, &F_DataModule->D_Hyfl,
                                   {{u"hl_sn"_s, u"编号"_s},
                                    {u"hl_name"_s, u"级别名称"_s},
                                    {u"hl_zk"_s, u"级别折扣"_s},
                                    {u"hl_jfxx"_s, u"积分下限"_s},
                                    {u"hl_jfsx"_s, u"积分上限"_s}});
  cxGrid1View->setParent(group);
  cxGrid1View->setColumnHidden(u"id"_s, true);
  cxGrid1View->setColumnDecimals(u"hl_zk"_s, 2);
  for (const auto& [column, width] : QList<QPair<QString, int>>{
           {u"hl_sn"_s, 70}, {u"hl_name"_s, 110}, {u"hl_zk"_s, 70}, {u"hl_jfxx"_s, 80}, {u"hl_jfsx"_s, 80}})
    cxGrid1View->setColumnWidth(column, width);
  cxGrid1View->setFooterVisible(false);
  layout->addWidget(cxGrid1View, 1);
  connect(btnAdd, &QPushButton::clicked, this, &TF_Hyksz::btnAddClick);
  connect(btnModi, &QPushButton::clicked, this, &TF_Hyksz::btnModiClick);
  connect(btnDel, &QPushButton::clicked, this, &TF_Hyksz::btnDelClick);
  connect(btnExit, &QPushButton::clicked, this, &TF_Hyksz::reject);
  connect(cxGrid1View, &QAbstractItemView::doubleClicked, this, &TF_Hyksz::btnModiClick);
  return group;
}

QWidget* TF_Hyksz::buildSchemes() {
  auto* group = new QGroupBox(u"优惠方式设置"_s, this);
  auto* layout = new QVBoxLayout(group);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> row = qui::addButtons(
      buttons, {{u"增加"_s, u"btnAdd2"_s}, {u"修改"_s, u"btnModi2"_s}, {u"删除"_s, u"btnDel2"_s}}, false);
  buttons->addStretch();
  btnAdd2 = row[0];
  btnModi2 = row[1];
  btnDel2 = row[2];
  layout->addLayout(buttons);
  cxGrid2View = qui::captionedGrid(
      u"cxGrid2View"_s, &F_DataModule->D_Hyyh,
      {{u"hh_name"_s, u"会员卡名称"_s}, {u"hh_zlname"_s, u"优惠种类"_s}, {u"hh_note"_s, u"优惠说明"_s}});
  cxGrid2View->setParent(group);
  for (const QString& column : {u"id"_s, u"hh_sn"_s, u"hh_zl"_s, u"hh_yh1"_s, u"hh_yh2"_s, u"hh_yh3"_s})
    cxGrid2View->setColumnHidden(column, true);
  cxGrid2View->setColumnWidth(u"hh_note"_s, 260);
  cxGrid2View->setFooterVisible(false);
  layout->addWidget(cxGrid2View, 1);
  connect(btnAdd2, &QPushButton::clicked, this, &TF_Hyksz::btnAdd2Click);
  connect(btnModi2, &QPushButton::clicked, this, &TF_Hyksz::btnModi2Click);
  connect(btnDel2, &QPushButton::clicked, this, &TF_Hyksz::btnDel2Click);
  connect(cxGrid2View, &QAbstractItemView::doubleClicked, this, &TF_Hyksz::btnModi2Click);
  return group;
}

QWidget* TF_Hyksz::buildPointsRules() {
  auto* group = new QGroupBox(u"积分设置"_s, this);
  auto* grid = new QGridLayout(group);
  auto text = [group](const QString& words) { return new QLabel(words, group); };
  comJfgz = qui::named(new QComboBox(group), u"comJfgz"_s);
  comJfgz->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  tMfje = wholeNumber(group, u"tMfje"_s, 999999);
  tDbjf = wholeNumber(group, u"tDbjf"_s, 99);
  dateDbrq1 = members::dateBox(group, u"dateDbrq1"_s);
  dateDbrq2 = members::dateBox(group, u"dateDbrq2"_s);
  comSrjflx = qui::named(new QComboBox(group), u"comSrjflx"_s);
  comSrjflx->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  tSrjfts = wholeNumber(group, u"tSrjfts"_s, 99);
  tSrjfbs = wholeNumber(group, u"tSrjfbs"_s, 99);
  chkYelj = qui::named(new QCheckBox(u"本次积分剩余金额累加到下次使用"_s, group), u"chkYelj"_s);
  rbHyr0 = qui::named(new QRadioButton(u"无会员日"_s, group), u"rbHyr0"_s);
  rbHyr1 = qui::named(new QRadioButton(u"启用每月会员日"_s, group), u"rbHyr1"_s);
  rbHyr2 = qui::named(new QRadioButton(u"启用单次会员日"_s, group), u"rbHyr2"_s);
  auto* modes = new QButtonGroup(group);
  for (QRadioButton* mode : {rbHyr0, rbHyr1, rbHyr2}) modes->addButton(mode);
  comHyrmy1 = dayList(group, u"comHyrmy1"_s);
  comHyrmy2 = dayList(group, u"comHyrmy2"_s);
  dateHyr1 = members::dateBox(group, u"dateHyr1"_s);
  dateHyr2 = members::dateBox(group, u"dateHyr2"_s);
  tHyrzk = members::amountBox(group, u"tHyrzk"_s, 9.99);
  btnSaveJf = qui::namedButton(group, u"btnSaveJf"_s, u"保存"_s);
  auto* repeatNote = text(u"与会员多倍积分日期重复时，将采用会员生日多倍积分"_s);
  repeatNote->setWordWrap(true);

  int r = 0;
  auto line = [&](const QString& caption, QWidget* body) {
    if (!caption.isEmpty()) grid->addWidget(text(caption), r, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(body, r++, 1);
  };
  line(u"会员积分规则："_s, ruleRow(group, {comJfgz}));
  line({}, ruleRow(group, {text(u"每消费"_s), tMfje, text(u"元积一分(0表示不积分)"_s)}));
  line(u"会员多倍积分设置："_s, ruleRow(group, {text(u"会员可以积"_s), tDbjf, text(u"倍积分(0表示无多倍)"_s)}));
  line({}, ruleRow(group, {dateDbrq1, text(u"至"_s), dateDbrq2}));
  line(u"会员生日："_s, ruleRow(group, {comSrjflx, tSrjfts, text(u"天"_s)}));
  line({}, ruleRow(group, {text(u"可以积"_s), tSrjfbs, text(u"倍积分(0表示无多倍)"_s)}));
  line({}, repeatNote);
  line({}, chkYelj);
  line(u"会员日选项："_s, ruleRow(group, {rbHyr0}));
  line({}, ruleRow(group, {rbHyr1}));
  line({}, ruleRow(group, {rbHyr2}));
  line({}, ruleRow(group, {text(u"每月会员日从"_s), comHyrmy1, text(u"至"_s), comHyrmy2, text(u"日"_s)}));
  line({}, ruleRow(group, {text(u"单次会员日从"_s), dateHyr1, text(u"至"_s), dateHyr2, text(u"日"_s)}));
  line(u"会员日所有商品折扣："_s, ruleRow(group, {tHyrzk}));
  line({}, ruleRow(group, {btnSaveJf}));
  grid->setRowStretch(r, 1);
  grid->setColumnStretch(1, 1);

  connect(comSrjflx, &QComboBox::currentIndexChanged, this, [this](int mode) { tSrjfts->setEnabled(mode == 1); });
  connect(btnSaveJf, &QPushButton::clicked, this, &TF_Hyksz::btnSaveJfClick);
  return group;
}

void TF_Hyksz::formActivate() {
  openUnlessOpen(F_DataModule->Q_Hyfl, kLevelsSql);
  openUnlessOpen(F_DataModule->Q_Hyyh, kSchemesSql);
  comJfgz->clear();
  comJfgz->addItems({u"储值时积分"_s, u"消费时积分"_s});
  comSrjflx->clear();
  comSrjflx->addItems({u"当天"_s, u"前后"_s});
  showPointsRules(members::readPointsRules());
}

void TF_Hyksz::formClose() {
  F_DataModule->Q_Hyfl.close();
  F_DataModule->Q_Hyyh.close();
}

void TF_Hyksz::showPointsRules(const members::PointsRules& r) {
  comJfgz->setCurrentIndex(r.rule == 0 ? 0 : 1);
  tMfje->setValue(r.amountPerPoint);
  tDbjf->setValue(r.multiple);
  showStoredDate(dateDbrq1, r.multipleFrom);
  showStoredDate(dateDbrq2, r.multipleTo);
  comSrjflx->setCurrentIndex(r.birthdayMode == 1 ? 1 : 0);
  tSrjfts->setValue(r.birthdayDays);
  tSrjfts->setEnabled(comSrjflx->currentIndex() == 1);
  tSrjfbs->setValue(r.birthdayMultiple);
  chkYelj->setChecked(r.carryOver);
  const QList<QRadioButton*> modes{rbHyr0, rbHyr1, rbHyr2};
  modes.value(r.memberDayMode, rbHyr0)->setChecked(true);
  comHyrmy1->setCurrentIndex(comHyrmy1->findText(r.monthDayFrom));
  comHyrmy2->setCurrentIndex(comHyrmy2->findText(r.monthDayTo));
  showStoredDate(dateHyr1, r.periodFrom);
  showStoredDate(dateHyr2, r.periodTo);
  tHyrzk->setValue(r.memberDayDiscount);
}

members::PointsRules TF_Hyksz::enteredPointsRules() const {
  return {.rule = comJfgz->currentIndex(),
          .amountPerPoint = tMfje->value(),
          .multiple = tDbjf->value(),
          .multipleFrom = dateDbrq1->date().toString(kRuleDateFormat),
          .multipleTo = dateDbrq2->date().toString(kRuleDateFormat),
          .birthdayMode = comSrjflx->currentIndex(),
          .birthdayDays = tSrjfts->value(),
          .birthdayMultiple = tSrjfbs->value(),
          .carryOver = chkYelj->isChecked(),
          .memberDayMode = rbHyr2->isChecked()   ? 2
                           : rbHyr1->isChecked() ? 1
                                                 : 0,
          .monthDayFrom = comHyrmy1->currentText(),
          .monthDayTo = comHyrmy2->currentText(),
          .periodFrom = dateHyr1->date().toString(kRuleDateFormat),
          .periodTo = dateHyr2->date().toString(kRuleDateFormat),
          .memberDayDiscount = tHyrzk->value()};
}

void TF_Hyksz::btnSaveJfClick() {
  const members::PointsRules rules = enteredPointsRules();
  if (const QString refusal = members::pointsRulesRefusal(rules); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (runGuarded([&] { members::savePointsRules(rules); })) qui::info(u"保存成功！"_s);
}

void TF_Hyksz::btnAddClick() { qui::runModal(*F_Hyfl_Add()); }

void TF_Hyksz::btnModiClick() {
  if (!qui::gridHasRows(cxGrid1View)) return;
  if (listedKey(F_DataModule->Q_Hyfl, u"hl_sn"_s) == members::kBuiltInLevel) {
    qui::info(u"该会员等级是系统默认，不能修改！"_s);
    return;
  }
  qui::runModal(*F_Hyfl_Modi());
}

void TF_Hyksz::btnDelClick() {
  deleteListedRow(*cxGrid1View, u"hl_sn"_s, u"您确定要删除该等级信息吗！"_s, members::levelDeleteRefusal,
                  members::deleteLevel);
}

void TF_Hyksz::runSchemeDialog(qui::BaseForm& dialog) {
  passValue.clear();
  qui::runModal(dialog);
  const bool bonusRows = passValue == u"zs"_s;
  passValue.clear();
  if (bonusRows) qui::runModal(*F_Hyzs());
}

void TF_Hyksz::btnAdd2Click() { runSchemeDialog(*F_Hyyh_Add()); }

void TF_Hyksz::btnModi2Click() {
  if (!qui::gridHasRows(cxGrid2View)) return;
  if (listedKey(F_DataModule->Q_Hyyh, u"hh_sn"_s) == members::kBuiltInScheme) {
    qui::info(u"该优惠选项是系统默认，不能修改！"_s);
    return;
  }
  runSchemeDialog(*F_Hyyh_Modi());
}

void TF_Hyksz::btnDel2Click() {
  deleteListedRow(*cxGrid2View, u"hh_sn"_s, u"您确定要删除该优惠选项信息吗！"_s, members::schemeDeleteRefusal,
                  members::deleteScheme);
}

void TF_Hyksz::deleteListedRow(qui::DataGrid& grid, const QString& keyColumn, const QString& question,
                               const std::function<QString(const QString&)>& refusalOf,
                               const std::function<QString(const QString&)>& remove) {
  if (!qui::gridHasRows(&grid)) return;
  qdb::Query& list = *grid.query();
  const QString sn = listedKey(list, keyColumn);
  QString refusal = refusalOf(sn);
  if (refusal.isEmpty()) {
    if (!qui::question(question)) return;
    if (!runGuarded([&] { refusal = remove(sn); })) return;
  }
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  list.refresh();
}
