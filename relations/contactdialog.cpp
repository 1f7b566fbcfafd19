/*
 * Enters or changes one entry of a partner's contact log, for suppliers and customers alike. The
 * side passed to the constructor supplies the table, the partner column, the log query and the
 * pointer to the partner shown, so the four subclasses differ just in that side and the modify
 * flag. formActivate() prepares the fields, from the log's current row when modifying, and
 * saveValue() checks and writes them.
 */
#include "relations/contactdialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sqlnames.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "relations/partyfileside.h"

using namespace Qt::StringLiterals;

// The side is held by reference and must outlive the dialog.
ContactDialog::ContactDialog(const relations::PartyFileSide& side, bool modify, QWidget* parent)
    : qui::RecordDialog(u"联系内容"_s, parent), side_(side), modify_(modify) {
  setWindowTitle(side.contactCaption);
  comUser = new QComboBox;
  tdate = new QDateEdit;
  tdate->setDisplayFormat(u"yyyy-MM-dd"_s);
  tdate->setCalendarPopup(true);
  tnote = new QPlainTextEdit;
  addField(u"联系人："_s, comUser, u"comUser"_s);
  addField(u"联系时间："_s, tdate, u"tdate"_s);
  addField(u"联系内容："_s, tnote, u"tnote"_s);
  setButtonTexts(u"确定(F5)"_s, u"退出(Esc)"_s);
  resize(480, 320);
}

void ContactDialog::formActivate() {
  if (!takeShowing()) return;
  fillComboKeyedWhereAllLast(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s,
                             u"ifnull(u_jy, 0) = 0 and ifnull(u_name, '') <> ''"_s, {});
  comUser->setCurrentIndex(comUser->count() ? 0 : -1);
  // The defaults of a new entry are set in both modes; modifying then overwrites them.
  tdate->setDate(qos::Clock::today());
  tnote->clear();
  id_ = 0;
  if (modify_) {
    const qdb::Query& log = F_DataModule->*side_.contactsQuery;
    id_ = log.field(u"id"_s).asInteger();
    // A stored time is cut off: "2024-03-05 14:20:00" is read as 2024-03-05.
    tdate->setDate(QDate::fromString(log.field(u"lx_rq"_s).asText().left(10), u"yyyy-MM-dd"_s));
    tnote->setPlainText(log.field(u"lx_note"_s).asText());
    // A user who is not in the list, such as one whose u_jy is now 1, gives -1 and leaves no one
    // selected.
    comUser->setCurrentIndex(comUser->findText(log.field(u"u_name"_s).asText()));
  }
  tnote->setFocus();
}

bool ContactDialog::saveValue() {
  // Trimming first makes a note of blanks alone count as empty.
  const QString note = tnote->toPlainText().trimmed();
  if (note.isEmpty()) {
    qui::info(u"联系内容必须填写！"_s);
    return false;
  }
  // One map serves both statements: the update uses id, the insert uses party, read through the
  // hand-over at the moment of saving.
  const QVariantMap values{{u"rq"_s, tdate->text()},
                           {u"note"_s, safeName(note)},
                           {u"user"_s, getComboSn(comUser, comUser->currentIndex())},
                           {u"party"_s, *side_.handOver},
                           {u"id"_s, id_}};
  const QString table = plainName(side_.contactTable);
  if (modify_)
    execSql(u"update %1 set lx_rq = :rq, lx_note = :note, u_sn = :user where id = :id"_s.arg(table), values);
  else
    execSql(u"insert into %1 (lx_rq, lx_note, u_sn, %2) values (:rq, :note, :user, :party)"_s.arg(
                table, side_.column(u"sn"_s)),
            values);
  return true;
}

TF_Ghslx_Add::TF_Ghslx_Add(QWidget* parent) : ContactDialog(relations::supplierFile(), false, parent) {}
TF_Ghslx_Modi::TF_Ghslx_Modi(QWidget* parent) : ContactDialog(relations::supplierFile(), true, parent) {}
TF_Khlx_Add::TF_Khlx_Add(QWidget* parent) : ContactDialog(relations::customerFile(), false, parent) {}
TF_Khlx_Modi::TF_Khlx_Modi(QWidget* parent) : ContactDialog(relations::customerFile(), true, parent) {}

QUARROW_COMMAND_FORM(TF_Ghslx_Add, F_Ghslx_Add)
QUARROW_COMMAND_FORM(TF_Ghslx_Modi, F_Ghslx_Modi)
QUARROW_COMMAND_FORM(TF_Khlx_Add, F_Khlx_Add)
QUARROW_COMMAND_FORM(TF_Khlx_Modi, F_Khlx_Modi)
