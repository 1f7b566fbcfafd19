#include "documents/partyfilter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/textsafety.h"
#include "core/warehousescope.h"
#include "platform/db/likepattern.h"
#include "platform/db/querymodel.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace docs {

const PartyListKind* partyListKind(PartyKind party) {
  static const PartyListKind supplier{u"jxc_ghsxx"_s,
                                      u"ghs_sn"_s,
                                      u"ghs_name"_s,
                                      u"ghs_jm"_s,
                                      u"ghs_lxr"_s,
                                      u"ghs_tele"_s,
                                      u"ghs_address"_s,
                                      u"ghs_forbid"_s,
                                      u"RzPanel_Ghs2"_s,
                                      u"供货商名称"_s,
                                      u"查询全部供货商"_s,
                                      {u"全部供货商"_s, u"当前供货商"_s},
                                      &TF_DataModule::Q_Ghsxx,
                                      &TF_DataModule::D_Ghsxx,
                                      u"编号"_s,
                                      &supplierPanel()};
  static const PartyListKind customer{u"jxc_khxx"_s,
                                      u"kh_sn"_s,
                                      u"kh_name"_s,
                                      u"kh_jm"_s,
                                      u"kh_lxr"_s,
                                      u"kh_tele"_s,
                                      u"kh_address"_s,
                                      u"kh_forbid"_s,
                                      u"RzPanel_Kh2"_s,
                                      u"客户名称"_s,
                                      u"查询全部客户"_s,
                                      {u"全部客户"_s, u"当前客户"_s},
                                      &TF_DataModule::Q_Khxx,
                                      &TF_DataModule::D_Khxx,
                                      u"客户编号"_s,
                                      &customerPanel()};
  switch (party) {
    case PartyKind::Supplier:
      return &supplier;
    case PartyKind::Customer:
      return &customer;
    case PartyKind::None:
      break;
  }
  return nullptr;
}

QString partySearchKey(const PartyListKind& kind, const QString& text) {
  const QString key = safeText(text.trimmed());
  return kind.everyParty.contains(key) ? QString() : key;
}

PartyFilterPanel::PartyFilterPanel(const PartyListKind& kind, QLineEdit* box, QWidget* parent)
    : QFrame(parent), kind_(kind), box_(box), query_(&F_DataModule->ADOConn) {
  setObjectName(kind.panelName);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  cxGrid4 = new qui::DataGrid(this);
  cxGrid4->setObjectName(u"cxGrid4"_s);
  model_ = new qdb::QueryModel(&query_, this);
  cxGrid4->setQueryModel(model_);
  layout->addWidget(cxGrid4, 1);
  auto* row = new QHBoxLayout;
  chkAll = new QCheckBox(kind.allCaption, this);
  chkAll->setObjectName(kind.panelName == u"RzPanel_Kh2" ? u"chkKhAll"_s : u"chkGhsAll"_s);
  chkAll->setStyleSheet(u"color: red"_s);
  row->addWidget(chkAll);
  row->addStretch(1);
  btnOK2 = qui::namedButton(this, u"btnOK2"_s, u"确定(F5)"_s);
  btnExit2 = qui::namedButton(this, u"btnExit2"_s, u"退出(Esc)"_s);
  row->addWidget(btnOK2);
  row->addWidget(btnExit2);
  layout->addLayout(row);
  hide();

  connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) { showFiltered(text); });
  connect(btnOK2, &QPushButton::clicked, this, &PartyFilterPanel::takeCurrent);
  connect(cxGrid4, &QAbstractItemView::doubleClicked, this, &PartyFilterPanel::takeCurrent);
  connect(btnExit2, &QPushButton::clicked, this, [this] {
    hide();
    box_->setFocus();
  });
  connect(chkAll, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chooseAll();
  });
}

void PartyFilterPanel::showFiltered(const QString& text) {
  {
    const QSignalBlocker block(chkAll);
    chkAll->setChecked(false);
  }
  const QString key = partySearchKey(kind_, text);
  QVariantMap p{{u"p"_s, qdb::containsPattern(key)}};
  QString scope;
  if (scopedByWarehouse()) {
    scope = u" and "_s + warehouseScopeCondition(u"ck_sn"_s, u"op"_s);
    p.insert(u"op"_s, curOperatorSn);
  }
  // LIKE ignores the case of Latin letters, as the chooser's filter does.
  openQuery(query_,
            u"select [%1], [%2], [%3], [%4], [%5] from [%6] where ifnull([%7], 0) = 0%8 and (ifnull([%2], '') like :p "
            u"escape '\\' "
            "or ifnull([%9], '') like :p escape '\\' or ifnull([%1], '') like :p escape '\\' "
            "or ifnull([%4], '') like :p escape '\\' or ifnull([%5], '') like :p escape '\\') order by id"_s.arg(
                plainName(kind_.key), plainName(kind_.name), plainName(kind_.contact), plainName(kind_.phone),
                plainName(kind_.address), plainName(kind_.table), plainName(kind_.forbidden), scope,
                plainName(kind_.shortCode)),
            p);
  for (const auto& [column, caption] : {std::pair{kind_.key, u"编号"_s},
                                        {kind_.name, kind_.nameCaption},
                                        {kind_.contact, u"联系人"_s},
                                        {kind_.phone, u"联系电话"_s},
                                        {kind_.address, u"联系地址"_s}})
    cxGrid4->setCaption(column, caption);
  if (query_.recordCount() > 0) cxGrid4->setCurrentIndex(cxGrid4->model()->index(0, 0));
  place();
  show();
  raise();
}

void PartyFilterPanel::place() {
  QWidget* area = parentWidget();
  const QPoint at = box_->mapTo(area, QPoint(0, box_->height()));
  const int width = std::min(620, area->width() - 8);
  const int height = std::min(280, area->height() - at.y() - 4);
  setGeometry(std::clamp(at.x(), 4, std::max(4, area->width() - width - 4)), at.y(), width, std::max(120, height));
}

void PartyFilterPanel::takeCurrent() {
  if (!query_.isOpen() || query_.recordCount() == 0) return;
  const int row = cxGrid4->currentIndex().isValid() ? cxGrid4->currentIndex().row() : 0;
  box_->setText(query_.value(row, kind_.name).toString());
  hide();
  emit chosen();
}

void PartyFilterPanel::chooseAll() {
  box_->setText(kind_.everyParty.value(0));
  hide();
  emit chosen();
}

namespace {

// The widget holds its window's focus (the window need not be the active one).
bool holdsFocus(const QWidget* w) { return w->window()->focusWidget() == w; }

}  // namespace

bool PartyFilterPanel::handleKey(QKeyEvent* event) {
  if (!isVisible()) return false;
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!plain) return false;
  switch (event->key()) {
    case Qt::Key_F5:
      takeCurrent();
      return true;
    case Qt::Key_Escape:
      hide();
      box_->setFocus();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!holdsFocus(cxGrid4)) return false;
      takeCurrent();
      return true;
    case Qt::Key_Down:
      if (!holdsFocus(box_)) return false;
      cxGrid4->setFocus();
      return true;
    default:
      return false;
  }
}

}  // namespace docs
