/*
 * Audits one pending document once the operator has confirmed the paid amount, the settlement, the
 * account and the note. auditCheckKindOf turns a document declaration into the table names,
 * captions and sign that the dialog and the audit share. The dialog reads the stored row with
 * load(), and approve() hands the entries to auditWithChoice. That routine asks its questions
 * first, then marks the header, removes pending duplicates and posts inside one transaction. A
 * refusal comes back as text; an empty text means there is nothing to tell the operator.
 */
#include "documents/auditcheck.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/posting/guards.h"
#include "core/posting/postingerror.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "documents/partyfilter.h"
#include "documents/partypanel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Builds a prefixed header column name: prefix "th" and suffix "_status" give th_status. Column
// names cannot be bound as parameters, so the joined name passes through plainName before it goes
// into SQL text.
QString col(const AuditCheckKind& k, const char* suffix) {
  return plainName(k.columnPrefix + QString::fromLatin1(suffix));
}

}  // namespace

// Without a party list for the kind, the party's table, key and name and the party, paid and
// account captions stay empty. The member must still set post, which auditWithChoice calls without
// testing it.
AuditCheckKind auditCheckKindOf(const DocumentKind& kind) {
  const DocumentTables& t = kind.tables;
  AuditCheckKind k;
  k.header = t.header;
  k.number = t.number;
  k.date = t.date;
  k.columnPrefix = t.headerPrefix;
  if (const PartyListKind* list = partyListKind(kind.party)) {
    const PartyPanel& party = *list->panel;
    k.partyTable = party.table;
    k.partyKey = party.keyColumn;
    k.partyName = party.nameColumn;
    k.partyLabel = kind.party == PartyKind::Supplier ? u"供  货  商："_s : u"客户名称："_s;
    k.paidLabel = kind.captions.paid.isEmpty() ? party.paidCaption : kind.captions.paid;
    k.accountLabel = kind.captions.account.isEmpty() ? party.accountCaption : kind.captions.account;
    // The account has a row of its own in the dialog, so a caption such as "同时选择付款账户：" is cut to
    // "付款账户：".
    k.accountLabel.remove(u"同时选择"_s);
  }
  k.settleModes = kind.party == PartyKind::Customer ? u"xs"_s : u"cg"_s;
  k.dueLabel = kind.shape.due.caption;
  k.amountNeeds = kind.shape.due.needs;
  k.collisionKind = kind.prefix;
  k.sign = kind.amountSign;
  return k;
}

