/*
 * Enters or changes one asset movement through a form whose values travel as a single
 * AssetMovement: fillFields puts it into the controls and entered reads it back. On a new showing
 * formActivate chooses between the current row of Q_Gdzc and a blank movement dated today, and the
 * id it keeps in id_ later tells saveValue whether to modify or add. In between, leaving the
 * number field may refill the form from that asset's first movement. savedId_ carries the result
 * back to whoever opened the dialog.
 */
#include "finance/gdzcentry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

#include "core/datamodule.h"
#include "core/fixedassets.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "coreui/displayformat.h"
#include "finance/cashdialog.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace {

QLineEdit* assetField(const QString& name, int maxLength) {
  auto* edit = qui::named(new QLineEdit, name);
  edit->setMaxLength(maxLength);
  qui::refuseReservedPunctuation(edit);
  return edit;
}

}  // namespace

TF_Gdzc_Zj::TF_Gdzc_Zj(QWidget* parent) : qui::RecordDialog(u"资产信息"_s, parent) {
  setWindowTitle(u"资产信息"_s);
  tbh = assetField(u"tbh"_s, 32);
  tmc = assetField(u"tmc"_s, 32);
  tdate = qui::dateEdit(u"tdate"_s);
  tlx = assetField(u"tlx"_s, 32);
  tdw = assetField(u"tdw"_s, 32);
  tje = finance::amountEdit(u"tje"_s);
  tbm = assetField(u"tbm"_s, 32);
  tzjys = assetField(u"tzjys"_s, 4);
  tghs = assetField(u"tghs"_s, 32);
  tnbfl = assetField(u"tnbfl"_s, 32);
  tggxh = assetField(u"tggxh"_s, 32);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  tnote = assetField(u"tnote"_s, 100);
  const QList<QPair<QString, QWidget*>> fields{
      {u"资产编号："_s, tbh},   {u"资产名称："_s, tmc},   {u"发生日期："_s, tdate}, {u"资产类别："_s, tlx},
      {u"单位："_s, tdw},       {u"规格型号："_s, tggxh}, {u"金额："_s, tje},       {u"使用部门："_s, tbm},
      {u"折旧月数："_s, tzjys}, {u"供应商："_s, tghs},    {u"内部分类："_s, tnbfl}, {u"经办人："_s, comUser},
      {u"附加说明："_s, tnote}};
  for (const auto& [caption, field] : fields) {
    addField(caption, field);
    // Rows appear in the order they are added, so inserting the hint inside the loop puts it
    // directly under the amount.
    if (field == tje) {
      auto* sign = new QLabel(u"正数代表资产增加"_s + u"\n"_s + u"负数代表资产减少"_s);
      sign->setStyleSheet(u"color: red;"_s);
      addWideRow(sign);
    }
  }
  setButtonTexts(u"增加(F5)"_s, u"退出(Esc)"_s);
  connect(tbh, &QLineEdit::editingFinished, this, &TF_Gdzc_Zj::lookUpNumber);
  resize(420, 560);
}

