#include "documents/pendingtab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QAction>
#include <tuple>
#include "admin/commands.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/guards.h"
#include "core/posting/postingerror.h"
#include "core/rights.h"
#include "core/textsafety.h"
#include "documents/documentkind.h"
#include "documents/documentservice.h"
#include "documents/staging.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "documents/formwidgets.h"
#include "documents/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace docs {

PendingTab::PendingTab(const QString& listTitle, QWidget* parent) : QWidget(parent), listTitle_(listTitle) {
  setObjectName(u"cxTab2"_s);
  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow_ = searchRow;
  searchRow->addWidget(new QLabel(u"请输入单据相关信息进行查询："_s, this));
  tchkKey = new QLineEdit(this);
  tchkKey->setObjectName(u"tchkKey"_s);
  qui::refuseReservedPunctuation(tchkKey);
  searchRow->addWidget(tchkKey, 1);
  btnSearch = namedButton(this, u"btnSearch"_s, u"查询(F2)"_s);
  searchRow->addWidget(btnSearch);
  layout->addLayout(searchRow);

  cxGrid21 = new qui::DataGrid(this);
  cxGrid21->setObjectName(u"cxGrid21"_s);
  layout->addWidget(cxGrid21, 3);
  auto* linesRow = new QHBoxLayout;
  LabelDjhCaption = new QLabel(u"单据编号："_s, this);
  LabelDjhCaption->setObjectName(u"LabelDjhCaption"_s);
  linesRow->addWidget(LabelDjhCaption);
  LabelDjh = new QLabel(this);
  LabelDjh->setObjectName(u"LabelDjh"_s);
  linesRow->addWidget(LabelDjh, 1);
  btnAdd = namedButton(this, u"btnAdd"_s, u"新增商品"_s);
  btnTab2Modi = namedButton(this, u"btnTab2Modi"_s, u"修改商品"_s);
  btnDele = namedButton(this, u"btnDele"_s, u"删除商品"_s);
  for (QPushButton* b : {btnAdd, btnTab2Modi, btnDele}) {
    b->setEnabled(false);
    linesRow->addWidget(b);
  }
  layout->addLayout(linesRow);
  cxGrid22 = new qui::DataGrid(this);
  cxGrid22->setObjectName(u"cxGrid22"_s);
  layout->addWidget(cxGrid22, 2);

  auto* commands = new QHBoxLayout;
  auto* note = new QLabel(u"说明：“待审核”的单据只有变成“已审核”状态后，\n才能使库存量、账务等信息发生变化。“已审核”状态\n的单据不允许再修改，“待审核”的允许修改。"_s, this);
  commands->addWidget(note, 1);
  btn_Chakan2 = namedButton(this, u"btn_Chakan2"_s, u"查看单据"_s);
  btn_Dele2 = namedButton(this, u"btn_Dele2"_s, u"删除单据"_s);
  btn_Check = namedButton(this, u"btn_Check"_s, u"审核全部"_s);
  btn_Date = namedButton(this, u"btn_Date"_s, u"更改日期"_s);
  btn_Export2 = namedButton(this, u"btn_Export2"_s, u"导出"_s);
  btn_Prin = namedButton(this, u"btn_Prin"_s, u"打印"_s);
  btn_Exit2 = namedButton(this, u"btn_Exit2"_s, u"退出"_s);
  for (QPushButton* b : {btn_Chakan2, btn_Dele2, btn_Check, btn_Date, btn_Export2, btn_Prin, btn_Exit2}) commands->addWidget(b);
  layout->addLayout(commands);
  commandRow_ = commands;

  connect(btnSearch, &QPushButton::clicked, this, &PendingTab::runSearch);
  connect(tchkKey, &QLineEdit::returnPressed, this, &PendingTab::runSearch);
  connect(btn_Export2, &QPushButton::clicked, this, [this] {
    if (gridHasRows(cxGrid21)) qui::exportGridWithDialog(*cxGrid21, listTitle_);
  });
  connect(btn_Prin, &QPushButton::clicked, this, [this] { previewGridList(*cxGrid21, listTitle_); });
  connect(btn_Exit2, &QPushButton::clicked, this, [this] { window()->close(); });
  connect(cxGrid21, &qui::DataGrid::clicked, this, [this] {
    if (showSelectedLines) showSelectedLines();
  });
}

