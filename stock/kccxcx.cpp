/*
 * Collects the conditions of one stock search and hands them over as query terms. The constructor
 * builds the controls once; an activation that takeShowing accepts puts supplier, warehouse and
 * operator back to their start. Confirming sets dialogFlag and accepts, after which warehouseIndex
 * and applyTo read the live controls, so the caller has to use them before the next showing resets
 * the choices.
 */
#include "stock/kccxcx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/globals.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "queries/partypicker.h"
#include "queries/searchterms.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

TF_Kccx_Cx::TF_Kccx_Cx(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"查找"_s);
  comCk = qui::named(new QComboBox, u"comCk"_s);
  tGhs = queries::filterEdit(u"tGhs"_s);
  comKc = qui::named(new QComboBox, u"comKc"_s);
  comKc->addItems(stock::qtyOperatorTexts());
  tkc = qui::named(new QSpinBox, u"tkc"_s);
  tkc->setRange(-99999999, 99999999);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(u"仓库名称："_s), 0, 0);
  grid->addWidget(comCk, 0, 1, 1, 2);
  grid->addWidget(new QLabel(u"供货商："_s), 1, 0);
  grid->addWidget(tGhs, 1, 1, 1, 2);
  auto* note = new QLabel(u"查询此供货商所供商品的供货情况"_s);
  note->setStyleSheet(u"color: blue;"_s);
  grid->addWidget(note, 2, 1, 1, 2);
  grid->addWidget(new QLabel(u"库存量："_s), 3, 0);
  grid->addWidget(comKc, 3, 1);
  grid->addWidget(tkc, 3, 2);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnExit);
  main->addStretch();
  main->addLayout(buttons);
  setMinimumSize(420, 220);

  picker = new queries::PartyPicker(queries::supplierPartyList(), tGhs, this);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    dialogFlag = u"1"_s;
    accept();
  });
}

void TF_Kccx_Cx::formActivate() {
  if (!takeShowing()) return;
  // Pick and text are cleared together, because applyTo decides from the text whether a supplier
  // is asked for but takes the key from the picker.
  picker->clear();
  tGhs->clear();
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  // Entry 0 is the empty text, for which qtyOperatorOf gives no operator. The number left in tkc
  // then takes no part in the search.
  comKc->setCurrentIndex(0);
  tGhs->setFocus();
}

bool TF_Kccx_Cx::formKeyDown(QKeyEvent* event) { return picker->handleKey(event); }

int TF_Kccx_Cx::warehouseIndex() const { return comCk->currentIndex(); }

// Writes only the supplier and quantity terms and leaves the others as the caller set them. With
// ">=" and 5 the terms hold AtLeast and 5, which stockListStatement turns into a "where" condition
// for one warehouse, or a "having" condition on the summed stock for all of them.
void TF_Kccx_Cx::applyTo(stock::StockListTerms& terms) const {
  // Typed text alone names no supplier: it then lists the goods without one.
  terms.bySupplier = !tGhs->text().trimmed().isEmpty();
  terms.supplierSn = terms.bySupplier ? picker->pickedSn() : QString();
  terms.qtyOperator = stock::qtyOperatorOf(comKc->currentText());
  terms.qty = tkc->value();
}

QUARROW_COMMAND_FORM(TF_Kccx_Cx, F_Kccx_Cx)
