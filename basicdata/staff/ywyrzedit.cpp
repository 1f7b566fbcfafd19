// The log dialogs of the salesman form.
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/staff/ywygl.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

SalesmanLogDialog::SalesmanLogDialog(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"业务员日志"_s);
  auto* layout = new QVBoxLayout(this);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel(u"日志日期："_s, this));
  tdate = qui::dateEdit(u"tdate"_s);
  dateRow->addWidget(tdate);
  dateRow->addStretch(1);
  layout->addLayout(dateRow);
  auto* box = new QGroupBox(u"日志内容"_s, this);
  auto* boxLayout = new QVBoxLayout(box);
  tnote = new QPlainTextEdit(box);
  tnote->setObjectName(u"tnote"_s);
  boxLayout->addWidget(tnote);
  layout->addWidget(box, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  auto* cancel = qui::namedButton(nullptr, u"btnCancel"_s, u"退出(Esc)"_s);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  resize(420, 300);
}

// Checks the text, then leaves the writing to store() of the derived dialog, inside a transaction
// opened here; store() must not commit by itself. Text of blanks alone counts as empty and keeps
// the dialog open.
void SalesmanLogDialog::btnOKClick() {
  const QString text = tnote->toPlainText().trimmed();
  if (text.isEmpty()) {
    qui::info(u"日志内容必须填写！"_s);
    tnote->setFocus();
    return;
  }
  {
    qdb::Transaction transaction(F_DataModule->ADOConn);
    // The date goes into the table as yyyy-MM-dd text, the same form TF_Ywyrz_Modi parses when it
    // opens an entry.
    store(tdate->date().toString(u"yyyy-MM-dd"_s), safeName(text));
    transaction.commit();
  }
  // The dialog ends after the commit, so the salesman form, which reloads its log next, finds the
  // entry stored.
  accept();
}

TF_Ywyrz_Add::TF_Ywyrz_Add(QWidget* parent) : SalesmanLogDialog(parent) { setObjectName(u"F_Ywyrz_Add"_s); }

// Starts with today and an empty text, so that nothing from an earlier entry is left in the
// fields.
void TF_Ywyrz_Add::formActivate() {
  tdate->setDate(qos::Clock::today());
  tnote->clear();
  tnote->setFocus();
}

// Relies on passDjh holding the chosen salesman; btnAddClick does not open the dialog without one.
void TF_Ywyrz_Add::store(const QString& date, const QString& note) {
  execSql(u"insert into jxc_ywyrz (rz_rq, rz_note, u_sn) values (:date, :note, :sn)"_s,
          {{u"date"_s, date}, {u"note"_s, note}, {u"sn"_s, passDjh}});
}

TF_Ywyrz_Modi::TF_Ywyrz_Modi(QWidget* parent) : SalesmanLogDialog(parent) { setObjectName(u"F_Ywyrz_Modi"_s); }

// Fills the fields from the current row of Q_Ywyrz, which the caller has checked to be non-empty.
void TF_Ywyrz_Modi::formActivate() {
  const qdb::Query& q = F_DataModule->Q_Ywyrz;
  // Takes the first ten characters, the length of yyyy-MM-dd, so a time stored behind the date
  // does not spoil the parsing. If they form no valid date, today is offered.
  const QDate date = QDate::fromString(q.field(u"rz_rq"_s).asText().left(10), u"yyyy-MM-dd"_s);
  tdate->setDate(date.isValid() ? date : qos::Clock::today());
  tnote->setPlainText(q.field(u"rz_note"_s).asText());
  tnote->setFocus();
}

// The row is found through the cursor of Q_Ywyrz at the moment of saving, so that query must not
// be moved or reopened while the dialog is up. The salesman of the entry stays as it was.
void TF_Ywyrz_Modi::store(const QString& date, const QString& note) {
  execSql(u"update jxc_ywyrz set rz_rq = :date, rz_note = :note where id = :id"_s,
          {{u"date"_s, date}, {u"note"_s, note}, {u"id"_s, F_DataModule->Q_Ywyrz.field(u"id"_s).value()}});
}
