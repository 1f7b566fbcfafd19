/*
 * Lets the user pick a remark, either from saved presets or from remarks already stored in
 * jxc_jhd, and maintain the presets. Both grids show shared queries of F_DataModule, which
 * formActivate opens and formClose closes. Adding and changing go through the single F_Djbz_Add
 * instance: the caller sets btnFlag, and presetId for a change, before running it, because its
 * formActivate and saveValue read them. After an add, change or delete the preset query is opened
 * again so that the grid shows the stored state.
 */
#include "admin/djbz.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Djbz, F_Djbz)

namespace {

// Gives an empty string when the query is missing, closed or empty. With no current row it falls
// back to row 0, so choosing, changing or deleting without a selection acts on the first entry.
QString rowText(const qui::DataGrid* grid, const QString& column) {
  const qdb::Query* q = grid->query();
  if (!q || !q->isOpen() || q->isEmpty()) return {};
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  return qdb::Field(q->value(row, column)).asText();
}

}  // namespace

TF_Djbz::TF_Djbz(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Djbz"_s);
  setWindowTitle(u"单据备注信息设置"_s);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setObjectName(u"cxPage"_s);
  presets_ = new qui::DataGrid;
  presets_->setObjectName(u"cxGrid1"_s);
  presets_->setQueryModel(&F_DataModule->D_Djbz);
  presets_->setCaption(u"dj_sn"_s, u"编号"_s);
  presets_->setCaption(u"dj_name"_s, u"内容"_s);
  // The id is hidden but must stay in the query, since currentPresetId reads it from there.
  for (const char* hidden : {"id", "dj_pl"}) presets_->setColumnHidden(QString::fromLatin1(hidden), true);
  history_ = new qui::DataGrid;
  history_->setObjectName(u"cxGrid2"_s);
  history_->setQueryModel(&F_DataModule->D_DjbzLs);
  history_->setCaption(u"j_note"_s, u"内容"_s);
  history_->verticalHeader()->setVisible(true);  // the row numbers 1, 2, ...
  auto* presetPage = new QWidget;
  presetPage->setObjectName(u"cxTab1"_s);
  (new QVBoxLayout(presetPage))->addWidget(presets_);
  auto* historyPage = new QWidget;
  historyPage->setObjectName(u"cxTab2"_s);
  (new QVBoxLayout(historyPage))->addWidget(history_);
  pages_->addTab(presetPage, u"单据常用备注信息"_s);
  pages_->addTab(historyPage, u"单据备注录入历史"_s);
  layout->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  const QList<qui::ButtonSpec> names{{u"新增"_s, u"btnAdd"_s},
                                     {u"修改"_s, u"btnModi"_s},
                                     {u"删除"_s, u"btnDele"_s},
                                     {u"确定"_s, u"btnOK"_s},
                                     {u"取消"_s, u"btnCancel"_s}};
  // The buttons come back in the order of names, and the connections below address them by index;
  // a change to one order needs the same change in the other.
  const auto made = qui::addButtons(buttons, names, false);
  layout->addLayout(buttons);
  connect(made[0], &QPushButton::clicked, this, &TF_Djbz::addClick);
  connect(made[1], &QPushButton::clicked, this, &TF_Djbz::modifyClick);
  connect(made[2], &QPushButton::clicked, this, &TF_Djbz::deleteClick);
  connect(made[3], &QPushButton::clicked, this, &TF_Djbz::chooseClick);
  connect(made[4], &QPushButton::clicked, this, &TF_Djbz::reject);
  connect(presets_, &qui::DataGrid::doubleClicked, this, &TF_Djbz::chooseClick);
  resize(520, 420);
}

void TF_Djbz::openPresets() { openQuery(F_DataModule->Q_Djbz, u"select * from jxc_djbz order by id"_s); }

void TF_Djbz::formActivate() {
  pages_->setCurrentIndex(0);
  openPresets();
  // ifnull lets one comparison drop both NULL and blank remarks. Equal remarks on different
  // documents appear once per document.
  openQuery(F_DataModule->Q_DjbzLs,
            u"select j_note from jxc_jhd where ifnull(j_note, '') <> '' order by id limit 10"_s);
}

void TF_Djbz::formClose() {
  F_DataModule->Q_Djbz.close();
  F_DataModule->Q_DjbzLs.close();
}

