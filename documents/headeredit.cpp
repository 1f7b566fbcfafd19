/*
 * Lets an operator change the date, parties and charges of a document whose status is still 0,
 * renumbering it when the date moves. runHeaderEdit checks the right, has the dialog load the
 * header as it stands, and runs it modally. While the date is edited the dialog only previews a
 * number; the final one is settled during the save. saveValue gathers the fields, checks them and
 * passes them with the loaded header to saveHeaderEdit, which rewrites header and lines in one
 * transaction. HeaderEditKind steers all of this: an empty column name switches the matching field
 * off in the query, the dialog and the update alike.
 */
#include "documents/headeredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/guards.h"
#include "core/posting/postingdb.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/rightrefusal.h"
#include "documents/formwidgets.h"
#include "documents/partyfilter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace docs {

// Derives the edit's description from the document's own, so table and column names are kept in
// one place. Extra column names are built from the header prefix: a prefix "xx" gives "xx_fpno"
// and "xx_fpje".
HeaderEditKind headerEditKindOf(const DocumentKind& kind, const QString& flag) {
  const DocumentTables& t = kind.tables;
  HeaderEditKind k{.flag = flag,
                   .prefix = kind.prefix,
                   .header = t.header,
                   .lines = t.lines,
                   .number = t.number,
                   .date = t.date,
                   .status = t.status};
  k.party = kind.party;
  // An empty party column leaves the default of HeaderEditKind in place instead of blanking it;
  // the same holds for the staff flag below.
  if (!t.party.isEmpty()) k.partyColumn = t.party;
  if (!kind.staffFlag.isEmpty()) k.staffFlag = kind.staffFlag;
  // Both names must be set together: later code tests only invoiceNo and then uses invoiceAmount
  // as well.
  if (kind.features.invoice) {
    k.invoiceNo = t.headerPrefix + u"_fpno"_s;
    k.invoiceAmount = t.headerPrefix + u"_fpje"_s;
  }
  // The freight name likewise stands for all three: packing and freightPayer are used wherever it
  // is not empty.
  if (kind.features.freight) {
    k.freight = t.headerPrefix + u"_yf"_s;
    k.packing = t.headerPrefix + u"_bzf"_s;
    k.freightPayer = t.headerPrefix + u"_yffs"_s;
  }
  k.contract = kind.features.contract;
  return k;
}

// Reads the header as the edit's starting point, or nothing when no row of that number has status
// 0. The conditions that add a column here must match those that read it below, or a field would
// be asked for that was not selected.
std::optional<PendingHeader> loadPendingHeader(const HeaderEditKind& kind, const QString& docNo) {
  QStringList columns{plainName(kind.date)};
  const bool party = kind.party != PartyKind::None;
  if (party) columns << plainName(kind.partyColumn);
  if (!kind.warehouseColumn.isEmpty()) columns << plainName(kind.warehouseColumn);
  if (!kind.handlerColumn.isEmpty()) columns << plainName(kind.handlerColumn);
  if (!kind.invoiceNo.isEmpty()) columns << plainName(kind.invoiceNo) << plainName(kind.invoiceAmount);
  if (!kind.freight.isEmpty())
    columns << plainName(kind.freight) << plainName(kind.packing) << plainName(kind.freightPayer);
  if (kind.contract) columns << u"ht_sn"_s;
  qdb::Query q(&F_DataModule->ADOConn);
  // Should a number occur twice, the row with the lowest id is taken.
  openQuery(q,
            u"select %1 from [%2] where [%3] = :no and [%4] = 0 order by id limit 1"_s.arg(
                columns.join(u", "_s), plainName(kind.header), plainName(kind.number), plainName(kind.status)),
            {{u"no"_s, docNo}});
  if (q.isEmpty()) return std::nullopt;
  PendingHeader h;
  h.number = docNo;
  HeaderValues& v = h.values;
  if (party) v.partySn = q.field(kind.partyColumn).asText();
  if (!kind.warehouseColumn.isEmpty()) v.warehouseSn = q.field(kind.warehouseColumn).asText();
  if (!kind.handlerColumn.isEmpty()) v.handlerSn = q.field(kind.handlerColumn).asText();
  // Cut to the day, "2024-05-06 00:00:00" becoming "2024-05-06", because dates are compared as
  // text with the dialog's yyyy-MM-dd. With a time left on, an untouched date would count as
  // changed and the document would be renumbered.
  v.date = q.field(kind.date).asText().left(10);
  if (!kind.invoiceNo.isEmpty()) {
    v.invoiceNo = q.field(kind.invoiceNo).asText();
    v.invoiceAmount = q.field(kind.invoiceAmount).asNumber();
  }
  if (!kind.freight.isEmpty()) {
    v.freight = q.field(kind.freight).asNumber();
    v.packing = q.field(kind.packing).asNumber();
    // An empty payer counts as the other side paying, since only this exact text ticks the box.
    v.wePay = q.field(kind.freightPayer).asText() == u"我方付运费";
  }
  if (kind.contract) v.contractSn = q.field(u"ht_sn"_s).asText();
  return h;
}

