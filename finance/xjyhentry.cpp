/*
 * Fills, checks and writes one pay-in or pay-out; the kind given at construction picks the
 * captions, the sign shown and the voucher title. A showing starts in formActivate, where openMode
 * decides between blank fields and a copy of the pending query's current row, and ends in save,
 * which gathers the same fields into a CashEntry for the posting routines. openMode is read once
 * on the way in and overwritten by a successful save, so the caller has to set it before each
 * showing.
 */
#include "finance/xjyhentry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/amounts.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "finance/cashvoucher.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

CashEntryDialog::CashEntryDialog(CashEntryKind kind, QWidget* parent)
    : finance::CashDialog(kind == CashEntryKind::PayIn ? u"进款"_s : u"出款"_s, {{u"账户名称："_s, u"comYhzh"_s}},
                          kind == CashEntryKind::PayIn ? u"(进款：如还款，转款等款项收入的项目。)"_s
                                                       : u"(出款：如借款，转款等款项支出的项目。)"_s,
                          parent),
      kind_(kind) {
  comYhzh = accountBox(0);
  btnPrint = qui::namedButton(nullptr, u"btnPrint"_s, u"打印(F4)"_s);
  btnPrint->setAutoDefault(false);
  buttonRow()->insertWidget(0, btnPrint);
  connect(btnPrint, &QPushButton::clicked, this, &CashEntryDialog::printVoucher);
}

void CashEntryDialog::formActivate() {
  // The fill below runs only when takeShowing allows it; a second fill in the same showing would
  // overwrite what has been typed.
  if (!takeShowing()) return;
  modifying_ = openMode == u"modi"_s;
  // The boxes must be filled before findText looks names up below; a name that is not in the box
  // gives -1 and leaves nothing selected.
  fillBoxes();
  btnPrint->setVisible(!strToBool(csBcqdy));
  if (!modifying_) {
    resetFields();
  } else {
    // The pending list's current row, its amount shown as entered (a pay-out positive).
    const qdb::Query& row = F_DataModule->Q_Xjyh2;
    rowId_ = static_cast<qint64>(row.field(u"id"_s).asNumber());
    comYhzh->setCurrentIndex(comYhzh->findText(row.field(u"xj_kmmc"_s).asText()));
    comUser->setCurrentIndex(comUser->findText(row.field(u"u_name"_s).asText()));
    tnote->setText(row.field(u"xj_note"_s).asText());
    const double stored = row.field(u"xj_je"_s).asNumber();
    // A pay-out stored as -120 is shown as 120.
    tje->setValue(payIn() ? stored : -stored);
    // fromString needs an exact match, so a time part is cut off first: "2024-03-05 14:20:00"
    // becomes "2024-03-05".
    tdate->setDate(QDate::fromString(row.field(u"xj_rq"_s).asText().left(10), u"yyyy-MM-dd"_s));
  }
  tje->setFocus();
  tje->selectAll();
}

bool CashEntryDialog::formKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_F4) return false;
  // F4 counts as handled even while the button is hidden, but then prints nothing.
  if (btnPrint->isVisible()) printVoucher();
  return true;
}

bool CashEntryDialog::save() {
  const double value = amount();
  if (isZeroMoney(value)) {
    qui::info(u"金额必须填写！"_s);
    tje->setFocus();
    return false;
  }
  if (!handlerChosen()) {
    qui::info(u"请选择经办人！"_s);
    comUser->setFocus();
    return false;
  }
  CashEntry e;
  e.date = dateText();
  e.handler = comUser->currentText();
  e.account = chosenName(comYhzh);
  e.amount = value;
  e.note = safeName(tnote->text().trimmed());
  try {
    if (modifying_) {
      modifyCashEntry(rowId_, e);
      // Reached only when modifyCashEntry has not thrown; after a refusal openMode and the fields
      // stay as they were.
      openMode.clear();
    } else {
      openMode = addCashEntry(kind_, e, strToBool(csShdj));
    }
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
    return false;
  }
  return true;
}

void CashEntryDialog::printVoucher() {
  finance::CashVoucher v;
  v.title = ownCompany().shortName + (payIn() ? u"收款单"_s : u"付款单"_s);
  v.amount = amount();
  v.operatorName = curOperatorName;
  v.handler = comUser->currentText();
  v.account = chosenName(comYhzh);
  v.kindText = v.account + (payIn() ? u"(进款)"_s : u"(出款)"_s);
  v.note = tnote->text().trimmed();
  v.date = dateText();
  finance::previewCashVoucher(v, this);
}

QUARROW_COMMAND_FORM(TF_Xjyh_Jk, F_Xjyh_Jk)
QUARROW_COMMAND_FORM(TF_Xjyh_Ck, F_Xjyh_Ck)
