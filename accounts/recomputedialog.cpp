/*
 * Shows which partner and start date a recompute will cover, asks for confirmation and then runs
 * the function it was given. That function is supplied by the caller, so the dialog itself knows
 * nothing of ledgers or invoices. prepare() has to run before each showing, since btnOKClick()
 * works on the partner and date it stored.
 */
#include "accounts/recomputedialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "platform/ui/builders.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

TF_RecomputeDialog::TF_RecomputeDialog(const RecomputeTexts& texts, Recompute recompute, QWidget* parent)
    : qui::BaseForm(parent), texts_(texts), recompute_(std::move(recompute)) {
  setWindowTitle(texts.caption);
  // The confirm button is given by object name, so this text must match the name btnOK receives
  // below.
  setConfirmButton(u"btnOK"_s);
  lblName = qui::namedLabel(nullptr, u"lblName"_s);
  lblDate = qui::namedLabel(nullptr, u"lblDate"_s);
  progress = qui::named(new QProgressBar, u"progress"_s);
  progress->setRange(0, 100);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(nullptr, u"btnExit"_s, u"退出(Esc)"_s);
  auto* explain = new QLabel(texts.explanation);
  explain->setWordWrap(true);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(texts.partnerWord + u"名称："_s), 0, 0);
  g->addWidget(lblName, 0, 1);
  g->addWidget(new QLabel(u"开始计算日期："_s), 1, 0);
  g->addWidget(lblDate, 1, 1);
  g->addWidget(new QLabel(u"计算进度："_s), 2, 0);
  g->addWidget(progress, 2, 1);
  g->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnExit);
  auto* main = new QVBoxLayout(this);
  main->addWidget(explain);
  main->addLayout(g);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  resize(460, 220);
}

// An empty name alone decides that every partner is meant, even if a number from an earlier pick
// is passed along with it.
void TF_RecomputeDialog::prepare(const QString& partnerName, const QString& partnerSn, const QString& fromDate) {
  everyPartner_ = partnerName.isEmpty();
  lblName->setText(everyPartner_ ? u"所有"_s + texts_.partnerWord : partnerName);
  partnerSn_ = partnerSn;
  fromDate_ = fromDate;
  lblDate->setText(fromDate);
  progress->setValue(0);
}

bool TF_RecomputeDialog::btnOKClick() {
  if (!qui::question(texts_.question)) {
    reject();
    return false;
  }
  // A name typed but never confirmed in the partner picker names nobody.
  if (everyPartner_ || !partnerSn_.isEmpty()) {
    qui::ProgressShow shown(progress);
    // The call blocks until the recompute is done. For every partner an empty number is passed, so
    // a leftover partnerSn_ cannot narrow the run.
    recompute_(everyPartner_ ? QString() : partnerSn_, fromDate_, shown.progress());
    shown.finish();
  }
  openMode = u"1"_s;
  qui::info(u"重新计算完成！"_s);
  accept();
  return true;
}