// Number to preview for a date. Returning to the document's own date gives its own number back
// rather than drawing the next one.
QString numberForDate(const HeaderEditKind& kind, const PendingHeader& former, const QString& date) {
  if (date == former.values.date) return former.number;
  return nextDocNoForDate(kind.lines, kind.number, kind.prefix, date);
}

// Text stored for who pays. With freight 0 and packing 5 a payer is still named; with both 0 the
// text is empty, so a ticked box is not remembered without a charge.
QString freightPayer(double freight, double packing, bool wePay) {
  if (freight <= 0 && packing <= 0) return {};
  return wePay ? u"我方付运费"_s : u"对方付运费"_s;
}

// Writes the edit and returns the number the document then has, or nothing, before any write, when
// it is no longer pending. The former number finds the rows throughout, as they carry it until the
// updates below.
std::optional<QString> saveHeaderEdit(const HeaderEditKind& kind, const PendingHeader& former, const QString& shownNo,
                                      const HeaderValues& values) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QString header = plainName(kind.header), number = plainName(kind.number), status = plainName(kind.status);
  // One parameter map grows through the function and serves all its statements; the updates of
  // lines and marks use only :no and :former from it.
  QVariantMap p{{u"former"_s, former.number}};
  // Another workstation may have audited or deleted it since the list was read.
  if (queryValue(u"select 1 from [%1] where [%2] = :former and [%3] = 0 limit 1"_s.arg(header, number, status), p)
          .isEmpty())
    return std::nullopt;

  // Chosen inside the transaction, so the number shown in the dialog is only passed in and the
  // result may differ from it. An unchanged date keeps the former number.
  const QString target = values.date == former.values.date
                             ? former.number
                             : redatedNumber(kind.header, kind.lines, kind.number, kind.prefix, former.number, shownNo,
                                             values.date);

  QStringList sets{u"[%1] = :no"_s.arg(number), u"[%1] = :date"_s.arg(plainName(kind.date))};
  p.insert(u"no"_s, target);
  p.insert(u"date"_s, values.date);
  // Column names are spliced into the statement and so go through plainName; the values are bound
  // as parameters.
  const auto set = [&](const QString& column, const QString& param, const QVariant& value) {
    sets << u"[%1] = :%2"_s.arg(plainName(column), param);
    p.insert(param, value);
  };
  if (kind.party != PartyKind::None) set(kind.partyColumn, u"party"_s, values.partySn);
  if (!kind.warehouseColumn.isEmpty()) set(kind.warehouseColumn, u"ck"_s, values.warehouseSn);
  if (!kind.handlerColumn.isEmpty()) set(kind.handlerColumn, u"u"_s, values.handlerSn);
  if (!kind.invoiceNo.isEmpty()) {
    sets << u"[%1] = :fpno"_s.arg(plainName(kind.invoiceNo)) << u"[%1] = :fpje"_s.arg(plainName(kind.invoiceAmount));
    p.insert(u"fpno"_s, safeName(values.invoiceNo.trimmed()));
    p.insert(u"fpje"_s, values.invoiceAmount);
  }
  if (!kind.freight.isEmpty()) {
    sets << u"[%1] = :yf"_s.arg(plainName(kind.freight)) << u"[%1] = :bzf"_s.arg(plainName(kind.packing))
         << u"[%1] = :yffs"_s.arg(plainName(kind.freightPayer));
    p.insert(u"yf"_s, values.freight);
    p.insert(u"bzf"_s, values.packing);
    // Derived again from the amounts, so the stored payer cannot disagree with charges that were
    // set to 0.
    p.insert(u"yffs"_s, freightPayer(values.freight, values.packing, values.wePay));
  }
  execSql(u"update [%1] set %2 where [%3] = :former and [%4] = 0"_s.arg(header, sets.join(u", "_s), number, status), p);
  // Lines belong to their header by number alone, so they must move in the same transaction;
  // otherwise they would be left under a number without a header.
  execSql(u"update [%1] set [%2] = :no where [%2] = :former"_s.arg(plainName(kind.lines), number), p);
  if (!kind.markTable.isEmpty() && target != former.number)
    execSql(
        u"update [%1] set [%2] = :no where [%2] = :former"_s.arg(plainName(kind.markTable), plainName(kind.markColumn)),
        p);
  // Linked under the final number, hence after it is settled; an empty contract number skips this
  // step.
  if (kind.contract && !values.contractSn.isEmpty()) linkContract(values.contractSn, values.partySn, target);
  tx.commit();
  return target;
}

