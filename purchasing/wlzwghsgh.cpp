/*
 * Builds the goods search dialog and hands its outcome back through dialogFlag and goodsKey(). The
 * caller's period and supplier text are only displayed, in two labels; the goods box is the sole
 * input. Activation empties that box, so the key has to be read before the form is activated
 * again.
 */
#include "purchasing/wlzwghsgh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/globals.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

TF_WlzwGhs_GhsGh::TF_WlzwGhs_GhsGh(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"供货商供货情况高级查询"_s);
  lblDate = new QLabel;
  lblDate->setObjectName(u"lblDate"_s);
  lblGhs = new QLabel;
  lblGhs->setObjectName(u"lblGhs"_s);
  lblGhs->setStyleSheet(u"color: red;"_s);
  tSpxx = new QLineEdit;
  tSpxx->setObjectName(u"tSpxx"_s);
  tSpxx->setMaxLength(64);
  qui::refuseReservedPunctuation(tSpxx);
  btnOK = new QPushButton(u"确定(F5)"_s);
  btnOK->setObjectName(u"btnOK"_s);
  btnCancel = new QPushButton(u"取消(Esc)"_s);
  btnCancel->setObjectName(u"btnCancel"_s);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(u"查询日期："_s), 0, 0);
  grid->addWidget(lblDate, 0, 1);
  grid->addWidget(new QLabel(u"供货商："_s), 1, 0);
  grid->addWidget(lblGhs, 1, 1);
  grid->addWidget(new QLabel(u"商品信息："_s), 2, 0);
  grid->addWidget(tSpxx, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(buttons);

  // The flag is set before accept() so that it is already in place when the dialog closes.
  // Cancelling goes straight to reject() and leaves dialogFlag as the caller set it.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    dialogFlag = u"1"_s;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(400, 160);
}

void TF_WlzwGhs_GhsGh::setSearchContext(const QString& from, const QString& to, const QString& supplierText) {
  lblDate->setText(from + u" 至 "_s + to);
  lblGhs->setText(supplierText);
}

// Text of spaces alone becomes an empty key, for which the supply and sales statements add no
// goods condition.
QString TF_WlzwGhs_GhsGh::goodsKey() const { return tSpxx->text().trimmed(); }

void TF_WlzwGhs_GhsGh::formActivate() {
  tSpxx->clear();
  tSpxx->setFocus();
}
