/*
 * Lets a form pick a supplier or customer from a panel under a name box. Typed text goes through
 * partySearchKey and usablePartiesWhere into the query behind the grid, which showMatching() reads
 * anew at each edit. take() and chooseAll() both write the box and pickedSn_, hide the panel and
 * then emit picked, so the form finds both up to date in its slot. A PartyList supplies the table,
 * columns and widget names, which lets one class serve both kinds of partner.
 */
#include "queries/partypicker.h"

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
#include "platform/db/querymodel.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace queries {

PartyList partyColumns(bool customers) {
  const QString p = customers ? u"kh_"_s : u"ghs_"_s;
  PartyList l;
  l.table = customers ? u"jxc_khxx"_s : u"jxc_ghsxx"_s;
  l.key = p + u"sn"_s;
  l.name = p + u"name"_s;
  l.shortCode = p + u"jm"_s;
  l.contact = p + u"lxr"_s;
  l.phone = p + u"tele"_s;
  l.address = p + u"address"_s;
  l.forbidden = p + u"forbid"_s;
  l.nameCaption = customers ? u"客户名称"_s : u"供货商名称"_s;
  return l;
}

namespace {

PartyList queryFormList(bool customers) {
  PartyList l = partyColumns(customers);
  l.panelName = customers ? u"RzPanel_Kh"_s : u"RzPanel_Ghs1"_s;
  l.matched = {l.name, l.shortCode};
  if (!customers) l.matched << l.key;
  l.gridName = l.panelName + u"Grid"_s;
  l.okName = customers ? u"btnKhOK"_s : u"btnGhsOK"_s;
  l.exitName = customers ? u"btnKhExit"_s : u"btnGhsExit"_s;
  return l;
}

}  // namespace

// The picker keeps a reference to its list, not a copy, so a list must outlive its pickers; these
// function-local statics do.
const PartyList& customerPartyList() {
  static const PartyList l = queryFormList(true);
  return l;
}

const PartyList& supplierPartyList() {
  static const PartyList l = queryFormList(false);
  return l;
}

QString partySearchKey(const PartyList& list, const QString& text) {
  const QString key = safeName(text.trimmed());
  // Only the whole word counts as every partner; a part of it stays an ordinary key and is
  // searched for.
  return list.everyParty.contains(key) ? QString() : key;
}

QString usablePartiesWhere(const PartyList& list, const QStringList& matched, const QString& key, QVariantMap& params) {
  // A partner whose forbid column is null counts as in use.
  QString where = u"ifnull(%1, 0) = 0"_s.arg(plainName(list.forbidden));
  if (scopedByWarehouse()) {
    where += u" and "_s + warehouseScopeCondition(u"ck_sn"_s, u"op"_s);
    params.insert(u"op"_s, curOperatorSn);
  }
  // Names, codes and numbers are stored as typed, addresses shaped (safeText).
  if (!key.isEmpty()) where += u" and "_s + containsEither(matched, u"p"_s, key, params);
  return where;
}

