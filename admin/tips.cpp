/*
 * Shows a notice that slides in at the lower right of the screen, and a tip that changes from day
 * to day. The notice is a small state machine: two timers share Step, one raising the window and
 * waiting, the other lowering and closing it. The tip window keeps its state in the database,
 * where the row of jxc_mryt with mr_state 1 is the tip shown last and mr_rq its day. showNotice is
 * the way in for the notice, and it sets the text before the window is shown.
 */
#include "admin/tips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Mryt, F_Mryt)

namespace {
// The available geometry leaves out task bars and the like. Without a primary screen a fixed area
// is used, so the callers need no check of their own.
QRect workArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

TF_Tips::TF_Tips(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Tips"_s);
  setWindowTitle(u"系统提示"_s);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* inner = new QVBoxLayout(panel);
  Label1 = new QLabel;
  Label1->setObjectName(u"Label1"_s);
  Label1->setWordWrap(true);
  inner->addWidget(Label1);
  layout->addWidget(panel);
  setFixedSize(194, 76);
  // The timers set only the beat; speed sets the distance. At 2 pixels a step, the rise of 100
  // pixels takes 50 time-outs.
  Timer1.setInterval(1);
  Timer2.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &TF_Tips::rise);
  connect(&Timer2, &QTimer::timeout, this, &TF_Tips::sink);
}

void TF_Tips::formActivate() {
  // Set before the check for a running slide, so a second notice changes the text of a window
  // already on screen.
  Label1->setText(tipMsg);
  if (Timer1.isActive() || Timer2.isActive()) return;  // already on its way: the new text only
  const QRect area = workArea();
  // The top edge starts at the bottom of the work area, so the window comes up from outside it.
  move(area.right() - width() - 1, area.bottom());
  raise();
  Step = 1;
  speed = 2;
  Timer1.start();
}

// Step 1 moves, step 2 waits and step 3 hands over to Timer2. Step goes back to 1 there because
// sink counts its own steps in the same field.
void TF_Tips::rise() {
  const QRect area = workArea();
  if (Step == 1) {
    move(area.right() - width() - 1, y() - speed);
    if (y() <= area.bottom() - 100) {
      ShowBeginTime = qos::Clock::now();
      Step = 2;
    }
  } else if (Step == 2) {
    // secsTo gives whole seconds, so the wait ends at the first time-out with a difference of 3.
    if (ShowBeginTime.secsTo(qos::Clock::now()) > 2) Step = 3;
  } else {
    Timer1.stop();
    Timer2.start();
    Step = 1;
  }
}

// Mirrors rise until the top edge is back at the bottom of the work area. The timer is stopped
// before closing, so the next activation finds both timers idle and starts a new slide.
void TF_Tips::sink() {
  const QRect area = workArea();
  if (Step == 1) {
    move(area.right() - width() - 1, y() + speed);
    if (y() >= area.bottom()) Step = 2;
  } else if (Step == 2) {
    Step = 3;
  } else {
    Timer2.stop();
    close();
  }
}

// The notice is one shared window, so a newer text replaces the one before instead of opening a
// second window.
void showNotice(const QString& text) {
  TF_Tips* notice = F_Tips();
  notice->tipMsg = text;
  if (notice->isVisible())
    notice->activate();
  else
    notice->show();
}

TF_Mryt::TF_Mryt(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Mryt"_s);
  setWindowTitle(u"每日一贴"_s);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"操作提示"_s);
  auto* groupLayout = new QVBoxLayout(group);
  lMsg_ = new QLabel;
  lMsg_->setObjectName(u"lMsg"_s);
  lMsg_->setWordWrap(true);
  lMsg_->setMinimumWidth(290);
  groupLayout->addWidget(lMsg_);
  layout->addWidget(group, 1);
  auto* buttons = new QHBoxLayout;
  chkDisp_ = new QCheckBox(u"启动时显示"_s);
  chkDisp_->setObjectName(u"chkDisp"_s);
  buttons->addWidget(chkDisp_);
  buttons->addStretch();
  const QList<qui::ButtonSpec> names{
      {u"上一贴"_s, u"btnPrior"_s}, {u"下一贴"_s, u"btnNext"_s}, {u"退出"_s, u"btnExit"_s}};
  const auto made = qui::addButtons(buttons, names, false);
  layout->addLayout(buttons);
  connect(made[0], &QPushButton::clicked, this, &TF_Mryt::priorClick);
  connect(made[1], &QPushButton::clicked, this, &TF_Mryt::nextClick);
  connect(made[2], &QPushButton::clicked, this, &TF_Mryt::exitClick);
  resize(442, 158);
}

