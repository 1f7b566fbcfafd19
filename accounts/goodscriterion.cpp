/*
 * Builds a small modal search dialog from a set of texts and hands the typed goods text back to
 * the caller. askGoodsCriterion drives one round: it sets the labels, runs the dialog and reads
 * the result from the global dialogFlag, which only the confirm button sets here. The two classes
 * at the end supply nothing but captions and object names, so a change of layout or behaviour in
 * the base reaches both.
 */
#include "accounts/goodscriterion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "platform/ui/builders.h"
#include "platform/ui/modal.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace accounts {

GoodsCriterionDialog::GoodsCriterionDialog(const GoodsCriterionTexts& texts, QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(texts.caption);
  lblDate = qui::named(new QLabel, texts.dateName);
  lblParty = qui::named(new QLabel, texts.partyName);
  lblParty->setStyleSheet(u"color: red;"_s);
  tGoods = qui::named(new QLineEdit, texts.goodsName);
  tGoods->setMaxLength(64);
  qui::refuseReservedPunctuation(tGoods);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"取消(Esc)"_s);

  auto* main = new QVBoxLayout(this);
  if (!texts.intro.isEmpty()) main->addWidget(new QLabel(texts.intro));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(texts.dateCaption), 0, 0);
  grid->addWidget(lblDate, 0, 1);
  grid->addWidget(new QLabel(texts.partyCaption), 1, 0);
  grid->addWidget(lblParty, 1, 1);
  // The optional prompt takes row 2 across both columns and pushes the entry to row 3; without it
  // the entry itself is on row 2.
  int row = 2;
  if (!texts.prompt.isEmpty()) grid->addWidget(new QLabel(texts.prompt), row++, 0, 1, 2);
  grid->addWidget(new QLabel(texts.goodsCaption), row, 0);
  grid->addWidget(tGoods, row, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  main->addLayout(grid);
  main->addLayout(buttons);

  // The flag carries the confirmation, since askGoodsCriterion ignores how the dialog was closed;
  // cancelling leaves it as the caller cleared it.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    dialogFlag = u"1"_s;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(400, 160);
}

void GoodsCriterionDialog::setSearchContext(const QString& from, const QString& to, const QString& partyText) {
  lblDate->setText(from + u" 至 "_s + to);
  lblParty->setText(partyText);
}

QString GoodsCriterionDialog::goodsKey() const { return tGoods->text().trimmed(); }

void GoodsCriterionDialog::formActivate() {
  tGoods->clear();
  tGoods->setFocus();
}

// On false, goodsKey is left as it was. A confirmed blank entry still returns true with an empty
// key, so the caller must cope with one.
bool askGoodsCriterion(GoodsCriterionDialog& dialog, const QString& from, const QString& to, const QString& partyText,
                       QString& goodsKey) {
  dialog.setSearchContext(from, to, partyText);
  dialogFlag.clear();
  qui::runModal(dialog);
  if (dialogFlag.isEmpty()) return false;
  // dialogFlag is shared, so the "1" is taken out before it can be read as the answer of another
  // dialog.
  dialogFlag.clear();
  goodsKey = dialog.goodsKey();
  return true;
}

}  // namespace accounts

// Empty intro and prompt leave those two lines out. The designated initializers must follow the
// member order of GoodsCriterionTexts, or the code does not compile.
TF_WlzwGhs_GhsGh::TF_WlzwGhs_GhsGh(QWidget* parent)
    : accounts::GoodsCriterionDialog({.caption = u"供货商供货情况高级查询"_s,
                                      .dateCaption = u"查询日期："_s,
                                      .partyCaption = u"供货商："_s,
                                      .goodsCaption = u"商品信息："_s,
                                      .intro = {},
                                      .prompt = {},
                                      .dateName = u"lblDate"_s,
                                      .partyName = u"lblGhs"_s,
                                      .goodsName = u"tSpxx"_s},
                                     parent) {}

TF_WlzwKh_Cx::TF_WlzwKh_Cx(QWidget* parent)
    : accounts::GoodsCriterionDialog({.caption = u"客户消费情况高级查询"_s,
                                      .dateCaption = u"查询日期："_s,
                                      .partyCaption = u"客户："_s,
                                      .goodsCaption = u"商品信息："_s,
                                      .intro = u"以下是您所选择的查询条件："_s,
                                      .prompt = u"请在下面输入您要查询的商品信息："_s,
                                      .dateName = u"LCxsj"_s,
                                      .partyName = u"LGhsName"_s,
                                      .goodsName = u"tkey"_s},
                                     parent) {}
