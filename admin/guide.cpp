/*
 * Leads a user through five stacked pages, numbered from 1 while the stack's indexes start at 0.
 * formActivate() resets the choices and shows page 1 on a new showing; after that the button
 * handlers decide whether to write, to stay or to call showPage(). Page 2 keeps what it saved in
 * enteredCompany_, which page 3 needs after a full wipe. Both ways into page 3 call
 * proposeClearing() first, so that its preset choice fits the present data. Choosing the sample
 * data on page 1, or completing page 5, closes the dialog with accept().
 */
#include "admin/guide.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "admin/clearingcounts.h"
#include "admin/sjql.h"
#include "admin/xtwh.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/para.h"
#include "core/rights.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

// The help centre's "使用向导" opens the guide by name.
QUARROW_COMMAND_FORM(TF_Guide, F_Guide)

namespace {

// Qt makes radio buttons with the same parent exclude one another, so passing the page as parent
// gives each page its own group.
QRadioButton* makeChoice(QWidget* parent, QVBoxLayout* layout, const QString& name, const QString& caption) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  layout->addWidget(r);
  return r;
}

}  // namespace

const QStringList& TF_Guide::basicDataCommands() {
  // Entry i runs under caption i of setCaptions in the constructor: key 0, admin, belongs to
  // btnSet1. The loop there runs to the length of this list, so a key added without its caption
  // would read past that array.
  static const QStringList keys = {u"admin"_s, u"ghsgl"_s, u"khgl"_s, u"ckgl"_s, u"user"_s, u"spxxgl"_s, u"xtcs"_s};
  return keys;
}