void PendingTab::runSearch() {
  if (search) search();
}

QPushButton* PendingTab::addCommand(const QString& name, const QString& caption) {
  QPushButton* button = namedButton(this, name, caption);
  commandRow_->insertWidget(commandRow_->indexOf(btn_Export2), button);
  return button;
}

}  // namespace docs

// ---- the commands of a bound kind ----
namespace docs {

void PendingTab::bind(DocumentService& service, const DocumentKind& kind, PendingHooks hooks) {
  service_ = &service;
  kind_ = &kind;
  hooks_ = std::move(hooks);
  cxGrid21->setQueryModel(&F_DataModule->D_Shdj);
  cxGrid22->setQueryModel(&F_DataModule->D_Shsp);
  // The party and date-order choices lead the search row of a tab the frame drives.
  tGhsName = new QLineEdit(this);
  tGhsName->setObjectName(u"tGhsName"_s);
  qui::refuseReservedPunctuation(tGhsName);
  comSort = new QComboBox(this);
  comSort->setObjectName(u"comSort"_s);
  comSort->addItems({u"顺序"_s, u"倒序"_s});
  auto* partyLabel = new QLabel(kind.party == PartyKind::Customer ? u"客户名称："_s : u"供货商名称："_s, this);
  int at = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{partyLabel, tGhsName, new QLabel(u"日期排列："_s, this), comSort})
    searchRow_->insertWidget(at++, w);
  partyLabel->setVisible(!kind.tables.party.isEmpty());
  tGhsName->setVisible(!kind.tables.party.isEmpty());
  connect(tGhsName, &QLineEdit::returnPressed, this, &PendingTab::runSearch);
  connect(comSort, &QComboBox::currentIndexChanged, this, &PendingTab::runSearch);
  search = [this] {
    hooks_.openList(currentSearch());
    showLines();
    if (isVisible()) cxGrid21->setFocus();
  };
  showSelectedLines = [this] { showLines(); };
  connect(btnAdd, &QPushButton::clicked, this, &PendingTab::addGoods);
  connect(btnTab2Modi, &QPushButton::clicked, this, &PendingTab::modifyLine);
  connect(cxGrid22, &QAbstractItemView::doubleClicked, this, &PendingTab::modifyLine);
  connect(btnDele, &QPushButton::clicked, this, &PendingTab::deleteLine);
  connect(btn_Dele2, &QPushButton::clicked, this, &PendingTab::deleteDocument);
  connect(btn_Check, &QPushButton::clicked, this, &PendingTab::auditAll);
  connect(btn_Date, &QPushButton::clicked, this, &PendingTab::editHeader);
  connect(btn_Chakan2, &QPushButton::clicked, this, &PendingTab::viewSelected);
  connect(cxGrid21, &QAbstractItemView::doubleClicked, this, &PendingTab::viewSelected);
  cxGrid21->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* auditOne = new QAction(u"单据审核(&W)"_s, cxGrid21);
  auditOne->setObjectName(u"mnuCheckOne"_s);
  connect(auditOne, &QAction::triggered, this, &PendingTab::auditSelected);
  cxGrid21->addAction(auditOne);
  // The line grid's menu: each item runs, and is enabled like, its button.
  cxGrid22->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const auto& [name, caption, button] : {std::tuple{u"mnuAddLine"_s, u"增加商品(&X)"_s, btnAdd},
                                              std::tuple{u"mnuModifyLine"_s, u"修改商品(&Y)"_s, btnTab2Modi},
                                              std::tuple{u"mnuDeleteLine"_s, u"删除商品 (&Z)"_s, btnDele}}) {
    auto* item = new QAction(caption, cxGrid22);
    item->setObjectName(name);
    item->setEnabled(button->isEnabled());
    connect(item, &QAction::triggered, button, &QPushButton::click);
    cxGrid22->addAction(item);
    lineMenu_.append({item, button});
  }
}