// The questions to the operator all come before the transaction is opened, so none of them waits
// while it is held.
QString auditWithChoice(const AuditCheckKind& kind, const AuditChoice& choice) {
  const QString header = plainName(kind.header), number = plainName(kind.number);
  const QVariantMap no{{u"no"_s, choice.docNo}};
  const QString date = queryValue(
      u"select [%1] from [%2] where [%3] = :no order by id limit 1"_s.arg(plainName(kind.date), header, number), no);
  const QString block = checkStocktakeBlock(choice.docNo, date);
  if (block != u"ok") return block;
  if (kind.shortageCheck) {
    const QString warehouse = queryValue(
        u"select ck_sn from [%1] where [%2] = :no order by id limit 1"_s.arg(header, number), no);
    const QString shortage = stockShortageMessage(choice.docNo, warehouse, kind.collisionKind);
    // A shortage refuses outright while csKc is off. With csKc on the operator may go ahead, and
    // answering No returns the same text as the refusal.
    if (!shortage.isEmpty()) {
      if (!strToBool(csKc)) return shortage;
      if (!qui::question(shortage)) return shortage;
    }
  }
  // The empty result tells approve() to show no message: the operator has just answered No and the
  // document stays pending.
  if (kind.consent && !kind.consent(choice.docNo, choice.paid)) return {};
  try {
    qdb::Transaction tx(F_DataModule->ADOConn);
    fixDocNoCollision(choice.docNo, kind.collisionKind);
    const QString note = safeName(choice.note.trimmed()).left(100);
    double paid = choice.paid;
    paid = roundTotal(paid);
    // The highest status under this number decides: with a pending 0 beside an audited 1 the query
    // gives 1, and the branch below removes the pending rows without posting again.
    const QString status = queryValue(u"select [%1] from [%2] where [%3] = :no order by [%1] desc limit 1"_s.arg(
                                          col(kind, "_status"), header, number),
                                      no);
    if (status == u"1") {
      execSql(u"delete from [%1] where [%2] = :no and [%3] = 0"_s.arg(header, number, col(kind, "_status")), no);
      tx.commit();
      return {};
    }
    // Looked at again under the write lock: a sheet saved at another workstation while the
    // confirmation stood holds the audit too.
    if (const QString held = checkStocktakeBlock(choice.docNo, date); held != u"ok") return held;
    // Several pending rows may carry the number. The one with the lowest id is audited, and the
    // delete after the updates removes the rest.
    const qint64 id = queryValue(u"select id from [%1] where [%2] = :no and [%3] = 0 order by id limit 1"_s.arg(
                                     header, number, col(kind, "_status")),
                                 no)
                          .toLongLong();
    const double due = queryValue(u"select ifnull([%1], 0) from [%2] where id = :id"_s.arg(col(kind, "_yfje"), header),
                                  {{u"id"_s, id}})
                           .toDouble();
    // The due just read is in its stored sign, so the paid amount is brought to the same sign
    // before the two are compared: 50 confirmed with sign -1 becomes -50.
    const double storedPaid = paid * kind.sign;
    QVariantMap v{{u"id"_s, id},
                  {u"checker"_s, curOperatorName},
                  {u"today"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)},
                  {u"paid"_s, storedPaid},
                  {u"note"_s, note},
                  {u"account"_s, choice.account}};
    execSql(
        u"update [%1] set [%2] = 1, [%3] = :checker, [%4] = :today, [%5] = :paid, [%6] = :note, [%7] = :account "
        "where id = :id"_s.arg(header, col(kind, "_status"), col(kind, "_checker"), col(kind, "_chkrq"),
                               col(kind, "_sfje"), col(kind, "_note"), col(kind, "_kmmc")),
        v);
    const bool bySettlement = kind.fixedSettlement.isEmpty();
    if (bySettlement) {
      // Mode 0 settles by the amount paid. With 100 due and 95 paid the discount is 5 and the due
      // stays 100; with csXsjgts at "0" the due itself becomes 95 and the discount 0. Another mode
      // keeps the due and writes no discount.
      double discount = 0, newDue = due;
      if (choice.settleMode == 0) {
        discount = due - storedPaid;
        if (csXsjgts == u"0") {
          newDue = storedPaid;
          discount = 0;
        }
      }
      execSql(u"update [%1] set [%2] = :mode, [%3] = :discount, [%4] = :due where id = :id"_s.arg(
                  header, col(kind, "_jsfs"), col(kind, "_yhje"), col(kind, "_yfje")),
              {{u"mode"_s, choice.settleMode}, {u"discount"_s, discount}, {u"due"_s, newDue}, {u"id"_s, id}});
    }
    // The audited row has status 1 by now, so only duplicates still pending are deleted. Run
    // before the update, this statement would take the document itself.
    execSql(u"delete from [%1] where [%2] = :no and [%3] = 0"_s.arg(header, number, col(kind, "_status")), no);
    if (bySettlement && choice.settleMode == 0 && !sameMoney(storedPaid, due) && kind.balanceDiscount)
      kind.balanceDiscount(choice.docNo, due, storedPaid);
    // Posting comes after the header is complete and before the commit, so a PostingRefused thrown
    // here leaves the block with nothing committed.
    kind.post(choice.docNo);
    tx.commit();
  } catch (const PostingRefused& refused) {
    // Only PostingRefused becomes a message; any other exception goes on to the caller.
    return refused.message();
  }
  return {};
}

AuditCheckDialog::AuditCheckDialog(AuditCheckKind kind, QWidget* parent)
    : qui::BaseForm(parent), kind_(std::move(kind)) {
  setWindowTitle(u"单据审核确认"_s);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const auto label = [this](const QString& name) { return qui::namedLabel(this, name); };
  gl_djh = label(u"gl_djh"_s);
  sh_rq = label(u"sh_rq"_s);
  u_name = label(u"u_name"_s);
  sh_yfje = label(u"sh_yfje"_s);
  ghs_name = label(u"ghs_name"_s);
  ck_name = label(u"ck_name"_s);
  a_name = label(u"a_name"_s);
  gl_djh2 = label(u"gl_djh2"_s);
  form->addRow(u"单据编号："_s, gl_djh);
  form->addRow(u"开单日期："_s, sh_rq);
  form->addRow(kind_.partyLabel, ghs_name);
  form->addRow(u"仓库名称："_s, ck_name);
  form->addRow(u"经  办  人："_s, u_name);
  form->addRow(u"操  作  员："_s, a_name);
  if (!kind_.sourceNumber.isEmpty()) form->addRow(u"原始单号："_s, gl_djh2);
  form->addRow(kind_.dueLabel, sh_yfje);
  tsfje = new QDoubleSpinBox(this);
  tsfje->setObjectName(u"tsfje"_s);
  // A QDoubleSpinBox starts with the range 0 to 99.99 and clamps what it is given, so the range
  // has to be widened before load() sets the amount.
  tsfje->setRange(-999999999, 999999999);
  tsfje->setDecimals(kind_.sign < 0 ? 2 : moneyDecimals);
  tsfje->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tsfje->setSuffix(u"元"_s);
  form->addRow(kind_.paidLabel, tsfje);
  comJsfs = new QComboBox(this);
  comJsfs->setObjectName(u"comJsfs"_s);
  fixedJsfs = new QLabel(kind_.fixedSettlement, this);
  // One of the two shows the settlement; the other is not laid out and stays hidden, where it
  // would lie over the first row.
  if (kind_.fixedSettlement.isEmpty()) {
    form->addRow(u"结算方式："_s, comJsfs);
    fixedJsfs->hide();
  } else {
    form->addRow(u"结算方式："_s, fixedJsfs);
    comJsfs->hide();
  }
  comYhzh = new QComboBox(this);
  comYhzh->setObjectName(u"comYhzh"_s);
  form->addRow(kind_.accountLabel, comYhzh);
  tnote = new QTextEdit(this);
  tnote->setObjectName(u"tnote"_s);
  tnote->setMaximumHeight(70);
  form->addRow(u"单据备注："_s, tnote);
  layout->addLayout(form);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"审核通过(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, &AuditCheckDialog::approve);
}

