/*
 * Keeps the list of courier companies and the small dialog that adds or renames one. Both forms
 * work on the shared query Q_Khhk: the list's current row is the company that is renamed, deleted,
 * designed or handed back. The list passes "add" or "modi" to the dialog through the global
 * openMode, and the dialog refreshes the query and moves it to the stored company before it
 * closes.
 */
#include "sales/kdgs.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "sales/kdddyprint.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kdgs, F_Kdgs)
QUARROW_COMMAND_FORM(TF_Kdgs_Add, F_Kdgs_Add)

namespace {
constexpr int kCompanyNameLength = 32;

// The mode is put back afterwards because openMode is global and the forms beneath may still
// depend on it.
void runCompanyDialog(const QString& mode) {
  const QString callerMode = openMode;
  openMode = mode;
  qui::runModal(*F_Kdgs_Add());
  openMode = callerMode;
}
}  // namespace

TF_Kdgs::TF_Kdgs(QWidget* parent) : BasicDataList(parent) {
  setObjectName(u"F_Kdgs"_s);
  setWindowTitle(u"快递公司管理"_s);
  bindModel(&F_DataModule->D_Khhk);
  grid()->setCaption(u"kg_sn"_s, u"编号"_s);
  grid()->setCaption(u"kg_name"_s, u"快递公司名称"_s);
  // The id is hidden but must stay in the query, since renaming and deleting address the row by
  // it.
  grid()->setColumnHidden(u"id"_s, true);
  connect(addToolButton("btnQd", u"确定"_s), &QPushButton::clicked, this, [this] { btnQdClick(); });
  connect(addToolButton("btnBdsj", u"表单设计"_s), &QPushButton::clicked, this, [this] { btnBdsjClick(); });
  // A double click takes the company, as "确定" does.
  disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
  // Connected only after the disconnect above, which drops every connection of this signal to the
  // form and would take this one with it.
  connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { btnQdClick(); });
  resize(460, 480);
}

// Also on coming back from the company dialog: the company it added or renamed is the one
// shown chosen, as it is the one the buttons work on.
void TF_Kdgs::formActivate() {
  qdb::Query& q = F_DataModule->Q_Khhk;
  // Ordering by id puts a newly added company at the end and keeps a renamed one in its place.
  reopenAtSameRow(q, [&q] { openQuery(q, u"select kg_sn, kg_name, id from jxc_kdgs order by id"_s); });
  if (!hasRows()) return;
  grid()->selectRow(q.recNo());
  grid()->scrollTo(grid()->model()->index(q.recNo(), 0));
}

void TF_Kdgs::formClose() { F_DataModule->Q_Khhk.close(); }

void TF_Kdgs::onAdd() { runCompanyDialog(u"add"_s); }

void TF_Kdgs::onModify() { runCompanyDialog(u"modi"_s); }

// Waybills keep the key of a deleted company; they list and print without its name.
void TF_Kdgs::onDelete() {
  if (!qui::question(u"您确定要删除该公司信息吗！"_s)) return;
  qdb::Query& q = F_DataModule->Q_Khhk;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_kdgs where id = :id"_s, {{u"id"_s, q.field(u"id"_s).asNumber()}});
  transaction.commit();
  // Refreshed only after the commit, so the list is read again once the deletion is final.
  q.refresh();
}

void TF_Kdgs::btnQdClick() {
  const qdb::Query& q = F_DataModule->Q_Khhk;
  // The name is handed back, not the key; the waybill dialog looks it up in its refilled box. An
  // empty list closes without handing anything back.
  if (hasRows()) qui::handBack(u"comKdgs"_s, q.field(u"kg_name"_s).asText());
  accept();
}

void TF_Kdgs::btnBdsjClick() {
  if (!hasRows()) return;
  // The layout belongs to the company's key, so renaming the company does not change which layout
  // is opened.
  kdddy::designCompanyLayout(F_DataModule->Q_Khhk.field(u"kg_sn"_s).asText(), this);
}

TF_Kdgs_Add::TF_Kdgs_Add(QWidget* parent) : FieldDialog(u"快递公司"_s, parent) {
  setObjectName(u"F_Kdgs_Add"_s);
  setWindowTitle(u"快递公司设置"_s);
  tname_ = addLine(u"公司名称："_s, u"tname"_s, kCompanyNameLength);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(340, 140);
}

void TF_Kdgs_Add::formActivate() {
  // The mode is kept in a member, so saveValue does not depend on the global after the dialog is
  // shown.
  mode_ = openMode;
  tname_->clear();
  if (mode_ == u"modi"_s) tname_->setText(F_DataModule->Q_Khhk.field(u"kg_name"_s).asText());
  tname_->setFocus();
}

bool TF_Kdgs_Add::saveValue() {
  const QString trimmed = tname_->text().trimmed();
  if (trimmed.isEmpty()) {
    qui::info(u"公司名称必须填写！"_s);
    return false;
  }
  // Shaped before the duplicate check, so that the name compared is exactly the name stored.
  const QString name = safeText(trimmed);
  qdb::Query& q = F_DataModule->Q_Khhk;
  const double id = q.field(u"id"_s).asNumber();
  // In either mode sn ends up as the key of the stored company, for finding its row again below.
  QString sn, refusal;
  {
    // The name is checked and stored under one write lock; the refusal shows after it is let go.
    qdb::Transaction transaction(F_DataModule->ADOConn);
    if (mode_ == u"add"_s) {
      if (!queryValue(u"select 1 from jxc_kdgs where kg_name = :name limit 1"_s, {{u"name"_s, name}}).isEmpty()) {
        refusal = u"公司名称已经存在！"_s;
      } else {
        // The number is drawn inside the same transaction as the insert that uses it.
        sn = nextSn(u"jxc_kdgs"_s, u"kg_sn"_s);
        execSql(u"insert into jxc_kdgs (kg_sn, kg_name) values (:sn, :name)"_s, {{u"sn"_s, sn}, {u"name"_s, name}});
      }
    } else if (mode_ == u"modi"_s) {
      // The row itself is left out of the check, so company 3 can be saved again under its own
      // name, while a name held by company 5 is refused.
      if (!queryValue(u"select 1 from jxc_kdgs where kg_name = :name and id <> :id limit 1"_s,
                      {{u"name"_s, name}, {u"id"_s, id}})
               .isEmpty()) {
        refusal = u"公司名称不能重复！"_s;
      } else {
        sn = q.field(u"kg_sn"_s).asText();
        execSql(u"update jxc_kdgs set kg_name = :name where id = :id"_s, {{u"name"_s, name}, {u"id"_s, id}});
      }
    }
    // When the name is refused, neither the insert nor the update has run, so there is nothing to
    // commit.
    if (refusal.isEmpty()) transaction.commit();
  }
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return false;
  }
  if (q.isOpen()) {
    q.refresh();
    // Moving to the company here is what lets the list, when it becomes active again, reopen with
    // that row selected.
    if (!sn.isEmpty()) q.locate(u"kg_sn"_s, sn);
  }
  return true;
}