TF_Guide::TF_Guide(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Guide"_s);
  setWindowTitle(u"使用向导"_s);
  auto* outer = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  heading_->setObjectName(u"lblHeading"_s);
  QFont big = heading_->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  heading_->setFont(big);
  outer->addWidget(heading_);

  auto* middle = new QHBoxLayout;
  auto* stepBox = new QVBoxLayout;
  // The labels are kept in page order, because showPage() finds the current step at index page -
  // 1.
  for (const QString& s : {u"第一步：使用方式"_s, u"第二步：单位信息"_s, u"第三步：清理数据"_s, u"第四步：基本信息"_s,
                           u"第五步：建立库存"_s}) {
    auto* l = new QLabel(s, this);
    steps_.append(l);
    stepBox->addWidget(l);
  }
  stepBox->addStretch(1);
  middle->addLayout(stepBox);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName(u"pages"_s);
  middle->addWidget(pages_, 1);
  outer->addLayout(middle, 1);

  // Page 1: the way of use.
  QWidget* p1 = makePage(u"注：第一步，选择使用方式"_s);
  auto* l1 = static_cast<QVBoxLayout*>(p1->layout());
  rData_ = makeChoice(p1, l1, u"rData"_s, u"我要使用软件自带的数据来熟悉它的功能"_s);
  rUse_ = makeChoice(p1, l1, u"rUse"_s, u"我要正式使用本系统，并进行系统初始化"_s);
  // The lambda reads btnOK1_ only when the choice toggles, so rData_ must not change before the
  // button is created below. The signal also fires when rUse_ switches rData_ off, so one
  // connection serves both captions.
  connect(rData_, &QRadioButton::toggled, this, [this](bool on) { btnOK1_->setText(on ? u"确定"_s : u"下一步"_s); });
  l1->addStretch(1);
  auto* r1 = new QHBoxLayout;
  r1->addStretch(1);
  btnOK1_ = qui::namedButton(nullptr, u"btnOK1"_s, u"确定"_s);
  r1->addWidget(btnOK1_);
  l1->addLayout(r1);
  connect(btnOK1_, &QPushButton::clicked, this, [this] { btnOK1Click(); });

  // Page 2: own company data.
  QWidget* p2 = makePage(u"注：第二步，填写用户信息(用户可以不填写)！"_s);
  auto* l2 = static_cast<QVBoxLayout*>(p2->layout());
  auto* form = new QFormLayout;
  tname_ = new QLineEdit(p2);
  tjc_ = new QLineEdit(p2);
  ttele_ = new QLineEdit(p2);
  taddress_ = new QLineEdit(p2);
  // These arrays run in parallel with edits: index 3 gives taddress_ its name, its caption and its
  // limit of 128 characters.
  const int widths[] = {32, 32, 32, 128};
  const QString names[] = {u"tname"_s, u"tjc"_s, u"ttele"_s, u"taddress"_s};
  const QString captions[] = {u"公司全名："_s, u"公司简称："_s, u"联系电话："_s, u"联系地址："_s};
  QLineEdit* edits[] = {tname_, tjc_, ttele_, taddress_};
  for (int i = 0; i < 4; ++i) {
    edits[i]->setObjectName(names[i]);
    edits[i]->setMaxLength(widths[i]);
    form->addRow(captions[i], edits[i]);
  }
  l2->addLayout(form);
  l2->addStretch(1);

  // Page 3: clearing.
  QWidget* p3 = makePage(u"注：第三步，清除当前数据库中的数据！"_s);
  auto* l3 = static_cast<QVBoxLayout*>(p3->layout());
  auto* warn = new QLabel(
      u"提醒：此操作是危险操作，将会删除数据库中您所选中项对应的数据信息。\n建议您在清理数据库之前，先"
      "<a href=\"backup\">对数据库进行备份</a>操作。"_s,
      p3);
  warn->setObjectName(u"lblBackup"_s);
  warn->setTextFormat(Qt::RichText);
  // Rich text treats a line feed as mere white space, so it is replaced by an HTML line break.
  warn->setText(warn->text().replace(u'\n', u"<br>"_s));
  warn->setWordWrap(true);
  connect(warn, &QLabel::linkActivated, this, [this] { backupLinkClick(); });
  l3->addWidget(warn);
  // The positions carry meaning: 0 to 2 match the kinds array in btnNext3Click(), and 3 skips the
  // clearing.
  rClear_ = {
      makeChoice(p3, l3, u"rClear1"_s, u"我要清除所有数据，然后重新录入。仅保留admin用户，且密码设置为空。"_s),
      makeChoice(p3, l3, u"rClear2"_s, u"我准备保留商品基本信息(不包括库存信息)和操作员信息，其它的都清除。"_s),
      makeChoice(p3, l3, u"rClear3"_s, u"我需要保留供货商、客户、操作员、员工、仓库信息和会员信息，其它的都清除。"_s),
      makeChoice(p3, l3, u"rClear4"_s, u"跳出该步骤，不清除任何数据。"_s),
  };
  l3->addStretch(1);
  l3->addWidget(clearingProgressRow(progress_, p3));

  // Page 4: basic data.
  QWidget* p4 = makePage(u"注：第四步，设置基础数据(请根据按钮上面的数字序号进行设置)！"_s);
  auto* l4 = static_cast<QVBoxLayout*>(p4->layout());
  auto* grid = new QGridLayout;
  const QString setCaptions[] = {u"（1）设置操作员"_s,   u"（2）设置供货商信息"_s, u"（3）设置客户信息"_s,
                                 u"（4）设置仓库信息"_s, u"（5）设置员工信息"_s,   u"（6）设置商品信息"_s,
                                 u"（7）系统参数设置"_s};
  // Two buttons go in a row: i = 5 lands in row 2, column 1, and i = 6 alone in row 3, column 0.
  for (int i = 0; i < basicDataCommands().size(); ++i) {
    auto* b = qui::namedButton(nullptr, u"btnSet%1"_s.arg(i + 1), setCaptions[i]);
    b->setMinimumWidth(160);
    const QString key = basicDataCommands()[i];
    connect(b, &QPushButton::clicked, this, [key] { runCommand(key); });
    grid->addWidget(b, i / 2, i % 2);
  }
  l4->addLayout(grid);
  l4->addStretch(1);

  // Page 5: opening stock or first purchase.
  QWidget* p5 = makePage(u"注：第五步，建立库存(请选择建立期初库存或进行采购开单)！"_s);
  auto* l5 = static_cast<QVBoxLayout*>(p5->layout());
  rSele51_ = makeChoice(p5, l5, u"rSele51"_s, u"我已经有商品存货，对这些商品建立期初库存。"_s);
  rSele52_ = makeChoice(p5, l5, u"rSele52"_s, u"我有新的采购业务，进行商品采购开单操作。"_s);
  l5->addStretch(1);

  // 上一步 / 下一步 of pages 2 to 5.
  for (int page = 2; page <= 5; ++page) {
    QWidget* p = pages_->widget(page - 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* prior = qui::namedButton(nullptr, u"btnPrior%1"_s.arg(page), u"上一步"_s);
    auto* next = qui::namedButton(nullptr, u"btnNext%1"_s.arg(page), page == 5 ? u"完成"_s : u"下一步"_s);
    row->addWidget(prior);
    row->addWidget(next);
    static_cast<QVBoxLayout*>(p->layout())->addLayout(row);
    connect(prior, &QPushButton::clicked, this, [this, page] {
      // The data may have changed since page 3 was left, through a clearing or a form opened from
      // page 4, so the proposal is worked out afresh.
      if (page == 4) proposeClearing();
      showPage(page - 1);
    });
    connect(next, &QPushButton::clicked, this, [this, page] {
      switch (page) {
        case 2:
          btnNext2Click();
          break;
        case 3:
          btnNext3Click();
          break;
        case 4:
          showPage(5);
          break;
        default:
          btnNext5Click();
          break;
      }
    });
  }

  auto* bottom = new QHBoxLayout;
  footer_ = new QLabel(this);
  footer_->setObjectName(u"lblFooter"_s);
  footer_->setWordWrap(true);
  bottom->addWidget(footer_, 1);
  auto* cancel = qui::namedButton(nullptr, u"btnCancel"_s, u"取消(Esc)"_s);
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  bottom->addWidget(cancel);
  outer->addLayout(bottom);
  resize(720, 440);
}

QWidget* TF_Guide::makePage(const QString& note) {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* n = new QLabel(note, page);
  // The page is not in the stack yet, so count() + 1 is its own number: the first call finds 0
  // pages and names lblNote1. Pages must therefore be made in their order.
  n->setObjectName(u"lblNote%1"_s.arg(pages_->count() + 1));
  l->addWidget(n);
  pages_->addWidget(page);
  return page;
}

int TF_Guide::page() const { return pages_->currentIndex() + 1; }

void TF_Guide::showPage(int page) {
  pages_->setCurrentIndex(page - 1);
  // The weight is set on all labels, so that the step just left loses its bold: page 3 makes only
  // index 2 bold.
  for (int i = 0; i < steps_.size(); ++i) {
    QFont f = steps_[i]->font();
    f.setBold(i == page - 1);
    steps_[i]->setFont(f);
  }
}

void TF_Guide::formActivate() {
  heading_->setText(u"欢迎使用"_s + brandShort + u"进销存管理系统"_s);
  footer_->setText(u"注：本向导适用于刚接触"_s + brandShort +
                   u"软件的用户。目的在于为用户展现软件的设置及使用顺序。"_s);
  // Coming back from a form of step 4 (or the backup) keeps the step and what was entered.
  if (!takeShowing()) return;
  rData_->setChecked(true);
  // setChecked() emits toggled only on a change, so the caption is set here as well for when
  // rData_ was already checked.
  btnOK1_->setText(u"确定"_s);
  progress_->setValue(0);
  // The clearing choices are the administrator's; any other operator can only skip the step.
  const bool administrator = curRoleSn == kAdministratorRole;
  for (int i = 0; i < 3; ++i) rClear_[i]->setEnabled(administrator);
  rSele52_->setChecked(true);
  // Otherwise a full wipe could write back company data stored in an earlier showing, even if page
  // 2 was left empty this time.
  enteredCompany_.reset();
  showPage(1);
}

void TF_Guide::proposeClearing() {
  // A wipe is proposed only where it loses nothing: on a database with nothing of the shop's
  // own yet. Anywhere else, and for an operator who may not clear, the step is skipped.
  const bool administrator = curRoleSn == kAdministratorRole;
  // Choice 0, the full wipe, needs both conditions; if either fails, choice 3 is preset.
  rClear_[administrator && !holdsOwnData(countClearable()) ? 0 : 3]->setChecked(true);
}

void TF_Guide::btnOK1Click() {
  if (rData_->isChecked()) {
    accept();
    return;
  }
  // The fields are loaded each time page 2 is entered from page 1, which replaces any unsaved
  // typing in them.
  setCompanyValue();
  showPage(2);
}

void TF_Guide::setCompanyValue() {
  const OwnCompany& company = ownCompany();
  tname_->setText(company.name);
  tjc_->setText(company.shortName);
  ttele_->setText(company.tele);
  taddress_->setText(company.address);
  // The company data belong to the system settings: only who may open them changes them here.
  const bool mayEdit = commandAllowed(u"xtcs"_s);
  // The read-only state also carries this decision to btnNext2Click(), which saves nothing while
  // tname_ is read-only.
  for (QLineEdit* e : {tname_, tjc_, ttele_, taddress_}) e->setReadOnly(!mayEdit);
}

void TF_Guide::btnNext2Click() {
  // The page may be left empty: without a full name nothing is written and the guide goes on.
  const QString name = tname_->text().trimmed();
  if (!name.isEmpty() && !tname_->isReadOnly()) {
    const OwnCompany entered{.name = name,
                             .shortName = tjc_->text().trimmed(),
                             .tele = ttele_->text().trimmed(),
                             .address = taddress_->text().trimmed()};
    saveOwnCompany(entered);
    // Remembered only once saveOwnCompany() has returned without throwing.
    enteredCompany_ = entered;
  }
  proposeClearing();
  showPage(3);
}

void TF_Guide::btnNext3Click() {
  if (rClear_[3]->isChecked()) {
    if (qui::question(u"您确定不清除任何数据，准备进行下一步吗？"_s)) showPage(4);
    return;
  }
  if (!administratorOnly()) return;
  if (!qui::question(u"您确定要进行数据清理操作吗？"_s)) return;
  const Clearing kinds[] = {Clearing::Everything, Clearing::KeepGoods, Clearing::KeepMasterData};
  Clearing kind = Clearing::Everything;
  for (int i = 0; i < 3; ++i)
    if (rClear_[i]->isChecked()) kind = kinds[i];
  // Counted before anything is deleted, since the report needs the numbers from before and after.
  const ClearableCounts before = countClearable();
  {
    qui::ProgressShow shown(progress_);
    qdb::Transaction transaction(F_DataModule->ADOConn);
    // Leaving here passes by the commit and the report, and the guide stays on page 3.
    if (!clearDatabase(kind, shown.progress())) return;
    // Wiping everything puts the company back at its default row: what step 2 stored stays.
    if (kind == Clearing::Everything && enteredCompany_) saveOwnCompany(*enteredCompany_);
    transaction.commit();
    shown.finish();
  }
  qui::info(clearingReport(before, countClearable()));
  showPage(4);
}

void TF_Guide::backupLinkClick() {
  // The backup right of the maintenance window's 备份/恢复数据.
  if (!checkRight(u"qtcz"_s, 11)) {
    TF_Xtwh::dispMsg(u"备份/恢复数据库！"_s);
    return;
  }
  showCommandForm(u"TF_Backup2"_s);
}

// A missing right or a refused command leaves the guide open on page 5, where the other choice can
// still be made. Once the opening-stock form has been called, or the purchase command gave any
// result but Refused, the guide closes.
void TF_Guide::btnNext5Click() {
  if (rSele51_->isChecked()) {
    // Opening stock has no command of its own: the maintenance window's right for it applies.
    if (!checkRight(u"qtcz"_s, 14)) {
      TF_Xtwh::dispMsg(u"期初建账！"_s);
      return;
    }
    showCommandForm(u"TF_Qcjz"_s);
  } else if (runCommand(u"cgjh"_s) == CommandResult::Refused) {
    return;
  }
  accept();
}