void TF_Gdzc_Zj::formActivate() {
  if (!takeShowing()) return;
  modifying_ = openMode == u"modi"_s;
  // Cleared before anything else can end the showing, so a dialog closed unsaved does not report
  // the id of an earlier save.
  savedId_ = 0;
  finance::fillHandlerBox(comUser);
  setMoneyEditFormat(tje);
  const qdb::Query& row = F_DataModule->Q_Gdzc;
  // A "modi" showing with the query closed or empty also gets 0, and from there on it behaves as
  // an add.
  id_ = modifying_ && row.isOpen() && !row.isEmpty() ? row.field(u"id"_s).asInteger() : 0;
  if (id_) {
    AssetMovement m;
    m.number = row.field(u"zc_bh"_s).asText();
    m.name = row.field(u"zc_mc"_s).asText();
    m.date = row.field(u"zc_rq"_s).asText();
    m.category = row.field(u"zc_lx"_s).asText();
    m.unit = row.field(u"zc_dw"_s).asText();
    m.amount = row.field(u"zc_je"_s).asNumber();
    m.department = row.field(u"zc_bm"_s).asText();
    m.months = row.field(u"zc_zjys"_s).asText();
    m.supplier = row.field(u"zc_ghs"_s).asText();
    m.classification = row.field(u"zc_nbfl"_s).asText();
    m.model = row.field(u"zc_ggxh"_s).asText();
    m.note = row.field(u"zc_note"_s).asText();
    m.handler = row.field(u"u_name"_s).asText();
    fillFields(m);
  } else {
    AssetMovement m;
    m.date = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
    fillFields(m);
    // The blank movement names no handler, so the first one is preselected; an empty list gives
    // -1, which saveValue refuses.
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
  }
  // Counts the number just filled in as already looked up; otherwise leaving the field untouched
  // would overwrite a modified movement with the asset's first one.
  lookedUp_ = tbh->text().trimmed();
  tbh->setFocus();
}

void TF_Gdzc_Zj::fillFields(const AssetMovement& m) {
  tbh->setText(m.number);
  tmc->setText(m.name);
  // The first ten characters drop a time part: "2024-03-05 08:30:00" is parsed as "2024-03-05".
  tdate->setDate(QDate::fromString(m.date.left(10), u"yyyy-MM-dd"_s));
  tlx->setText(m.category);
  tdw->setText(m.unit);
  tje->setValue(m.amount);
  tbm->setText(m.department);
  tzjys->setText(m.months);
  tghs->setText(m.supplier);
  tnbfl->setText(m.classification);
  tggxh->setText(m.model);
  tnote->setText(m.note);
  // A handler no longer in the list gives -1, so the box shows none and one must be picked before
  // saving.
  comUser->setCurrentIndex(comUser->findText(m.handler));
}

void TF_Gdzc_Zj::lookUpNumber() {
  // Only a number other than the one the fields hold: passing over the field keeps what was
  // typed, and a modified movement keeps its amount.
  const QString number = tbh->text().trimmed();
  if (number == lookedUp_) return;
  // Remembered even when no movement is found, so an unknown number is searched once and the typed
  // fields stay as they are.
  lookedUp_ = number;
  if (const std::optional<AssetMovement> first = firstMovementOf(number)) fillFields(*first);
}

AssetMovement TF_Gdzc_Zj::entered() const {
  AssetMovement m;
  m.number = tbh->text();
  m.name = tmc->text();
  m.date = tdate->date().toString(u"yyyy-MM-dd"_s);
  m.category = tlx->text();
  m.unit = tdw->text();
  m.amount = finance::amountOf(tje);
  m.department = tbm->text();
  m.months = tzjys->text();
  m.supplier = tghs->text();
  m.classification = tnbfl->text();
  m.model = tggxh->text();
  m.note = tnote->text();
  m.handler = comUser->currentIndex() >= 0 ? comUser->currentText() : QString();
  return m;
}

bool TF_Gdzc_Zj::saveValue() {
  const AssetMovement m = entered();
  QString refusal = assetMovementRefusal(m);
  if (refusal.isEmpty() && m.handler.isEmpty()) refusal = u"请选择经办人！"_s;
  try {
    // The form's own refusals are thrown like those of the posting functions, so both reach the
    // operator through the one catch below and return false. The handler is checked only when the
    // movement itself passed, which leaves one message at a time.
    if (!refusal.isEmpty()) throw PostingRefused(refusal);
    if (id_) {
      modifyAssetMovement(id_, m);
      savedId_ = id_;
    } else {
      savedId_ = addAssetMovement(m);
    }
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
    return false;
  }
  return true;
}

QUARROW_COMMAND_FORM(TF_Gdzc_Zj, F_Gdzc_Zj)
