/*
 * Shows one goods item with its preset prices and takes a price for it. QuotationPriceDialog does
 * the common work: formActivate() loads the goods named by passDjh and asks openingPrice() for the
 * starting value, and the OK button hands the entered value to store(). TF_Bjgl_Sele starts from
 * the preset sale price and adds a staging line, while TF_Bjgl_Modi starts from the stored price
 * and updates that row. The open mode and the current row therefore have to stay put while
 * TF_Bjgl_Modi is open.
 */
#include "relations/bjglmodi.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "relations/quotationside.h"

using namespace Qt::StringLiterals;

QuotationPriceDialog::QuotationPriceDialog(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"报价商品信息"_s);
  labSn = qui::namedLabel(nullptr, u"labSn"_s);
  labName = qui::namedLabel(nullptr, u"labName"_s);
  labJj = qui::namedLabel(nullptr, u"labJj"_s);
  labJjCaption = new QLabel(u"预设进价："_s);
  labSj = qui::namedLabel(nullptr, u"labSj"_s);
  labPrice = qui::namedLabel(nullptr, u"labPrice"_s);
  tdj = qui::named(new QDoubleSpinBox, u"tdj"_s);
  tdj->setRange(-999999999, 999999999);
  tdj->setButtonSymbols(QAbstractSpinBox::NoButtons);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"退出(Esc)"_s);
  auto* fields = new QFormLayout;
  fields->addRow(u"商品编号："_s, labSn);
  fields->addRow(u"商品名称："_s, labName);
  fields->addRow(labJjCaption, labJj);
  fields->addRow(u"预设售价："_s, labSj);
  auto* priceRow = new QHBoxLayout;
  priceRow->addWidget(tdj, 1);
  priceRow->addWidget(new QLabel(u"元"_s));
  fields->addRow(labPrice, priceRow);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnCancel);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // The price is written first, so an accepted dialog means that store() has returned.
    store(tdj->value());
    accept();
  });
}

void QuotationPriceDialog::setPriceCaption(const QString& caption) { labPrice->setText(caption); }

void QuotationPriceDialog::formActivate() {
  if (!takeShowing()) return;
  openSelect(u"select g_sn, g_name, g_jj, g_sj from jxc_goods where g_sn = :sn"_s, {{u"sn"_s, passDjh}});
  qdb::Query& q = F_DataModule->QuerySelect;
  const bool found = !q.eof();
  labSn->setText(found ? q.field(0).asText() : QString());
  labName->setText(found ? q.field(1).asText() : QString());
  const double cost = found ? q.field(2).asNumber() : 0;
  const double sale = found ? q.field(3).asNumber() : 0;
  // The values are out of the shared query by now, so it can be closed before openingPrice() goes
  // to the database.
  q.close();
  labJj->setText(moneyText(cost));
  labJj->setVisible(canSeeCost);
  labJjCaption->setVisible(canSeeCost);
  labSj->setText(moneyText(sale));
  // The format has to come before openingPrice(), which may raise the decimals, and before
  // setValue(), which rounds to the decimals then in force.
  setMoneyEditFormat(tdj);
  tdj->setValue(openingPrice(sale));
  tdj->setFocus();
  tdj->selectAll();
}

TF_Bjgl_Sele::TF_Bjgl_Sele(QWidget* parent) : QuotationPriceDialog(parent) {}

void TF_Bjgl_Sele::store(double price) {
  execSql(u"insert into jxc_tempspxf (g_sn, ts_dj, ts_zje, ts_dzl, a_name) values (:sn, :price, 0, 0, :op)"_s,
          {{u"sn"_s, labSn->text()}, {u"price"_s, price}, {u"op"_s, curOperatorName}});
}

TF_Bjgl_Modi::TF_Bjgl_Modi(QWidget* parent) : QuotationPriceDialog(parent) {}

namespace {

// The row whose price the dialog changes: its table, price column and id.
struct PricedRow {
  QString table, column;
  qint64 id = 0;
};

// Worked out anew on each call, from the current row of the side's list or, when openMode names no
// side, of the staging table.
PricedRow pricedRow() {
  if (const relations::QuotationSide* side = relations::quotationSideOfMode(openMode))
    return {side->table, side->column(u"bj"_s), side->query().field(u"id"_s).asInteger()};
  return {u"jxc_tempspxf"_s, u"ts_dj"_s, F_DataModule->Q_Tempspxf.field(u"id"_s).asInteger()};
}

}  // namespace

double TF_Bjgl_Modi::openingPrice(double) {
  const PricedRow row = pricedRow();
  const double price = queryValue(
                           u"select %1 from %2 where id = :id"_s.arg(plainName(row.column), plainName(row.table)),
                           {{u"id"_s, row.id}})
                           .toDouble();
  // The price as stored, with all its decimals: confirming unchanged keeps it.
  QString written = QString::number(price, 'f', 6);
  while (written.endsWith(u'0')) written.chop(1);
  // For 12.345 the text "12.345000" is cut to "12.345", which gives 6 - 2 - 1 = 3 decimals; 100
  // becomes "100." and gives 0, as the point stops the cutting. The editor's own decimals are the
  // lower limit.
  tdj->setDecimals(std::max(tdj->decimals(), int(written.size() - written.indexOf(u'.') - 1)));
  return price;
}

void TF_Bjgl_Modi::store(double price) {
  const PricedRow row = pricedRow();
  // Table and column names can't be bound as parameters, so they go into the text through
  // plainName(); the price and the id are bound.
  execSql(u"update %1 set %2 = :price where id = :id"_s.arg(plainName(row.table), plainName(row.column)),
          {{u"price"_s, price}, {u"id"_s, row.id}});
}

QUARROW_COMMAND_FORM(TF_Bjgl_Sele, F_Bjgl_Sele)
QUARROW_COMMAND_FORM(TF_Bjgl_Modi, F_Bjgl_Modi)