void TF_Mryt::formActivate() {
  // Must be read before a tip is shown: showTip writes the box back to the table, and an unread
  // box would overwrite the stored choice.
  chkDisp_->setChecked(queryValue(u"select t_mryt from jxc_txdisp"_s) == u"1"_s);
  // The tip shown last, again on the day it was shown, else the one after it: every day
  // brings the next tip.
  const QString last = queryValue(u"select id from jxc_mryt where mr_state = '1' order by id limit 1"_s);
  // The id is bound as the number it is: no tip shown yet is no id to look up.
  const QString lastDay = last.isEmpty() ? QString()
                                         : queryValue(u"select mr_rq from jxc_mryt where id = :id"_s,
                                                      {{u"id"_s, last.toLongLong()}});
  if (!last.isEmpty() && lastDay == qos::Clock::today().toString(u"yyyy-MM-dd"_s)) {
    showTip(last);
  } else {
    // nextClick counts from shownId_, so with 5 shown last it gives the next higher id. Starting
    // from 0 leads to the lowest positive id when no tip was shown yet.
    shownId_ = last.isEmpty() ? u"0"_s : last;
    nextClick();
    return;
  }
}

// Clearing all marks and setting the new one share a transaction, so that exactly one existing tip
// is left marked. Paging marks a tip as well, so the next opening goes on from the tip last looked
// at.
void TF_Mryt::showTip(const QString& id) {
  shownId_ = id.isEmpty() ? u"0"_s : id;
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"update jxc_mryt set mr_state = '0'"_s);
    execSql(u"update jxc_mryt set mr_state = '1', mr_rq = :today where id = :id"_s,
            {{u"today"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)}, {u"id"_s, shownId_.toLongLong()}});
    tx.commit();
  }
  writeStartupFlag();
  // An empty tip table shows an empty tip.
  lMsg_->setText(queryValue(u"select mr_ts from jxc_mryt where id = :id"_s, {{u"id"_s, shownId_.toLongLong()}}));
}

// Takes the nearest higher id, so gaps left by deleted tips do no harm. Past the last tip min
// gives null, which reads as empty, and the search wraps to the lowest id.
void TF_Mryt::nextClick() {
  QString id = queryValue(u"select min(id) from jxc_mryt where id > :id"_s, {{u"id"_s, shownId_.toLongLong()}});
  if (id.isEmpty()) id = queryValue(u"select min(id) from jxc_mryt"_s);
  showTip(id);
}

// The same in the other direction: below the first tip it wraps to the highest id.
void TF_Mryt::priorClick() {
  QString id = queryValue(u"select max(id) from jxc_mryt where id < :id"_s, {{u"id"_s, shownId_.toLongLong()}});
  if (id.isEmpty()) id = queryValue(u"select max(id) from jxc_mryt"_s);
  showTip(id);
}

// Saves the start-up choice; it runs with each tip shown as well as on leaving.
void TF_Mryt::writeStartupFlag() {
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"update jxc_txdisp set t_mryt = :v"_s, {{u"v"_s, chkDisp_->isChecked() ? u"1"_s : u"0"_s}});
  tx.commit();
}

void TF_Mryt::exitClick() {
  writeStartupFlag();
  accept();
}

bool TF_Mryt::formKeyDown(QKeyEvent* event) {
  // Esc leaves as 退出 does, keeping the start-up choice; the close box keeps the stored one.
  if (event->key() != Qt::Key_Escape) return false;
  exitClick();
  return true;
}