QString TF_Djbz::currentPresetId() const { return rowText(presets_, u"id"_s); }

// Page 0 holds the presets, the other page the history. If the grid is empty, an empty text is
// handed back and the form still closes as accepted.
void TF_Djbz::chooseClick() {
  const QString text = pages_->currentIndex() == 0 ? rowText(presets_, u"dj_name"_s) : rowText(history_, u"j_note"_s);
  qui::handBack(u"tnote"_s, text);
  accept();
}

void TF_Djbz::addClick() {
  // The dialog instance is reused and keeps its last mode, so the flag has to be set before each
  // run.
  F_Djbz_Add()->btnFlag = u"1"_s;
  qui::runModal(*F_Djbz_Add());
  openPresets();
}

void TF_Djbz::modifyClick() {
  if (F_DataModule->Q_Djbz.isEmpty()) return;
  F_Djbz_Add()->btnFlag = u"2"_s;
  F_Djbz_Add()->presetId = currentPresetId();
  qui::runModal(*F_Djbz_Add());
  // Runs after a cancelled dialog too, since the result of runModal is not looked at.
  openPresets();
}

void TF_Djbz::deleteClick() {
  if (F_DataModule->Q_Djbz.isEmpty()) return;
  // The id is taken before the question appears, so the row deleted is the one that was current
  // when the user pressed the button.
  const QString id = currentPresetId();
  if (!qui::question(u"您确定要删除当前备注信息吗！"_s)) return;
  // Opened after the answer, so no transaction is held while the question waits on screen.
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"delete from jxc_djbz where id = :id"_s, {{u"id"_s, id}});
  tx.commit();
  openPresets();
}

TF_Djbz_Add::TF_Djbz_Add(QWidget* parent) : qui::RecordDialog(QString(), parent) {
  setObjectName(u"F_Djbz_Add"_s);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  tname_ = new QLineEdit;
  tname_->setMaxLength(32);
  qui::refuseReservedPunctuation(tname_);
  addField(u"内容："_s, tname_, u"tname"_s);
  resize(400, 140);
}

void TF_Djbz_Add::formActivate() {
  if (btnFlag == u"1"_s) {
    setWindowTitle(u"增加常用备注信息"_s);
    tname_->clear();
  } else {
    setWindowTitle(u"修改常用备注信息"_s);
    // The text is read from the table by id, not from the grid. Modes other than "1" come here as
    // well.
    tname_->setText(queryValue(u"select dj_name from jxc_djbz where id = :id"_s, {{u"id"_s, presetId}}));
  }
  tname_->setFocus();
}

// Trims, refuses a blank text, converts it, refuses a duplicate, then writes. A false return means
// nothing was written.
bool TF_Djbz_Add::saveValue() {
  const QString text = tname_->text().trimmed();
  if (text.isEmpty()) {
    qui::info(u"备注信息必须填写！"_s);
    return false;
  }
  // The converted form is what gets stored, so the duplicate check must compare that form too; the
  // raw text could miss an equal entry.
  const QString stored = safeText(text);
  const bool modify = btnFlag != u"1"_s;
  // Leaving out the preset's own id lets a change be saved with its text untouched. When adding,
  // -1 is passed so that existing rows are compared.
  const QString other = queryValue(u"select id from jxc_djbz where dj_name = :name and id <> :id"_s,
                                   {{u"name"_s, stored}, {u"id"_s, modify ? presetId : u"-1"_s}});
  if (!other.isEmpty()) {
    qui::info(u"备注信息不能重复！"_s);
    return false;
  }
  // Covers nextSn as well as the insert, so a new preset's number is worked out in the same
  // transaction that stores it.
  qdb::Transaction tx(F_DataModule->ADOConn);
  if (modify)
    execSql(u"update jxc_djbz set dj_name = :name where id = :id"_s, {{u"name"_s, stored}, {u"id"_s, presetId}});
  else
    execSql(u"insert into jxc_djbz (dj_sn, dj_name, dj_pl) values (:sn, :name, 0)"_s,
            {{u"sn"_s, nextSn(u"jxc_djbz"_s, u"dj_sn"_s)}, {u"name"_s, stored}});
  tx.commit();
  return true;
}
