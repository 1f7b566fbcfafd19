/*
 * Lays out a filter dialog from a shape of captions and choices, and turns what the operator
 * picked into plain values. The shape is copied, because the staff flag and the "all" text are
 * needed again at each refill and read. The accessors translate the "all" items into empty
 * strings, so a caller can pass them on as "no condition". The partner is held by the picker and
 * read separately from the text in its box.
 */
#include "statistics/ledgerfilterdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "coreui/combofill.h"
#include "platform/ui/builders.h"
#include "queries/partypicker.h"
#include "queries/searchterms.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace statistics {

LedgerFilterDialog::LedgerFilterDialog(const LedgerFilterShape& shape, QWidget* parent)
    : qui::BaseForm(parent), shape_(shape) {
  setWindowTitle(shape.caption);
  comCk = qui::named(new QComboBox, u"comCk"_s);
  comDj = qui::named(new QComboBox, u"comDj"_s);
  comDj->addItems(shape.kinds);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  partnerBox = queries::filterEdit(shape.partnerBox);
  auto* all = qui::chooserButton(nullptr, u"btnPartner"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(shape.warehouseCaption), 0, 0);
  grid->addWidget(comCk, 0, 1, 1, 2);
  grid->addWidget(new QLabel(shape.kindCaption), 1, 0);
  grid->addWidget(comDj, 1, 1, 1, 2);
  // Rows are counted from here because the staff box is optional: the partner stands in row 3 with
  // it and in row 2 without it.
  int row = 2;
  if (hasStaff()) {
    grid->addWidget(new QLabel(shape.staffCaption), row, 0);
    grid->addWidget(comUser, row++, 1, 1, 2);
  } else {
    // The box exists even without staff, so comUser is a valid pointer for every shape; hasStaff()
    // decides whether it is filled or read.
    comUser->hide();
  }
  grid->addWidget(new QLabel(shape.partnerCaption), row, 0);
  grid->addWidget(partnerBox, row, 1);
  grid->addWidget(all, row, 2);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addStretch();
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnExit);
  main->addLayout(buttons);
  setMinimumSize(460, 300);

  picker = new queries::PartyPicker(shape.customers ? queries::customerPartyList() : queries::supplierPartyList(),
                                    partnerBox, this);
  // The button passes an empty text, so what is typed in the partner box does not narrow the panel
  // it opens.
  connect(all, &QPushButton::clicked, picker, [this] { picker->showMatching({}); });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    dialogFlag = u"1"_s;
    accept();
  });
}

void LedgerFilterDialog::formActivate() {
  if (!takeShowing()) return;
  picker->clear();
  partnerBox->clear();
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  comDj->setCurrentIndex(0);
  if (hasStaff()) {
    fillStaffCombo(comUser, shape_.staffFlag, shape_.staffAll);
    comUser->setCurrentIndex(0);
  }
  partnerBox->setFocus();
}

bool LedgerFilterDialog::formKeyDown(QKeyEvent* event) { return picker->handleKey(event); }

// Goes by the key and not by the text, so the name is empty exactly when warehouseKey() is,
// whatever the "all" item is called.
QString LedgerFilterDialog::warehouseName() const {
  const QString key = warehouseKey();
  return key.isEmpty() ? QString() : comCk->currentText();
}

QString LedgerFilterDialog::warehouseKey() const {
  const QString key = getComboSn(comCk, comCk->currentIndex());
  return key == u"-1"_s ? QString() : key;
}

int LedgerFilterDialog::warehouseIndex() const { return comCk->currentIndex(); }

// Index 0 is the "all" kind and -1 means nothing is selected; both give an empty text. The shape's
// first kind must therefore be the "all" item.
QString LedgerFilterDialog::kindText() const { return comDj->currentIndex() <= 0 ? QString() : comDj->currentText(); }

bool LedgerFilterDialog::hasStaff() const { return !shape_.staffCaption.isEmpty(); }

// The "all" item is recognised by its text, which has to stay the same staffAll that
// formActivate() passes to fillStaffCombo.
QString LedgerFilterDialog::handlerName() const {
  if (!hasStaff() || comUser->currentText() == shape_.staffAll) return {};
  return comUser->currentText();
}

QString LedgerFilterDialog::pickedPartner() const { return picker->pickedSn(); }

QString LedgerFilterDialog::partnerText() const { return queries::filterText(partnerBox); }

}  // namespace statistics
