/*
 * Collects the data of one contract and hands it to relations::saveContract(). The form is reused,
 * so each activation first resets all fields and then fills them by openMode: from the stored
 * contract, from the calling form's party and handler, or not at all. openParam picks the side,
 * and with it the party panel and the tables read. The party's key lives in partySn_, apart from
 * the name shown in tdw, and save() relies on the key alone. After a successful save passValue
 * holds the contract's key for the caller.
 */
#include "relations/htglsele.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/partypicker.h"
#include "relations/contractrules.h"
#include "relations/contractside.h"

using namespace Qt::StringLiterals;

TF_Htgl_Sele::TF_Htgl_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"合同设置"_s);
  tname = qui::named(new QLineEdit, u"tname"_s);
  tname->setMaxLength(50);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  tdate = qui::named(new QDateEdit, u"tdate"_s);
  tdate->setDisplayFormat(u"yyyy-MM-dd"_s);
  tdate->setCalendarPopup(true);
  tpath = qui::named(new QLineEdit, u"tpath"_s);
  tpath->setReadOnly(true);
  btnFile = qui::chooserButton(nullptr, u"btnFile"_s);
  labPath = qui::namedLabel(nullptr, u"labPath"_s);
  labPath->setWordWrap(true);
  tnote = qui::named(new QPlainTextEdit, u"tnote"_s);
  tdw = qui::named(new QLineEdit, u"tdw"_s);
  tdw->setReadOnly(true);
  btnDw = qui::chooserButton(nullptr, u"btnDw"_s);
  tFind = qui::named(new QLineEdit, u"tFind"_s);
  tFind->setPlaceholderText(u"输入编号,名称,拼音简码,联系电话,联系地址进行查询"_s);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"退出(Esc)"_s);

  auto* fields = new QFormLayout;
  // The party first: its panel drops over the fields below.
  auto* partyRow = new QHBoxLayout;
  partyRow->addWidget(tdw, 1);
  partyRow->addWidget(btnDw);
  fields->addRow(u"合同单位："_s, partyRow);
  fields->addRow(u"查找单位(F2)："_s, tFind);
  fields->addRow(u"合同名称："_s, tname);
  fields->addRow(u"经办人："_s, comUser);
  fields->addRow(u"合同日期："_s, tdate);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(tpath, 1);
  fileRow->addWidget(btnFile);
  fields->addRow(u"合同附件："_s, fileRow);
  fields->addRow(QString(), labPath);
  fields->addRow(u"合同内容："_s, tnote);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fields, 1);
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnCancel);
  main->addLayout(buttons);
  resize(620, 460);

  // The side is known only when the form is shown, so both panels are made here and share one
  // search box; panel() chooses between them.
  supplierPanel = new queries::PartyPicker(relations::supplierContracts().parties, tFind, this);
  customerPanel = new queries::PartyPicker(relations::customerContracts().parties, tFind, this);
  for (queries::PartyPicker* p : {supplierPanel, customerPanel}) {
    connect(p, &queries::PartyPicker::picked, this, &TF_Htgl_Sele::partyTaken);
    // Typing finds in the panel of this contract's side only.
    disconnect(tFind, &QLineEdit::textEdited, p, nullptr);
  }
  // panel() is asked at each edit and not once here, so the search follows openParam when the form
  // is shown again for the other side.
  connect(tFind, &QLineEdit::textEdited, this, [this](const QString& text) { panel()->showMatching(text); });
  connect(btnDw, &QPushButton::clicked, this, &TF_Htgl_Sele::showPanel);
  connect(btnFile, &QPushButton::clicked, this, [this] {
    const QString file = qui::chooseOpenFile(u"选择合同附件"_s);
    // An empty answer leaves the file chosen before in place.
    if (!file.isEmpty()) tpath->setText(file);
  });
  connect(btnOK, &QPushButton::clicked, this, &TF_Htgl_Sele::save);
}

// Only "1" means customers; an empty or other value falls to the suppliers.
queries::PartyPicker* TF_Htgl_Sele::panel() const { return openParam == u"1"_s ? customerPanel : supplierPanel; }

// Clearing the box from code doesn't emit textEdited, so the panel has to be opened here with an
// empty search.
void TF_Htgl_Sele::showPanel() {
  tFind->clear();
  panel()->showMatching({});
}

// The name is taken from the search box, so it must be read before the box is cleared. The
// clearing emits no textEdited and thus starts no new search.
void TF_Htgl_Sele::partyTaken() {
  const queries::PartyPicker* p = panel();
  partySn_ = p->pickedSn();
  tdw->setText(tFind->text());
  tFind->clear();
}