PartyPicker::PartyPicker(const PartyList& list, QLineEdit* box, QWidget* form)
    : QFrame(form), list_(list), box_(box), query_(&F_DataModule->ADOConn) {
  setObjectName(list.panelName);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  model_ = new qdb::QueryModel(&query_, this);
  grid = new qui::DataGrid(this);
  grid->setObjectName(list.gridName);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setQueryModel(model_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(grid, 1);
  auto* buttons = new QHBoxLayout;
  // Without a caption chkAll stays null, which showMatching() has to check for.
  if (!list.allCaption.isEmpty()) {
    chkAll = new QCheckBox(list.allCaption, this);
    chkAll->setObjectName(list.allName);
    chkAll->setStyleSheet(u"color: red"_s);
    buttons->addWidget(chkAll);
    connect(chkAll, &QCheckBox::toggled, this, [this](bool on) {
      if (on) chooseAll();
    });
  }
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, list.okName, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, list.exitName, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  layout->addLayout(buttons);
  hide();

  connect(btnOK, &QPushButton::clicked, this, &PartyPicker::take);
  connect(grid, &QAbstractItemView::doubleClicked, this, &PartyPicker::take);
  connect(btnExit, &QPushButton::clicked, this, [this] {
    hide();
    box_->setFocus();
  });
  // textEdited reports typing only, not setText, so the name that take() or chooseAll() writes
  // into the box does not open the panel again.
  connect(box, &QLineEdit::textEdited, this, [this](const QString& text) { showMatching(text); });
}

void PartyPicker::showMatching(const QString& text) {
  if (chkAll) {
    // chooseAll() leaves the tick set. It has to be cleared before the panel shows again, since
    // toggled fires only on a change and the next click would otherwise untick it and choose
    // nothing.
    const QSignalBlocker block(chkAll);
    chkAll->setChecked(false);
  }
  QVariantMap params;
  const QString where = usablePartiesWhere(list_, list_.matched, partySearchKey(list_, text), params);
  // The panel shows the number, name, contact, telephone and address of each partner; LIKE
  // ignores the case of Latin letters, as the short codes are typed.
  QStringList shown;
  for (const QString& column : {list_.key, list_.name, list_.contact, list_.phone, list_.address})
    shown << plainName(column);
  openQuery(query_, u"select %1 from %2 where %3 order by id"_s.arg(shown.join(u", "_s), plainName(list_.table), where),
            params);
  for (const auto& [column, caption] : {std::pair{list_.key, u"编号"_s},
                                        {list_.name, list_.nameCaption},
                                        {list_.contact, u"联系人"_s},
                                        {list_.phone, u"联系电话"_s},
                                        {list_.address, u"联系地址"_s}})
    grid->setCaption(column, caption);
  // The first match becomes current, so F5 right after typing takes it.
  if (query_.recordCount() > 0) grid->setCurrentIndex(grid->model()->index(0, 0));
  placeUnder(this, box_, 600, 120, 270);
  show();
  raise();
}

// The box must lie somewhere inside the panel's parent, as mapTo needs an ancestor. The panel
// moves left when it would pass the right edge: 600 wide for a box at x 500 in a parent 1000 wide,
// it starts at 1000 - 600 - 4 = 396.
void placeUnder(QWidget* panel, const QWidget* box, int width, int least, int most) {
  const QWidget* area = panel->parentWidget();
  const QPoint at = box->mapTo(area, QPoint(0, box->height() + 2));
  width = std::min(width, area->width() - 8);
  const int height = std::clamp(area->height() - at.y() - 4, least, most);
  panel->setGeometry(std::clamp(at.x(), 4, std::max(4, area->width() - width - 4)), at.y(), width, height);
}

// With no match nothing is emitted and the panel stays open; with no current row the first one is
// taken.
void PartyPicker::take() {
  if (!query_.isOpen() || query_.recordCount() == 0) return;
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  pickedSn_ = query_.value(row, list_.key).toString();
  box_->setText(query_.value(row, list_.name).toString());
  hide();
  emit picked();
}

// An empty pickedSn_ stands for no single partner. The box gets the first of the everyParty words,
// which partySearchKey later turns back into an empty key, or an empty text if the list has none.
void PartyPicker::chooseAll() {
  pickedSn_.clear();
  box_->setText(list_.everyParty.value(0));
  hide();
  emit picked();
}

// The box keeps its text; emptying it is left to the caller.
void PartyPicker::clear() {
  pickedSn_.clear();
  hide();
}

namespace {

// The widget holds its window's focus (the window need not be the active one).
bool holdsFocus(const QWidget* w) { return w->window()->focusWidget() == w; }

}  // namespace

// A false result leaves the key to the form. F5 and Esc work wherever the focus is while the panel
// shows, but Enter counts only in the grid and Down only in the box, so that Down inside the grid
// still moves through its rows.
bool PartyPicker::handleKey(QKeyEvent* event) {
  if (!isVisible()) return false;
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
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
      if (!holdsFocus(grid)) return false;
      take();
      return true;
    case Qt::Key_Down:
      if (!holdsFocus(box_)) return false;
      grid->setFocus();
      if (query_.recordCount() > 0) grid->selectRow(0);
      return true;
    default:
      return false;
  }
}

}  // namespace queries
