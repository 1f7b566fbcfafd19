// The document frame's header extras: the fields a kind declares in its entry shape
// (documents/entryshape.h), built, shown, reset, saved and printed here for every member.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/contracts.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "documents/documentform.h"
#include "documents/headeredit.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

QLineEdit* extraTextBox(QWidget* parent, const QString& name, int limit) {
  auto* box = qui::named(new QLineEdit(parent), name);
  box->setMaxLength(limit);
  qui::refuseReservedPunctuation(box);
  return box;
}

// The box holds no negative amount. A kind that stores negative amounts gets its sign in
// putHeaderExtras, not from what is typed here.
QDoubleSpinBox* extraMoneyBox(QWidget* parent, const QString& name) {
  auto* box = qui::named(new QDoubleSpinBox(parent), name);
  box->setRange(0, 1e12);
  box->setDecimals(moneyDecimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

QCheckBox* extraCheckBox(QWidget* parent, const QString& name, const QString& text) {
  return qui::named(new QCheckBox(text, parent), name);
}

}  // namespace

// Creates a widget just for the fields the kind lists and keeps it in a member pointer. The reset,
// save and print methods test those pointers to learn which fields exist, while showHeaderExtras
// uses them untested for the listed fields, so this has to run before it.
void DocumentForm::buildHeaderExtras() {
  QWidget* tab = cxTab1;
  for (const HeaderExtraField& f : kind().shape.extras.fields) {
    QWidget* body = nullptr;
    int span = 1;
    switch (f.extra) {
      case HeaderExtra::Settlement:
        body = comJsfs = qui::named(new QComboBox(tab), u"comJsfs"_s);
        showStaffButtonWith(comJsfs);
        break;
      case HeaderExtra::SourceNumber:
        body = tsn2 = extraTextBox(tab, u"tsn2"_s, 16);
        break;
      case HeaderExtra::InvoiceNumber:
        body = tfpno = extraTextBox(tab, u"tfpno"_s, 32);
        break;
      case HeaderExtra::InvoiceAmount:
        body = tfpje = extraMoneyBox(tab, u"tfpje"_s);
        break;
      case HeaderExtra::Freight:
        body = tyf = extraMoneyBox(tab, u"tyf"_s);
        break;
      case HeaderExtra::Packing:
        body = tbzf = extraMoneyBox(tab, u"tbzf"_s);
        break;
      case HeaderExtra::WePay:
        body = chkYf = extraCheckBox(tab, u"chkYf"_s, f.caption);
        break;
      case HeaderExtra::DirectStock:
        body = chkZj = extraCheckBox(tab, u"chkZj"_s, f.caption);
        break;
      case HeaderExtra::Contract:
        body = LHtMsg = qui::named(new QLabel(tab), u"LHtMsg"_s);
        // The contract number gets two columns, and its button goes among the entry buttons
        // instead of beside it.
        span = 2;
        btnHt = qui::namedButton(tab, u"btnHt"_s, u"添加合同"_s);
        addEntryButton(btnHt);
        connect(btnHt, &QPushButton::clicked, this, &DocumentForm::openContract);
        break;
    }
    // A check box already carries the caption as its own text, so the header field gets an empty
    // one; otherwise the caption would appear twice.
    const bool checkable = f.extra == HeaderExtra::WePay || f.extra == HeaderExtra::DirectStock;
    addHeaderField(checkable ? QString() : f.caption, body, span);
  }
}

void DocumentForm::showHeaderExtras() {
  const HeaderExtras& extras = kind().shape.extras;
  if (comJsfs) fillSettleModeCombo(comJsfs, extras.settleModes);
  for (const HeaderExtraField& f : extras.fields) {
    // A field without a setting is always on; otherwise the setting's current text decides, read
    // anew at each call.
    const bool on = !f.setting || strToBool(*f.setting);
    QList<QWidget*> shown;
    switch (f.extra) {
      case HeaderExtra::Settlement:
        shown = {comJsfs};
        break;
      case HeaderExtra::SourceNumber:
        shown = {tsn2};
        break;
      case HeaderExtra::InvoiceNumber:
        shown = {tfpno};
        break;
      case HeaderExtra::InvoiceAmount:
        shown = {tfpje};
        break;
      case HeaderExtra::Freight:
        shown = {tyf};
        break;
      case HeaderExtra::Packing:
        shown = {tbzf};
        break;
      case HeaderExtra::WePay:
        shown = {chkYf};
        break;
      case HeaderExtra::DirectStock:
        shown = {chkZj};
        break;
      case HeaderExtra::Contract:
        shown = {LHtMsg, btnHt};
        break;
    }
    for (QWidget* w : shown) {
      // A field of this sort stays visible with its caption and is merely greyed out, so the loop
      // must skip the hiding below.
      if (f.off == SettingOff::Disables) {
        w->setEnabled(on);
        continue;
      }
      w->setVisible(on);
      if (QLabel* caption = headerCaption(w)) caption->setVisible(on);
    }
  }
}

void DocumentForm::resetHeaderExtras() {
  const HeaderExtras& extras = kind().shape.extras;
  if (comJsfs) {
    // Text that is no number converts to 0, and a mode outside the list falls back to the first
    // entry: with three modes, "5" selects index 0. The check needs the list that showHeaderExtras
    // fills, because an unfilled combo has a count of 0.
    const int mode = csActivatets.toInt();
    comJsfs->setCurrentIndex(mode >= 0 && mode < comJsfs->count() ? mode : 0);
  }
  if (tsn2) tsn2->clear();
  if (tfpno) tfpno->clear();
  for (QDoubleSpinBox* box : {tfpje, tyf, tbzf})
    if (box) box->setValue(0);
  // The box starts ticked when both sides agree: csDjsh other than "0" with wePayWhileDjshOn true,
  // or csDjsh "0" with it false.
  if (chkYf) chkYf->setChecked((csDjsh != u"0") == extras.wePayWhileDjshOn);
  if (chkZj) chkZj->setChecked(false);
  if (LHtMsg) {
    // These strings are shared with the contract dialog, and putHeaderExtras saves passValue as
    // the contract number. Left uncleared, the former document's contract would be saved with the
    // next one.
    openParam.clear();
    passValue.clear();
    openMode.clear();
    LHtMsg->clear();
  }
}

void DocumentForm::putHeaderExtras(SaveRequest& request) const {
  const QString& p = kind().tables.headerPrefix;
  const auto put = [&](const QString& column, const QVariant& value) {
    // A column already in the request keeps its value, so whatever filled it earlier takes
    // precedence over the field. The entries of request.values below are overwritten instead.
    if (!request.columns.contains(column)) request.columns.insert(column, value);
  };
  if (comJsfs) {
    put(p + u"_jsfs"_s, comJsfs->currentIndex());
    request.values.insert(kSettleModeValue, comJsfs->currentIndex());
  }
  if (tsn2) put(kind().shape.extras.sourceColumn, safeName(tsn2->text().trimmed()));
  if (tfpno) put(p + u"_fpno"_s, safeName(tfpno->text().trimmed()));
  // The sign turns the typed amount into the stored one: with amountSign -1, 50 is stored as -50.
  if (tfpje) put(p + u"_fpje"_s, tfpje->value() * kind().amountSign);
  // The payer text depends on both amounts, so the three columns are written together or not at
  // all. Without the check box the freight counts as not paid by us.
  if (tyf && tbzf) {
    put(p + u"_yf"_s, tyf->value());
    put(p + u"_bzf"_s, tbzf->value());
    put(p + u"_yffs"_s, freightPayer(tyf->value(), tbzf->value(), chkYf && chkYf->isChecked()));
  }
  if (chkZj) {
    put(p + u"_qk"_s, chkZj->isChecked() ? 1 : 0);
    // The column takes the tick as it stands, but the value handed on is false for a hidden box.
    // isHidden tells whether the box itself was hidden; isVisible would also be false while a
    // parent is not shown.
    request.values.insert(kDirectStockValue, !chkZj->isHidden() && chkZj->isChecked());
  }
  if (LHtMsg) {
    put(u"ht_sn"_s, passValue);
    request.values.insert(kContractValue, passValue);
  }
}

void DocumentForm::printHeaderExtras(PrintVariables& vars) const {
  if (tsn2) vars.insert(u"gldjh2"_s, tsn2->text().trimmed());
  if (tyf) vars.insert(u"yunfei"_s, moneyText(tyf->value()));
  if (tbzf) vars.insert(u"baozfei"_s, moneyText(tbzf->value()));
  if (tfpno) vars.insert(u"fpno"_s, tfpno->text().trimmed());
}

// Talks to the contract dialog through openParam, openMode and passValue: they are set before the
// modal run, and passValue is read back after it. An empty passValue opens the dialog for a new
// contract, a filled one for changing that contract.
void DocumentForm::openContract() {
  QDialog* dialog = commandForm(u"TF_Htgl_Sele"_s);
  if (!dialog) return;
  const HeaderExtras& extras = kind().shape.extras;
  openParam = extras.contractParty;
  if (passValue.isEmpty()) {
    openMode = extras.contractNewMode;
    // Party and handler are handed over as the texts now on screen, empty where the kind has no
    // such box.
    contractPartyName = partyBox ? partyBox->text().trimmed() : QString();
    contractHandlerName = comUser ? comUser->currentText() : QString();
    LHtMsg->clear();
  } else {
    openMode = u"modi"_s;
  }
  qui::runModal(*dialog);
  openMode.clear();
  if (!passValue.isEmpty()) LHtMsg->setText(u"合同编号："_s + passValue);
}

}  // namespace docs