void TF_Htgl_Sele::formActivate() {
  if (!takeShowing()) return;
  const relations::ContractSide& side = relations::contractSideOfParam(openParam);
  partySn_.clear();
  supplierPanel->clear();
  customerPanel->clear();
  // An earlier showing with a handed-over party may have left the party controls disabled.
  for (QWidget* w : {static_cast<QWidget*>(tdw), static_cast<QWidget*>(btnDw), static_cast<QWidget*>(tFind),
                     static_cast<QWidget*>(btnOK)})
    w->setEnabled(true);
  // The list is refilled before a handler is selected by name below. A null u_jy counts as 0, so
  // such users are listed too.
  fillComboKeyedWhereAllLast(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s, u"ifnull(u_jy, 0) = 0"_s, {});
  tdate->setDate(qos::Clock::today());
  for (QLineEdit* e : {tname, tpath, tdw, tFind}) e->clear();
  tnote->clear();
  labPath->clear();
  comUser->setCurrentIndex(comUser->count() ? 0 : -1);
  mode_ = openMode;
  if (mode_ == u"modi"_s) {
    readContract();
  } else if (mode_ == u"cgddadd"_s || mode_ == u"spddadd"_s) {
    // The party is the calling form's; the contract is made as a new one.
    tdw->setText(contractPartyName);
    // handOver points to the caller's value, so the key is read as it stands at this showing.
    partySn_ = *side.handOver;
    for (QWidget* w : {static_cast<QWidget*>(tdw), static_cast<QWidget*>(btnDw), static_cast<QWidget*>(tFind)})
      w->setEnabled(false);
    // A handler name that isn't in the list leaves the first entry selected.
    if (const int at = comUser->findText(contractHandlerName); at >= 0) comUser->setCurrentIndex(at);
    // From here on the hand-over is an ordinary new contract: opened as "cgddadd", it leaves both
    // mode_ and openMode at "add", and save() passes an empty key.
    mode_ = openMode = u"add"_s;
  }
  tname->setFocus();
}

// Fills the fields over the defaults formActivate() has set; when the contract isn't found, those
// defaults stay.
void TF_Htgl_Sele::readContract() {
  const queries::PartyList& p = relations::contractSideOfParam(openParam).parties;
  openSelect(
      u"select a.ghs_sn, a.ht_rq, a.ht_name, a.ht_note, a.ht_path, a.ht_fjname, b.%1, c.u_name from jxc_htgl a "
      "left join %2 b on b.%3 = a.ghs_sn left join jxc_user c on c.u_sn = a.u_sn where a.ht_sn = :sn"_s.arg(
          p.name, p.table, p.key),
      {{u"sn"_s, passValue}});
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    partySn_ = q.field(0).asText();
    // Only the date part is parsed: "2024-03-05 10:20:00" is cut to "2024-03-05". Text that
    // doesn't parse gives an invalid date, which QDateEdit ignores, so today's date stays.
    tdate->setDate(QDate::fromString(q.field(1).asText().left(10), u"yyyy-MM-dd"_s));
    tname->setText(q.field(2).asText());
    tnote->setPlainText(q.field(3).asText());
    // The present attachment is shown in the label only. tpath stays empty, so save() passes a
    // source file only when one was chosen in this showing.
    labPath->setText(q.field(4).asText() + q.field(5).asText());
    tdw->setText(q.field(6).asText());
    if (const int at = comUser->findText(q.field(7).asText()); at >= 0) comUser->setCurrentIndex(at);
  }
  q.close();
}

// The panel gets each key first, so its own keys work while it shows. F2 is left alone when the
// party was handed over, since tFind is disabled then.
bool TF_Htgl_Sele::formKeyDown(QKeyEvent* event) {
  if (panel()->handleKey(event)) return true;
  if (event->key() == Qt::Key_F2 && tFind->isEnabled()) {
    tFind->setFocus();
    return true;
  }
  return false;
}

void TF_Htgl_Sele::save() {
  if (partySn_.isEmpty()) return qui::info(u"必须选择合同单位！"_s);
  if (tname->text().trimmed().isEmpty()) return qui::info(u"合同名称必须填写！"_s);
  // This also covers an empty user list, so the index passed to getComboSn() below is a real
  // entry.
  if (comUser->currentText().isEmpty()) return qui::info(u"请选择经办人！"_s);
  // Nothing is taken while the attachment is copied and sent (the window keeps painting).
  btnOK->setEnabled(false);
  setEnabled(false);
  relations::ContractInput input;
  // The key is passed only for a change; for a new contract it is empty, and the key comes back in
  // saved.sn.
  input.sn = mode_ == u"modi"_s ? passValue : QString();
  input.date = tdate->date().toString(u"yyyy-MM-dd"_s);
  input.name = tname->text().trimmed();
  input.handlerSn = getComboSn(comUser, comUser->currentIndex());
  input.partySn = partySn_;
  input.note = tnote->toPlainText();
  input.sourceFile = tpath->text();
  relations::ContractSaved saved;
  // Window and button are enabled again before the error goes on; otherwise the form would stay
  // locked after it.
  try {
    saved = relations::saveContract(relations::contractSideOfParam(openParam), input, relations::readFtpSettings());
  } catch (...) {
    setEnabled(true);
    btnOK->setEnabled(true);
    throw;
  }
  setEnabled(true);
  btnOK->setEnabled(true);
  // A refusal keeps the dialog open with its input. A failed upload is only reported: the contract
  // has its key by then, and the dialog closes as after a success.
  if (!saved.refusal.isEmpty()) return qui::info(saved.refusal);
  if (saved.uploadFailed) qui::info(u"FTP连接失败！"_s);
  // Set before accept(), so the caller finds the key as soon as the dialog ends.
  passValue = saved.sn;
  accept();
}

void TF_Htgl_Sele::formClose() {
  supplierPanel->clear();
  customerPanel->clear();
}

QUARROW_COMMAND_FORM(TF_Htgl_Sele, F_Htgl_Sele)
