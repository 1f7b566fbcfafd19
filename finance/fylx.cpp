/*
 * Lists the types of one direction, expense or income, and edits them through a small dialog. The
 * direction comes from callerForm, set by the entry dialog that opened the list, and decides both
 * what is listed and what kind a new type becomes. List and dialog share Q_Fylx: the dialog loads
 * the current row, and the id it saved tells the list where to stand after reopening.
 */
#include "finance/fylx.h"

#include <QLineEdit>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/expensetypes.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// Gives 0 when the list is closed or empty; the callers here treat 0 as no type.
qint64 currentTypeId() {
  const qdb::Query& q = F_DataModule->Q_Fylx;
  return q.isOpen() && !q.isEmpty() ? q.field(u"id"_s).asInteger() : 0;
}

}  // namespace

TF_Fylx::TF_Fylx(QWidget* parent) : qui::MasterListForm(parent) {
  setWindowTitle(u"类型"_s);
  bindModel(&F_DataModule->D_Fylx);
  grid()->setCaption(u"fy_lx"_s, u"类型名称"_s);
  grid()->setCaption(u"fy_note"_s, u"附加说明"_s);
  for (const QString& hidden : {u"id"_s, u"fy_fx"_s}) grid()->setColumnHidden(hidden, true);
  grid()->setCountColumn(u"fy_lx"_s);
  resize(460, 400);
}

void TF_Fylx::formActivate() {
  if (!takeShowing()) return;
  income_ = callerForm == u"add1"_s;
  reopenAt();
}

void TF_Fylx::formClose() { F_DataModule->Q_Fylx.close(); }

void TF_Fylx::reopenAt(qint64 id) {
  qdb::Query& q = F_DataModule->Q_Fylx;
  // The current id must be read before openQuery replaces the rows. With neither a given id nor a
  // current row, nothing is located.
  const qint64 at = id ? id : currentTypeId();
  openQuery(q, u"select fy_lx, fy_note, fy_fx, id from jxc_fylx where fy_fx = :fx order by id"_s,
            {{u"fx"_s, income_ ? 1 : 0}});
  if (at) q.locate(u"id"_s, at);
}

// returnValue tells the dialog its mode and is cleared afterwards. A dialog closed unsaved reports
// 0, so the list returns to the type that was current.
void TF_Fylx::edit(const QString& mode) {
  returnValue = mode;
  TF_Fylx_Sele* dialog = F_Fylx_Sele();
  qui::runModal(*dialog);
  returnValue.clear();
  reopenAt(dialog->savedId());
}

void TF_Fylx::onAdd() { edit(u"add"_s); }

void TF_Fylx::onModify() { edit(u"modi"_s); }

void TF_Fylx::onDelete() {
  const qint64 id = currentTypeId();
  // A known obstacle is reported before the operator is asked to confirm. The deletion can still
  // be refused, hence the catch below.
  if (const QString refusal = expenseTypeDeleteRefusal(id); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (!qui::question(u"您确定要删除该类型信息吗！"_s)) return;
  try {
    deleteExpenseType(id);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  reopenAt();
}

TF_Fylx_Sele::TF_Fylx_Sele(QWidget* parent) : qui::RecordDialog(u"类型"_s, parent) {
  setWindowTitle(u"类型设置"_s);
  tname = qui::named(new QLineEdit, u"tname"_s);
  tname->setMaxLength(32);
  tnote = qui::named(new QLineEdit, u"tnote"_s);
  tnote->setMaxLength(100);
  addField(u"类型名称："_s, tname);
  addField(u"附加说明："_s, tnote);
  setButtonTexts(u"确定(F5)"_s, u"退出(Esc)"_s);
  resize(380, 180);
}

void TF_Fylx_Sele::formActivate() {
  if (!takeShowing()) return;
  mode_ = returnValue;
  // Reset at each showing, so an id saved in an earlier showing is not reported again.
  savedId_ = 0;
  id_ = mode_ == u"modi"_s ? currentTypeId() : 0;
  const qdb::Query& q = F_DataModule->Q_Fylx;
  tname->setText(id_ ? q.field(u"fy_lx"_s).asText() : QString());
  tnote->setText(id_ ? q.field(u"fy_note"_s).asText() : QString());
  tname->setFocus();
}

bool TF_Fylx_Sele::saveValue() {
  // A blank name returns false without a message.
  if (tname->text().trimmed().isEmpty()) return false;
  try {
    if (mode_ == u"add"_s) {
      // The new type's direction is read from callerForm, which the entry dialog keeps set until
      // the type list closes.
      savedId_ = addExpenseType(tname->text(), tnote->text(), callerForm == u"add1"_s);
    } else if (id_) {
      modifyExpenseType(id_, tname->text(), tnote->text());
      savedId_ = id_;
    }
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
    return false;
  }
  return true;
}

QUARROW_COMMAND_FORM(TF_Fylx, F_Fylx)
QUARROW_COMMAND_FORM(TF_Fylx_Sele, F_Fylx_Sele)
