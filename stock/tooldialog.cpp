/*
 * Holds what the stock tools' dialogs have in common: a refusal that closes its form, a field row
 * with its unit, and a base dialog that runs work under a progress bar. A derived dialog adds rows
 * with addField, checks a right with holdsRight and hands its work to askAndRun. The work is
 * called directly and reports percentages to the bar; after it come the opener's re-reading, the
 * end message and accept.
 */
#include "stock/tooldialog.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/rights.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/formtimer.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

namespace stock {

void refuseAndClose(QDialog* form, const QString& text, const QString& thenForm) {
  qui::info(text);
  auto* close = new qui::FormTimer(form);
  close->setObjectName(QStringLiteral("refusalClose"));
  close->setSingleShot(true);
  // The form is the connection's context, so nothing runs once it is destroyed. thenForm is
  // captured by copy because the caller's string may be gone when the timer fires, and the timer
  // goes by deleteLater because it is still emitting timeout here.
  QObject::connect(close, &QTimer::timeout, form, [form, close, thenForm] {
    close->deleteLater();
    form->reject();
    if (!thenForm.isEmpty()) showCommandForm(thenForm);
  });
  close->start(0);
}

QHBoxLayout* inYuan(QWidget* field) {
  auto* row = new QHBoxLayout;
  row->addWidget(field);
  row->addWidget(new QLabel(QStringLiteral("(元)")));
  row->addStretch(1);
  return row;
}

ToolDialog::ToolDialog(const QString& objectName, const QString& caption, const QString& notesTitle,
                       const QStringList& notes, const QString& progressCaption, QWidget* parent)
    : qui::BaseForm(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  // The button is named before it exists; the name has to stay the same as the one btnSave gets
  // below.
  setConfirmButton(QStringLiteral("btnSave"));
  auto* main = new QVBoxLayout(this);
  auto* group = new QGroupBox(notesTitle);
  auto* lines = new QVBoxLayout(group);
  for (const QString& note : notes) {
    auto* label = new QLabel(note);
    label->setWordWrap(true);
    lines->addWidget(label);
  }
  main->addWidget(group);
  fields_ = new QFormLayout;
  progress = qui::named(new QProgressBar, QStringLiteral("progress"));
  progress->setRange(0, 100);
  fields_->addRow(progressCaption, progress);
  main->addLayout(fields_);
  btnSave = qui::namedButton(this, QStringLiteral("btnSave"), QStringLiteral("确定(F5)"));
  btnExit = qui::namedButton(this, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
  qui::addDialogButtons(main, btnSave, btnExit);
  setMinimumWidth(460);
}

void ToolDialog::addField(const QString& caption, QWidget* field) {
  // The bar's row stays last: with two rows the new one goes in at index 1 and the bar moves to 2,
  // so fields stand in the order they were added.
  fields_->insertRow(fields_->rowCount() - 1, caption, field);
}

bool ToolDialog::holdsRight(int kcglPosition, const QString& command) {
  if (checkRight(QStringLiteral("kcgl"), kcglPosition)) return true;
  refuseAndClose(this, rightRefusalText(command));
  return false;
}

void ToolDialog::askAndRun(const QString& question, const std::function<void(const stocktools::Progress&)>& work,
                           const QString& done) {
  if (!qui::question(question)) {
    reject();
    return;
  }
  // The work holds the event loop: the answered question would stay painted over the dialog
  // while the bar moves, so the dialog is painted whole once before the work starts.
  repaint();
  {
    // This object lives for the inner block, so it is gone before the opener reads again and the
    // end message comes up.
    qui::ProgressShow shown(progress);
    const qos::Progress tell = shown.progress();
    // The work reports a bare percentage, passed on as a part of 100: 40 becomes tell(40, 100).
    work([&tell](int percent) { tell(percent, 100); });
  }
  if (afterWork_) afterWork_();
  qui::info(done);
  accept();
}

}  // namespace stock