// The document is the current row of the shared list Q_Shdj. With the list closed or past its end,
// the dialog keeps what it showed.
void AuditCheckDialog::formActivate() {
  qdb::Query& list = F_DataModule->Q_Shdj;
  if (list.isOpen() && !list.eof()) load(list.field(kind_.number).asText());
}

// The combos are filled before the row is read into them, because the settlement is chosen by
// index and the account by its text.
void AuditCheckDialog::load(const QString& docNo) {
  docNo_ = docNo;
  tnote->clear();
  if (kind_.fixedSettlement.isEmpty()) fillSettleModeCombo(comJsfs, kind_.settleModes);
  fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  qdb::Query q(&F_DataModule->ADOConn);
  const QString p = kind_.columnPrefix;
  // The left joins keep the document's row even when its party, warehouse or user has no record;
  // the name is then empty.
  openQuery(q,
            u"select a.*, b.[%1] as party, c.ck_name, d.u_name from [%2] a left join [%3] b on b.[%4] = a.[%4] "
            "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "
            "where a.[%5] = :no order by a.id limit 1"_s.arg(plainName(kind_.partyName), plainName(kind_.header),
                                                             plainName(kind_.partyTable), plainName(kind_.partyKey),
                                                             plainName(kind_.number)),
            {{u"no"_s, docNo}});
  gl_djh->setText(docNo);
  sh_rq->setText(q.field(kind_.date).asText());
  ghs_name->setText(q.field(u"party"_s).asText());
  ck_name->setText(q.field(u"ck_name"_s).asText());
  u_name->setText(q.field(u"u_name"_s).asText());
  a_name->setText(q.field(u"a_name"_s).asText());
  if (!kind_.sourceNumber.isEmpty()) gl_djh2->setText(q.field(kind_.sourceNumber).asText());
  // Stored amounts are turned back for display: -50 with sign -1 shows as 50, and auditWithChoice
  // applies the sign again.
  sh_yfje->setText(moneyText(q.field(p + u"_yfje"_s).asNumber() * kind_.sign));
  tsfje->setValue(q.field(p + u"_sfje"_s).asNumber() * kind_.sign);
  tnote->setPlainText(q.field(p + u"_note"_s).asText());
  if (kind_.fixedSettlement.isEmpty()) comJsfs->setCurrentIndex(q.field(p + u"_jsfs"_s).asInteger());
  // An account no longer in the list gives index -1, so the box shows no choice and approve()
  // passes an empty account.
  comYhzh->setCurrentIndex(comYhzh->findText(q.field(p + u"_kmmc"_s).asText()));
  const bool accounts = strToBool(csXjyh);
  comYhzh->setVisible(accounts);
  if (auto* fields = findChild<QFormLayout*>())
    if (QWidget* caption = fields->labelForField(comYhzh)) caption->setVisible(accounts);
  // Hiding the boxes leaves their values in place, so an operator without the right still audits
  // with the stored paid amount.
  const bool amounts = needsMet(kind_.amountNeeds);
  sh_yfje->setVisible(amounts);
  tsfje->setVisible(amounts);
}

// With a fixed settlement the combo was never filled and its index is -1; auditWithChoice does not
// write the mode in that case.
void AuditCheckDialog::approve() {
  const QString refusal = auditWithChoice(
      kind_, {docNo_, tsfje->value(), comJsfs->currentIndex(), comYhzh->currentText(), tnote->toPlainText()});
  if (!refusal.isEmpty()) qui::info(refusal);
  accept();
}

}  // namespace docs