int PendingTab::selectedRow() const {
  qdb::Query& q = F_DataModule->Q_Shdj;
  if (!q.isOpen() || q.recordCount() == 0) return -1;
  return cxGrid21->currentIndex().isValid() ? cxGrid21->currentIndex().row() : 0;
}

QString PendingTab::selectedValue(const QString& column) const {
  const int row = selectedRow();
  return row < 0 ? QString() : F_DataModule->Q_Shdj.value(row, column).toString();
}

QString PendingTab::selectedNumber() const { return kind_ ? selectedValue(kind_->tables.number) : QString(); }

void PendingTab::showLines() {
  const QString no = selectedNumber();
  const bool rows = !no.isEmpty();
  btnAdd->setEnabled(rows && (kind_->rights.pendingAdd == 0 || checkRight(kind_->rights.module, kind_->rights.pendingAdd)));
  btnTab2Modi->setEnabled(rows);
  btnDele->setEnabled(rows);
  for (const auto& [item, button] : lineMenu_) item->setEnabled(button->isEnabled());
  if (!rows) {
    F_DataModule->Q_Shsp.close();
    LabelDjh->clear();
    return;
  }
  LabelDjh->setText(no);
  hooks_.openLines(no);
}

PendingSearch PendingTab::currentSearch() const {
  PendingSearch s{safeText(tchkKey->text().trimmed()), safeText(tGhsName->text().trimmed()), comSort->currentIndex() == 1};
  // The words the supplier list puts into the box stand for every party.
  for (const QString& all : {u"全部供货商"_s, u"当前供货商"_s, u"全部客户"_s})
    if (s.partyKey == all) s.partyKey.clear();
  return s;
}

void PendingTab::reopenOn(const QString& docNo) {
  hooks_.openList(currentSearch());
  qdb::Query& q = F_DataModule->Q_Shdj;
  int row = 0;
  for (int i = 0; i < q.recordCount(); ++i)
    if (q.value(i, kind_->tables.number).toString() == docNo) row = i;
  if (q.recordCount() > 0) cxGrid21->setCurrentIndex(cxGrid21->model()->index(row, 0));
  showLines();
}

void PendingTab::updateCheckShdjYfje() {
  const QString no = selectedNumber();
  if (no.isEmpty()) return;
  qdb::Transaction tx(F_DataModule->ADOConn);
  hooks_.recompute(no);
  tx.commit();
  reopenOn(no);
}

void PendingTab::addGoods() {
  const QString no = selectedNumber();
  if (no.isEmpty() || !btnAdd->isEnabled()) return;
  QDialog* picker = commandForm(kind_->pickerForm);
  if (!picker) return;
  currentPickTarget() = {nullptr, no, selectedValue(kind_->tables.warehouse), selectedValue(kind_->tables.party)};
  passKey = kind_->tag + u"sh"_s;
  qui::runModal(*picker);
  passKey = kind_->tag;
  currentPickTarget() = {};
  updateCheckShdjYfje();
}