// ---- the dialog frame ----

namespace {

void selectKey(QComboBox* combo, const QString& key) {
  // A document whose party, warehouse or handler the list no longer offers shows none: the
  // save then asks for a choice instead of silently taking the first item.
  combo->setCurrentIndex(-1);
  for (int i = 0; i < combo->count(); ++i)
    if (getComboSn(combo, i) == key) return combo->setCurrentIndex(i);
}

// The range is a hard limit of the box, as setValue clamps to it: freight and packing start at 0,
// while the invoice amount may be negative.
QDoubleSpinBox* amountBox(QWidget* parent, double least, double largest) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(least, largest);
  box->setDecimals(moneyDecimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

}  // namespace

// Creates the fields for all kinds once; load then hides those a kind lacks and adapts captions.
// Date changes before the first load do nothing, as former_ is still empty.
HeaderEditDialog::HeaderEditDialog(QWidget* parent) : qui::RecordDialog(u"修改开单日期"_s, parent) {
  setWindowTitle(u"修改开单日期"_s);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  setMinimumWidth(340);
  gldjh = new QLabel(this);
  gldjh->setStyleSheet(u"color: red; font-weight: bold;"_s);
  addField(u"单号："_s, gldjh, u"gldjh"_s);
  dateCg = new QDateEdit(this);
  dateCg->setDisplayFormat(u"yyyy-MM-dd"_s);
  dateCg->setCalendarPopup(true);
  addField(u"开单日期："_s, dateCg, u"dateCg"_s);
  comCk2 = new QComboBox(this);
  addField(u"进货仓库："_s, comCk2, u"comCk2"_s);
  comParty = new QComboBox(this);
  addField(u"供货商名称："_s, comParty, u"comGhs"_s);
  comUser = new QComboBox(this);
  addField(u"经办人："_s, comUser, u"comUser"_s);
  tyf = amountBox(this, 0, 999999999);
  addField(u"运费："_s, tyf, u"tyf"_s);
  tbzf = amountBox(this, 0, 999999999);
  addField(u"包装费："_s, tbzf, u"tbzf"_s);
  chkYf = new QCheckBox(u"我方付费"_s, this);
  addField(QString(), chkYf, u"chkYf"_s);
  tfpno = new QLineEdit(this);
  tfpno->setMaxLength(32);
  qui::refuseReservedPunctuation(tfpno);
  addField(u"发票号码："_s, tfpno, u"tfpno"_s);
  tfpje = amountBox(this, -9999999999.0, 9999999999.0);
  addField(u"发票金额："_s, tfpje, u"tfpje"_s);
  connect(dateCg, &QDateEdit::dateChanged, this, &HeaderEditDialog::onDateChanged);
  connect(dateCg, &QDateEdit::editingFinished, this, &HeaderEditDialog::onDateLeft);
  // The fields from the top, then the buttons: the dialog opens on the date.
  const QList<QWidget*> order{dateCg, comCk2, comParty, comUser,    tyf,           tbzf,
                              chkYf,  tfpno,  tfpje,    okButton(), cancelButton()};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Fills the dialog for one document and returns false, leaving the fields alone, when it is not
// pending. Only the address of kind is kept, so the caller must keep it alive as long as the
// dialog is in use.
bool HeaderEditDialog::load(const HeaderEditKind& kind, const QString& docNo) {
  kind_ = &kind;
  // A dialog used again must not report the number saved for the previous document.
  savedNumber_.clear();
  former_ = loadPendingHeader(kind, docNo);
  if (!former_) return false;
  const HeaderValues& v = former_->values;
  gldjh->setText(former_->number);
  showField(comParty, kind.party != PartyKind::None);
  showField(comCk2, !kind.warehouseColumn.isEmpty());
  showField(comUser, !kind.handlerColumn.isEmpty());
  if (const PartyListKind* party = partyListKind(kind.party)) {
    comParty->setObjectName(kind.party == PartyKind::Customer ? u"comKh"_s : u"comGhs"_s);
    if (auto* caption = qobject_cast<QLabel*>(fields()->labelForField(comParty)))
      caption->setText(party->nameCaption + u"："_s);
    // Forbidden parties are left out of the list, so a document that names one opens with no party
    // chosen.
    fillComboKeyedWhere(comParty, party->table, party->name, party->key, u"id"_s,
                        u"[%1] = 0"_s.arg(plainName(party->forbidden)), {});
    selectKey(comParty, v.partySn);
  }
  if (!kind.warehouseColumn.isEmpty()) {
    if (auto* caption = qobject_cast<QLabel*>(fields()->labelForField(comCk2))) caption->setText(kind.warehouseCaption);
    queries::fillWarehouseBox(comCk2);
    selectKey(comCk2, v.warehouseSn);
  }
  if (!kind.handlerColumn.isEmpty()) {
    fillStaffCombo(comUser, kind.staffFlag, {});
    selectKey(comUser, v.handlerSn);
  }
  guard_.clear();
  // The flag keeps onDateChanged quiet while the stored date is put in; otherwise opening a
  // document could already raise the future-date question.
  settingDate_ = true;
  dateCg->setDate(QDate::fromString(v.date, u"yyyy-MM-dd"_s));
  settingDate_ = false;
  showExtras(v);
  showValues(v);
  dateCg->setFocus();
  return true;
}

void HeaderEditDialog::showField(QWidget* field, bool shown) {
  field->setVisible(shown);
  if (QWidget* caption = fields()->labelForField(field)) caption->setVisible(shown);
}

// Freight and invoice fields show only if the kind has the columns and the system option is on.
// Values are filled in even when hidden, because saveValue reads the fields by column, not by
// visibility, and would otherwise overwrite stored amounts with leftovers.
void HeaderEditDialog::showExtras(const HeaderValues& v) {
  const bool freight = !kind_->freight.isEmpty() && strToBool(csKddy);
  const bool invoice = !kind_->invoiceNo.isEmpty() && strToBool(csKp);
  for (QWidget* w : {static_cast<QWidget*>(tyf), static_cast<QWidget*>(tbzf), static_cast<QWidget*>(chkYf)})
    showField(w, freight);
  for (QWidget* w : {static_cast<QWidget*>(tfpno), static_cast<QWidget*>(tfpje)}) showField(w, invoice);
  tyf->setValue(v.freight);
  tbzf->setValue(v.packing);
  chkYf->setChecked(v.wePay);
  tfpno->setText(v.invoiceNo);
  tfpje->setValue(v.invoiceAmount);
}

// Previews the number for the date picked, after the guard has had its say on the date. Declining
// the question restores the document's own date and number.
void HeaderEditDialog::onDateChanged() {
  if (settingDate_ || !former_) return;
  const QString date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  if (date == former_->values.date) return gldjh->setText(former_->number);
  const QString today = posting::todayText();
  if (guard_.mustAsk(date, today)) {
    const bool yes = qui::question(futureDateQuestion(date, today));
    guard_.answer(yes);
    if (!yes) {
      // Without the flag, setting the date back would enter this handler again from within itself.
      settingDate_ = true;
      dateCg->setDate(QDate::fromString(former_->values.date, u"yyyy-MM-dd"_s));
      settingDate_ = false;
      return gldjh->setText(former_->number);
    }
  }
  gldjh->setText(numberForDate(*kind_, *former_, date));
}

void HeaderEditDialog::onDateLeft() { guard_.settle(); }

// Decides whether the document may go to the chosen warehouse, telling the operator why when not.
// Both checks look lines up by the former number, since nothing has been renumbered yet.
bool HeaderEditDialog::warehouseAllows(const HeaderValues& v) {
  if (kind_->warehouseHoldsGoods) {
    // Finds the first line, by id, whose goods have no stock row in that warehouse; the goods
    // "00000000" are exempt.
    const QString missing = queryValue(
        u"select s.g_sn from [%1] s where s.[%2] = :no and s.g_sn <> '00000000' and not exists "
        "(select 1 from jxc_kcsp k where k.g_sn = s.g_sn and k.ck_sn = :ck) order by s.id limit 1"_s.arg(
            plainName(kind_->lines), plainName(kind_->number)),
        {{u"no"_s, former().number}, {u"ck"_s, v.warehouseSn}});
    if (!missing.isEmpty()) {
      qui::info(u"当前仓库中不存在商品：“"_s + missing + u"”，不能更换仓库！"_s);
      return false;
    }
  }
  if (!kind_->shortageCheck) return true;
  const QString shortage = stockShortageMessage(former().number, v.warehouseSn, kind_->prefix);
  if (shortage.isEmpty()) return true;
  // With csKc on, a shortage is a question the operator may accept; with it off, it is only
  // reported and the save is refused.
  if (strToBool(csKc) && qui::question(shortage)) return true;
  if (!strToBool(csKc)) qui::info(shortage);
  // Reached after a declined question as well as after the plain message; for such kinds the whole
  // dialog closes.
  if (kind_->shortageCloses) reject();
  return false;
}

bool HeaderEditDialog::saveValue() {
  if (!former_) return false;
  // Starting from the loaded values keeps those the kind has no field for, such as the contract
  // number.
  HeaderValues v = former_->values;
  const bool party = kind_->party != PartyKind::None;
  if (party) v.partySn = getComboSn(comParty, comParty->currentIndex());
  if (!kind_->warehouseColumn.isEmpty()) v.warehouseSn = getComboSn(comCk2, comCk2->currentIndex());
  if (!kind_->handlerColumn.isEmpty()) v.handlerSn = getComboSn(comUser, comUser->currentIndex());
  v.date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  if (!kind_->freight.isEmpty()) {
    v.freight = tyf->value();
    v.packing = tbzf->value();
    v.wePay = chkYf->isChecked();
  }
  if (!kind_->invoiceNo.isEmpty()) {
    v.invoiceNo = tfpno->text();
    v.invoiceAmount = tfpje->value();
  }
  // Runs after the common fields are read and before the checks, which therefore see its result.
  takeValues(v);
  const QString noParty = kind_->party == PartyKind::Customer ? u"请选择客户！"_s : u"请选择供货商！"_s;
  // Only the first gap is reported, in the order party, warehouse, handler; a column the kind
  // lacks is not demanded.
  const QString missing = party && v.partySn.isEmpty()                                   ? noParty
                          : !kind_->warehouseColumn.isEmpty() && v.warehouseSn.isEmpty() ? u"请选择仓库！"_s
                          : !kind_->handlerColumn.isEmpty() && v.handlerSn.isEmpty()     ? u"请选择经办人！"_s
                                                                                         : QString();
  if (!missing.isEmpty()) {
    qui::info(missing);
    return false;
  }
  if (!warehouseAllows(v)) return false;
  const std::optional<QString> saved = saveHeaderEdit(*kind_, *former_, gldjh->text(), v);
  if (!saved) {
    qui::info(u"该单据已审核或已删除，不能修改！"_s);
    // True although nothing was written: staying open would not help, as the document can no
    // longer be edited. savedNumber_ stays empty, which tells the caller so.
    return true;
  }
  savedNumber_ = *saved;
  gldjh->setText(*saved);
  return true;
}

// Returns the document's number after a save, which may be a new one the caller must go on with.
// The result is empty when the right is missing, the document is not pending, or the dialog ends
// without saving.
QString runHeaderEdit(HeaderEditDialog& dialog, const HeaderEditKind& kind, const QString& docNo) {
  if (!checkRight(u"qtcz"_s, 8)) {
    showRightRefusal(u"更改单据日期"_s);
    return {};
  }
  if (!dialog.load(kind, docNo)) {
    qui::info(u"该单据已审核或已删除，不能修改！"_s);
    return {};
  }
  qui::runModal(dialog);
  return dialog.savedNumber();
}

}  // namespace docs
