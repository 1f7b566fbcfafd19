/*
 * Edits the number of decimals kept in jxc_xtcs.cs_posfkws. Showing the form reads the value from
 * the table; confirming writes it back there and then to csPosfkws, the copy in memory.
 */
#include "till/posxsxsws.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Xsws, F_Posxs_Xsws)

namespace {

const QString kDefaultDecimals = u"2"_s;

}  // namespace

TF_Posxs_Xsws::TF_Posxs_Xsws(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Xsws"_s);
  setWindowTitle(u"系统小数位数设置"_s);
  auto* page = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"本系统使用的小数位数是："_s, this));
  tws = qui::named(new QLineEdit(this), u"tws"_s);
  tws->setMaxLength(1);
  tws->setFixedWidth(40);
  tws->setAlignment(Qt::AlignRight);
  // One digit, or a minus sign that the save refuses with its message.
  tws->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-|[0-9]"_s), tws));
  row->addWidget(tws);
  row->addStretch();
  page->addLayout(row);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, &TF_Posxs_Xsws::btnOKClick);
}

void TF_Posxs_Xsws::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Xsws::FormActivate() {
  // The table is treated as holding a single row: this reads one row, and the update in
  // btnOKClick() has no condition.
  const QString stored = queryValue(u"select cs_posfkws from jxc_xtcs limit 1"_s);
  tws->setText(stored.isEmpty() ? kDefaultDecimals : stored);
  tws->setFocus();
  tws->selectAll();
}

void TF_Posxs_Xsws::btnOKClick() {
  const QString entered = tws->text().trimmed();
  if (entered.startsWith(u'-')) {
    qui::info(u"小数位数不能为负数！"_s);
    tws->setFocus();
    return;
  }
  // An emptied entry saves 2, the same value the form shows for an empty setting. The entry lets
  // through 0 to 9, while the refund dialog limits the decimals it is given to 2 to 6.
  const QString decimals = entered.isEmpty() ? kDefaultDecimals : entered;
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(u"update jxc_xtcs set cs_posfkws = :d"_s, {{u"d"_s, decimals.toInt()}});
  t.commit();
  // Set after the commit, so that an exception from the update or the commit leaves the copy at
  // its old value.
  csPosfkws = decimals;
  qui::info(u"保存成功！"_s);
  accept();
}

bool TF_Posxs_Xsws::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F5:
      btnOKClick();
      return true;
    default:
      return false;
  }
}
