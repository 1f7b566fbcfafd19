#pragma once
// What the stock tools' dialogs share: closing a form that refuses while it opens, a field
// in 元, and the tool dialog itself — its notes, its fields, a progress bar, "确定(F5)" and
// "退出(Esc)", and its work asked for first, run with the bar, its end told.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/stocktools/ledgerrecompute.h"
#include "platform/ui/baseform.h"

class QDialog;
class QFormLayout;
class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace stock {

// A refusal met while a form opens (a right the operator lacks, nothing to work on): the
// message, then the form closes once its showing has begun — a dialog closed while it is
// still being shown would leave its modal loop running without a window — and the form named
// next, if any, opens. The closing is the form's timer "refusalClose" (a test runs it).
void refuseAndClose(QDialog* form, const QString& text, const QString& thenForm = {});

// The field with "(元)" after it, in a row of its own.
QHBoxLayout* inYuan(QWidget* field);

class ToolDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  ToolDialog(const QString& objectName, const QString& caption, const QString& notesTitle, const QStringList& notes,
             const QString& progressCaption, QWidget* parent = nullptr);

  QProgressBar* progress;
  QPushButton* btnSave;
  QPushButton* btnExit;

  // What the opener reads again once the work is done, before its end is told (the stock
  // check's list, so the message stands over what still differs); set for one showing.
  void setAfterWork(std::function<void()> reread) { afterWork_ = std::move(reread); }

 protected:
  // A field row above the progress bar.
  void addField(const QString& caption, QWidget* field);
  // At the opening: false, after the refusal, when the operator lacks the kcgl right.
  bool holdsRight(int kcglPosition, const QString& command);
  // "确定(F5)": the question; No closes, Yes runs the work with the bar, has the opener read
  // again, tells its end and closes.
  void askAndRun(const QString& question, const std::function<void(const stocktools::Progress&)>& work,
                 const QString& done);

 private:
  QFormLayout* fields_;
  std::function<void()> afterWork_;
};

}  // namespace stock
