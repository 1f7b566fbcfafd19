/*
 * Builds the filter dialog for the loss and overflow query and hands its choices back to the
 * opener. Each showing words the captions from the overflow flag and refills both boxes, so the
 * opener has to set that flag first. The getters read the controls as they stand, not a stored
 * copy, and dialogFlag tells a confirmed close from a plain exit.
 */
#include "stock/bsbycx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "coreui/combofill.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Bsby_Cx, F_Bsby_Cx)

namespace {

// The key of an item, empty for the "all" item ("-1").
QString chosenKey(const QComboBox* box) {
  // A box without items has no current entry to look up, so it yields the empty key and counts as
  // "all" too.
  const QString key = box->count() > 0 ? getComboSn(box, box->currentIndex()) : QString();
  return key == u"-1" ? QString() : key;
}

}  // namespace

TF_Bsby_Cx::TF_Bsby_Cx(QWidget* parent) : qui::BaseForm(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  lblCk = new QLabel(this);
  comCk = qui::named(new QComboBox(this), u"comCk"_s);
  comUser = qui::named(new QComboBox(this), u"comUser"_s);
  chkPd = qui::named(new QCheckBox(this), u"chkPd"_s);
  fields->addRow(lblCk, comCk);
  fields->addRow(u"经 办 人："_s, comUser);
  fields->addRow(chkPd);
  layout->addLayout(fields);
  btnOk = qui::namedButton(this, u"btnOk"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOk, btnExit);
  setConfirmButton(u"btnOk"_s);
  connect(btnOk, &QPushButton::clicked, this, [this] {
    // Set ahead of accept(), so the flag already stands when the opener regains control.
    dialogFlag = u"1"_s;
    accept();
  });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Bsby_Cx::formActivate() {
  // When takeShowing() is false, the captions and the choices made so far are left alone.
  if (!takeShowing()) return;
  // The captions name the kind the query lists; the box keeps its state from the last use.
  const QString word = overflow ? u"报溢"_s : u"报损"_s;
  setWindowTitle(u"库存"_s + word + u"查询"_s);
  lblCk->setText(word + u"仓库："_s);
  chkPd->setText(u"只查询盘点"_s + word + u"商品"_s);
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  fillStaffCombo(comUser, u"u_kc"_s, u"所有经办人"_s);
  comUser->setCurrentIndex(0);
}

QString TF_Bsby_Cx::warehouseSn() const { return chosenKey(comCk); }

QString TF_Bsby_Cx::handlerSn() const { return chosenKey(comUser); }

bool TF_Bsby_Cx::stocktakeOnly() const { return chkPd->isChecked(); }
