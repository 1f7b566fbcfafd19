/*
 * Runs three word lists, units, colours and specifications, with the same code. A WordList
 * describes each one: its table and columns, texts, length limit, the caller's box, and access to
 * its query and model. TF_WordList and TF_WordAdd work from that description alone, and the
 * classes at the end only choose the list and its add dialog. After a word is added, deleted or
 * confirmed, it or the word now current is handed back to the calling form's box; adding and
 * deleting read the list again first.
 */
#include "basicdata/goods/unitslists.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

// The fields are filled by position, and most are strings, so two swapped texts would still
// compile. The two lambdas look up F_DataModule when they are called, not when the list is built.
const WordList& unitsList() {
  static const WordList list{u"jxc_dw"_s,
                             u"dw_sn"_s,
                             u"dw_name"_s,
                             u"单位管理"_s,
                             u"单位名称"_s,
                             u"增加单位"_s,
                             u"单位名称："_s,
                             32,
                             false,
                             u"单位名称必须填写！"_s,
                             u"您确定要删除该单位信息吗！"_s,
                             u"ComDw"_s,
                             u"增加新单位..."_s,
                             [] { return &F_DataModule->Q_Dw; },
                             [] { return &F_DataModule->D_Dw; }};
  return list;
}

const WordList& coloursList() {
  static const WordList list{u"jxc_color"_s,
                             u"color_sn"_s,
                             u"color_name"_s,
                             u"颜色管理"_s,
                             u"颜色名称"_s,
                             u"颜色"_s,
                             u"颜色名称："_s,
                             16,
                             false,
                             u"颜色名称必须填写！"_s,
                             u"您确定要删除该颜色信息吗！"_s,
                             u"comColor"_s,
                             {},
                             [] { return &F_DataModule->Q_Color; },
                             [] { return &F_DataModule->D_Color; }};
  return list;
}

// The only one of the three lists with the reserved punctuation switch on, which TF_WordAdd
// applies to its input.
const WordList& specsList() {
  static const WordList list{u"jxc_ggxh"_s,
                             u"gg_sn"_s,
                             u"gg_name"_s,
                             u"规格型号"_s,
                             u"规格型号"_s,
                             u"增加规格型号"_s,
                             u"规格型号名称："_s,
                             32,
                             true,
                             u"规格型号名称必须填写！"_s,
                             u"您确定要删除该规格型号吗！"_s,
                             u"comGgxh"_s,
                             {},
                             [] { return &F_DataModule->Q_Ggxh; },
                             [] { return &F_DataModule->D_Ggxh; }};
  return list;
}

// A table name cannot be bound as a parameter, so it is put into the text; it comes from the fixed
// lists above. The newest word stands first.
void openWordQuery(const WordList& list) {
  openQuery(*list.query(), u"select * from %1 order by id desc"_s.arg(list.table));
}

namespace {
// The caller's box is refilled and the word selected.
void handWordBack(const WordList& list, const QString& word) { qui::handBack(list.comboField, word); }
}  // namespace

TF_WordAdd::TF_WordAdd(const WordList& list, QWidget* parent)
    : qui::RecordDialog(list.addCaption, parent), list_(list), name_(new QLineEdit(this)) {
  setWindowTitle(list.addCaption);
  name_->setMaxLength(list.maxLength);
  if (list.refusesReserved) qui::refuseReservedPunctuation(name_);
  addField(list.fieldCaption, name_, u"tname"_s);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
}

void TF_WordAdd::formActivate() {
  name_->clear();
  name_->setFocus();
}

// Returns false on a blank name, after the message and before anything is written.
bool TF_WordAdd::saveValue() {
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) {
    qui::info(list_.emptyMessage);
    return false;
  }
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    // For units this becomes "insert into jxc_dw (dw_sn, dw_name) values (:sn, :name)". The new
    // number is fetched after the transaction has begun, together with the insert that uses it.
    execSql(u"insert into %1 (%2, %3) values (:sn, :name)"_s.arg(list_.table, list_.keyColumn, list_.nameColumn),
            {{u"sn"_s, nextSn(list_.table, list_.keyColumn)}, {u"name"_s, safeText(name)}});
    tx.commit();
  }
  openWordQuery(list_);
  // The word is handed back as it was stored, after safeText(), so that it matches the entry in
  // the refilled box.
  handWordBack(list_, safeText(name));
  return true;
}

// The add dialog comes as a function and is fetched only when the add button is used.
TF_WordList::TF_WordList(const WordList& list, TF_WordAdd* (*addDialog)(), QWidget* parent)
    : qui::MasterListForm(parent), list_(list), addDialog_(addDialog) {
  setWindowTitle(list.listCaption);
  bindModel(list.model());
  grid()->setCaption(list.keyColumn, u"编号"_s);
  grid()->setCaption(list.nameColumn, list.nameCaption);
  // The query selects every column, so those not meant for display are hidden by name, with one
  // set for all three lists.
  for (const QString& hidden : {u"id"_s, u"color_jm"_s, u"color_date"_s, u"color_click"_s})
    grid()->setColumnHidden(hidden, true);
  // Words are only added or deleted here, not changed.
  control<QPushButton>(u"btnModi"_s)->hide();
  auto* ok = new QPushButton(u"确定"_s, this);
  ok->setObjectName(u"btnQd"_s);
  // Inserts the button before the last item of the row.
  buttonRow()->insertWidget(buttonRow()->count() - 1, ok);
  connect(ok, &QPushButton::clicked, this, &TF_WordList::okClick);
  resize(360, 420);
}

void TF_WordList::formActivate() { openWordQuery(list_); }

void TF_WordList::formClose() { list_.query()->close(); }

void TF_WordList::onAdd() { qui::runModal(*addDialog_()); }

// With no row to choose from, an empty word is handed back.
void TF_WordList::okClick() {
  qdb::Query& q = *list_.query();
  handWordBack(list_, q.isOpen() && !q.isEmpty() ? q.field(list_.nameColumn).asText() : QString());
  accept();
}

// q is the list's own query, so after the reopening it stands on a remaining word. That word goes
// to the caller's box in place of the deleted one, or an empty text when none is left.
void TF_WordList::onDelete() {
  qdb::Query& q = *list_.query();
  if (!qui::question(list_.deleteQuestion)) return;
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"delete from %1 where %2 = :sn"_s.arg(list_.table, list_.keyColumn),
            {{u"sn"_s, q.field(list_.keyColumn).asText()}});
    tx.commit();
  }
  openWordQuery(list_);
  handWordBack(list_, q.isEmpty() ? QString() : q.field(list_.nameColumn).asText());
}

// The lambda captures nothing and names its return type, which lets it convert to the plain
// function pointer that TF_WordList takes.
TF_Dwgl::TF_Dwgl(QWidget* parent)
    : TF_WordList(
          unitsList(), []() -> TF_WordAdd* { return F_Dwgl_Add(); }, parent) {}
TF_Color::TF_Color(QWidget* parent)
    : TF_WordList(
          coloursList(), []() -> TF_WordAdd* { return F_Color_Add(); }, parent) {}
TF_Ggxh::TF_Ggxh(QWidget* parent)
    : TF_WordList(
          specsList(), []() -> TF_WordAdd* { return F_Ggxh_Add(); }, parent) {}