void PendingTab::modifyLine() {
  const QString no = selectedNumber();
  qdb::Query& lines = F_DataModule->Q_Shsp;
  if (no.isEmpty() || !lines.isOpen() || lines.recordCount() == 0) return;
  QDialog* dialog = commandForm(kind_->lineDialogForm);
  if (!dialog) return;
  const int row = cxGrid22->currentIndex().isValid() ? cxGrid22->currentIndex().row() : 0;
  lines.moveTo(row);
  const QVariant lineId = lines.value(row, u"id"_s);
  currentPickTarget() = {nullptr, no, selectedValue(kind_->tables.warehouse), selectedValue(kind_->tables.party)};
  openMode = kind_->tag + u"_modish"_s;
  passKey = kind_->tag + u"sh"_s;
  passDjh = lines.value(row, kind_->lineGoods).toString();
  qui::runModal(*dialog);
  passKey = kind_->tag;
  openMode.clear();
  passDjh.clear();
  currentPickTarget() = {};
  updateCheckShdjYfje();
  qdb::Query& reopened = F_DataModule->Q_Shsp;
  for (int i = 0; i < reopened.recordCount(); ++i)
    if (reopened.value(i, u"id"_s) == lineId) cxGrid22->setCurrentIndex(cxGrid22->model()->index(i, 0));
}

void PendingTab::deleteLine() {
  const QString no = selectedNumber();
  qdb::Query& lines = F_DataModule->Q_Shsp;
  if (no.isEmpty() || !lines.isOpen() || lines.recordCount() == 0) return;
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  const int row = cxGrid22->currentIndex().isValid() ? cxGrid22->currentIndex().row() : 0;
  const qint64 id = lines.value(row, u"id"_s).toLongLong();
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The last line takes its header with it; that deletes the document, so it is logged as one.
  if (service_->removePendingLine(no, id))
    writeLog(kind_->messages.logDelete + no);
  else
    hooks_.recompute(no);
  tx.commit();
  reopenOn(no);
}

void PendingTab::deleteDocument() {
  const QString no = selectedNumber();
  if (no.isEmpty() || !btn_Dele2->isEnabled()) return;
  if (qui::question(u"您确定要删除“待审核”单据吗！"_s)) {
    qdb::Transaction tx(F_DataModule->ADOConn);
    if (hooks_.afterDelete) hooks_.afterDelete(no);
    service_->removePending(no);
    tx.commit();
  }
  runSearch();
}

void PendingTab::auditSelected() {
  const QString no = selectedNumber();
  if (no.isEmpty() || !btn_Check->isEnabled()) return;
  const QString block = checkStocktakeBlock(no, selectedValue(kind_->tables.date));
  if (block != u"ok") return qui::info(block);
  // The confirmation reads the current row of Q_Shdj.
  F_DataModule->Q_Shdj.locate(kind_->tables.number, no);
  if (QDialog* dialog = commandForm(hooks_.checkDialog)) qui::runModal(*dialog);
  runSearch();
}

void PendingTab::auditAll() {
  qdb::Query& q = F_DataModule->Q_Shdj;
  if (!q.isOpen() || q.recordCount() == 0 || !btn_Check->isEnabled()) return;
  if (!qui::question(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"_s)) return;
  QList<std::pair<QString, QString>> documents;
  for (int row = 0; row < q.recordCount(); ++row)
    documents.append({q.value(row, kind_->tables.number).toString(), q.value(row, kind_->tables.date).toString()});
  // Each document is audited in its own transaction: a refusal is shown and the rest go on.
  for (const auto& [no, date] : documents) {
    const QString block = checkStocktakeBlock(no, date);
    if (block != u"ok") {
      qui::info(block);
      continue;
    }
    try {
      service_->audit(no);
    } catch (const PostingRefused& refused) {
      qui::info(refused.message());
    }
  }
  runSearch();
}

void PendingTab::editHeader() {
  const QString no = selectedNumber();
  if (no.isEmpty() || !btn_Date->isEnabled() || !hooks_.editHeader) return;
  const QString saved = hooks_.editHeader(no);
  if (!saved.isEmpty()) reopenOn(saved);
}

void PendingTab::viewSelected() {
  const QString no = selectedNumber();
  if (!no.isEmpty() && hooks_.view) hooks_.view(no);
}

}  // namespace docs
