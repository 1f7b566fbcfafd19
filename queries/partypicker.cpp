#include "queries/partypicker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/partners.h"
#include "platform/db/querymodel.h"
#include "platform/ui/datagrid.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace queries {

const PartyList& customerPartyList() {
  static const PartyList l{true,         u"kh_sn"_s,      u"kh_name"_s,    u"kh_jm"_s,    u"kh_lxr"_s,
                           u"kh_tele"_s, u"kh_address"_s, u"RzPanel_Kh"_s, u"客户名称"_s, false};
  return l;
}

const PartyList& supplierPartyList() {
  static const PartyList l{false,         u"ghs_sn"_s,      u"ghs_name"_s,     u"ghs_jm"_s,     u"ghs_lxr"_s,
                           u"ghs_tele"_s, u"ghs_address"_s, u"RzPanel_Ghs1"_s, u"供货商名称"_s, true};
  return l;
}

PartyPicker::PartyPicker(const PartyList& list, QLineEdit* box, QWidget* form) : QFrame(form), list_(list), box_(box) {
  setObjectName(list.panelName);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  query_.setDatabase(&F_DataModule->ADOConn);
  model_ = new qdb::QueryModel(&query_, this);
  grid = new qui::DataGrid;
  grid->setObjectName(list.panelName + u"Grid"_s);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setQueryModel(model_);
  for (const auto& [column, caption] : QList<QPair<QString, QString>>{{list.key, u"编号"_s},
                                                                      {list.name, list.nameCaption},
                                                                      {list.contact, u"联系人"_s},
                                                                      {list.phone, u"联系电话"_s},
                                                                      {list.address, u"联系地址"_s}})
    grid->setCaption(column, caption);
  btnOK = new QPushButton(u"确定(F5)"_s);
  btnOK->setObjectName(list.customers ? u"btnKhOK"_s : u"btnGhsOK"_s);
  btnExit = new QPushButton(u"退出(Esc)"_s);
  btnExit->setObjectName(list.customers ? u"btnKhExit"_s : u"btnGhsExit"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid);
  layout->addLayout(buttons);
  resize(560, 260);
  hide();

  connect(btnOK, &QPushButton::clicked, this, &PartyPicker::take);
  connect(btnExit, &QPushButton::clicked, this, &QWidget::hide);
  connect(grid, &QAbstractItemView::doubleClicked, this, &PartyPicker::take);
  connect(box, &QLineEdit::textEdited, this, [this](const QString& text) { showMatching(text); });
}

void PartyPicker::showMatching(const QString& text) {
  const QString key = text.trimmed();
  QVariantMap params = partnerListParams();
  const QString all = list_.customers ? customerListStatement() : supplierListStatement();
  // The panel shows the number, name, contact, telephone and address of each partner.
  QString sql = u"select %1, %2, %3, %4, %5 from ("_s.arg(list_.key, list_.name, list_.contact, list_.phone,
                                                          list_.address) +
                all + u")"_s;
  if (!key.isEmpty()) {
    QStringList columns{list_.name, list_.shortCode};
    if (list_.matchesNumber) columns << list_.key;
    sql += u" where "_s + containsAny(columns, u"p"_s, key, params);
  }
  query_.setSql(sql);
  query_.setParams(params);
  query_.open();
  place();
  show();
  raise();
}

void PartyPicker::place() {
  QWidget* form = parentWidget();
  QPoint at = box_->mapTo(form, QPoint(0, box_->height() + 2));
  const int width = std::min(560, form->width() - 8);
  at.setX(std::clamp(at.x(), 4, std::max(4, form->width() - width - 4)));
  setGeometry(at.x(), at.y(), width, std::min(260, std::max(120, form->height() - at.y() - 4)));
}

void PartyPicker::take() {
  if (!query_.isOpen() || query_.recordCount() == 0) return;
  pickedSn_ = query_.field(list_.key).asText();
  box_->setText(query_.field(list_.name).asText());
  hide();
  emit picked();
}

void PartyPicker::clear() {
  pickedSn_.clear();
  hide();
}

bool PartyPicker::handleKey(QKeyEvent* event) {
  if (!isVisible()) return false;
  switch (event->key()) {
    case Qt::Key_F5:
      take();
      return true;
    case Qt::Key_Escape:
      hide();
      box_->setFocus();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!grid->hasFocus()) return false;
      take();
      return true;
    case Qt::Key_Down:
      if (!box_->hasFocus()) return false;
      grid->setFocus();
      if (query_.recordCount() > 0) grid->selectRow(0);
      return true;
    default:
      return false;
  }
}

}  // namespace queries
