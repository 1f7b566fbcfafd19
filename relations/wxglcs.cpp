/*
 * Maintains the ready-made texts of one repair list at a time, directly in a grid. The type box
 * picks the list, and the entries are read into a shared query that the grid shows; adding,
 * renaming and deleting go through the repair list functions, after which the query is read again.
 * Adding inserts the row first and then opens its name cell for typing.
 */
#include "relations/wxglcs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/repairlists.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Wxgl_Cs, F_Wxgl_Cs)

TF_Wxgl_Cs::TF_Wxgl_Cs(QWidget* parent) : qui::MasterListForm(parent) {
  setObjectName(u"F_Wxgl_Cs"_s);
  setWindowTitle(u"维修参数清理"_s);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"参数类型："_s, this));
  comType = qui::named(new QComboBox(this), u"comType"_s);
  // The list's number is the item's place: "1" products … "5" repairers.
  comType->addItems({u"维修产品 "_s, u"随机附件"_s, u"故障描述"_s, u"维修情况"_s, u"维修人员"_s});
  row->addWidget(comType);
  auto* note = new QLabel(u"输入名称后请按 回车键"_s, this);
  note->setStyleSheet(u"color: red"_s);
  row->addWidget(note);
  row->addStretch(1);
  // The cast relies on the base form having a vertical box layout; index 0 puts the type row above
  // the grid.
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
  control<QPushButton>(u"btnModi"_s)->hide();
  bindModel(&F_DataModule->D_Wxd6);
  grid()->setColumnEditable(u"cs_name"_s, [this](int row, const QString& name) {
    qdb::Query& q = F_DataModule->Q_Wxd6;
    // Leaving the cell without a change writes nothing, and a row past the end of the query is
    // ignored.
    if (row >= q.recordCount() || q.value(row, q.columnIndex(u"cs_name"_s)).toString() == name) return;
    renameRepairListEntry(q.value(row, q.columnIndex(u"id"_s)).toLongLong(), name);
    q.reload();
  });
  connect(comType, &QComboBox::currentIndexChanged, this, &TF_Wxgl_Cs::listEntries);
  resize(520, 440);
}

void TF_Wxgl_Cs::formActivate() {
  if (!takeShowing()) return;
  // With the signal live, moving back to the first type would list the entries twice; when the box
  // is already there no signal comes at all. Blocking it and calling listEntries directly reads
  // them exactly once.
  const QSignalBlocker block(comType);
  comType->setCurrentIndex(0);
  listEntries();
}

void TF_Wxgl_Cs::formClose() { F_DataModule->Q_Wxd6.close(); }

void TF_Wxgl_Cs::listEntries() {
  openQuery(F_DataModule->Q_Wxd6, u"select id, cs_sn, cs_name from jxc_wxcs where cs_flag = :flag order by id"_s,
            {{u"flag"_s, QString::number(comType->currentIndex() + 1)}});
  grid()->setCaption(u"cs_sn"_s, u"参数编号"_s);
  grid()->setCaption(u"cs_name"_s, u"参数名称"_s);
  grid()->setColumnHidden(u"id"_s, true);
}

void TF_Wxgl_Cs::onAdd() {
  const qint64 id = addRepairListEntry(comType->currentIndex() + 1);
  listEntries();
  // Reading the list again loses the current row, so the new entry is found by its id before
  // onModify edits the current record.
  F_DataModule->Q_Wxd6.locate(u"id"_s, id);
  onModify();
}

void TF_Wxgl_Cs::onModify() {
  qdb::Query& q = F_DataModule->Q_Wxd6;
  const QModelIndex cell = grid()->model()->index(q.recNo(), q.columnIndex(u"cs_name"_s));
  grid()->setFocus();
  grid()->setCurrentIndex(cell);
  grid()->edit(cell);
}

void TF_Wxgl_Cs::onDelete() {
  if (!qui::question(u"您确定要删除当前选中的参数吗！"_s)) return;
  deleteRepairListEntry(F_DataModule->Q_Wxd6.field(u"id"_s).asInteger());
  listEntries();
}

bool TF_Wxgl_Cs::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    listEntries();
    return true;
  }
  return false;
}
