/*
 * Shows the operation log for a period and a search text, and empties it for operators with the
 * right to do so. Opening the window sets the current month and an empty text and then searches,
 * and the button, F2 and the period picker lead to the same search. The grid displays the data
 * module's Q_Log, which is opened by the search, refreshed after a clearing and closed with the
 * window.
 */
#include "admin/viewlog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/rights.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_ViewLog, F_ViewLog)

TF_ViewLog::TF_ViewLog(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_ViewLog"_s);
  setWindowTitle(u"查看日志"_s);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"日志记录的时间段："_s));
  // The picker gets the search as its callback, so a period chosen from its menu can take effect
  // without a press of the button.
  const qui::PeriodPicker period = qui::addPeriodPicker(top, this, u"tdate11"_s, u"tdate12"_s, u"btnMenu"_s,
                                                        [this] { btnSearch1Click(); });
  tdate11_ = period.from;
  tdate12_ = period.to;
  top->addWidget(new QLabel(u"输入日志记录的相关内容进行查询："_s));
  tname_ = new QLineEdit;
  tname_->setObjectName(u"tname"_s);
  qui::refuseReservedPunctuation(tname_);
  top->addWidget(tname_, 1);
  auto* search = qui::namedButton(nullptr, u"btnSearch1"_s, u"查询(F2)"_s);
  top->addWidget(search);
  layout->addLayout(top);
  grid_ = qui::captionedGrid(
      u"cxGrid1"_s, &F_DataModule->D_Log,
      {{u"log_time"_s, u"日志日期"_s}, {u"a_name"_s, u"操作员"_s}, {u"log_note"_s, u"日志内容"_s}});
  // The id is selected for the sorting and is of no use to the reader.
  grid_->setColumnHidden(u"id"_s, true);
  // Time and operator are read whole; the entry's text takes the rest of the width.
  grid_->setColumnFitsContents(u"log_time"_s);
  grid_->setColumnFitsContents(u"a_name"_s);
  grid_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  const auto made = qui::addButtons(buttons, {{u"清空"_s, u"btnDele"_s}, {u"退出"_s, u"btnExit"_s}});
  btnDele_ = made[0];
  QPushButton* exit = made[1];
  layout->addLayout(buttons);
  connect(search, &QPushButton::clicked, this, &TF_ViewLog::btnSearch1Click);
  connect(btnDele_, &QPushButton::clicked, this, &TF_ViewLog::btn_DeleClick);
  connect(exit, &QPushButton::clicked, this, &TF_ViewLog::reject);
  setOpensLarge(true);
}

// The right is looked up at each opening, so the button follows the operator now logged in. The
// fields are set before the search because it reads them.
void TF_ViewLog::formActivate() {
  btnDele_->setVisible(checkRight(u"qtcz"_s, 13));
  qui::setPeriodDates(qui::Period::ThisMonth, tdate11_, tdate12_);
  tname_->clear();
  btnSearch1Click();
}

void TF_ViewLog::formClose() { F_DataModule->Q_Log.close(); }

bool TF_ViewLog::formKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_F2) return false;
  btnSearch1Click();
  return true;
}

// The end of the period is extended to 23:59:59, because a bare date would cut off everything
// logged during the last day. The text may occur in the note or in the operator's name, and
// ordering by id descending puts the newest entries first.
void TF_ViewLog::btnSearch1Click() {
  openQuery(F_DataModule->Q_Log,
            u"select id, log_time, a_name, log_note from jxc_log where log_time >= :from and log_time <= :to "
            u"and (log_note like :k escape '\\' or a_name like :k escape '\\') order by id desc"_s,
            {{u"from"_s, tdate11_->date().toString(u"yyyy-MM-dd"_s)},
             {u"to"_s, tdate12_->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s},
             {u"k"_s, qdb::containsPattern(safeName(tname_->text().trimmed()))}});
}

// Checks the right again, so the method does not depend on the button being hidden.
void TF_ViewLog::btn_DeleClick() {
  if (!checkRight(u"qtcz"_s, 13)) {
    qui::info(u"您没有权限进行"_s + u"清除日志！"_s);
    return;
  }
  // With no entries in the current result there is nothing to ask about.
  if (F_DataModule->Q_Log.isEmpty()) return;
  if (!qui::question(u"将清除所有日志，并不能恢复，确认清除吗？"_s)) return;
  {
    // The clearing itself stays on record: who emptied the log, and when.
    qdb::Transaction tx(F_DataModule->ADOConn);
    // The whole table goes, whatever period and text the grid is showing; the filter limits only
    // the view.
    execSql(u"delete from jxc_log"_s);
    // Written after the delete, which would otherwise remove this entry too, and before the
    // commit, so that the log is not emptied without it.
    writeLog(u"清空操作日志"_s);
    tx.commit();
  }
  // Runs after the commit, so the grid shows the emptied log, with the new entry if it fits the
  // filter.
  F_DataModule->Q_Log.refresh();
}
