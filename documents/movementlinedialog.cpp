/*
 * Shows one source line with its goods and stock, takes a quantity and a delivery date, and writes
 * them to the place the shared openMode names. The caller sets openMode and passDjh before showing
 * the dialog. formActivate then loads the source line and keeps its sourced and moved quantities
 * and the stock, and confirmLine tests the typed quantity against those kept values before it
 * writes. Both methods branch on the same four modes, so a new mode needs a branch in each.
 */
#include "documents/movementlinedialog.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/sqlnames.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

// The kind is held by reference, so it must outlive the dialog. Its sourceWord and moveWord build
// the captions, which lets one layout serve each kind of movement.
MovementLineDialog::MovementLineDialog(const MovementFormKind& kind, const QString& caption, const QString& modeTag,
                                       QWidget* parent)
    : qui::BaseForm(parent), kind_(kind), modeTag_(modeTag) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const auto label = [this](const QString& name) { return qui::namedLabel(this, name); };
  gsn = label(u"gsn"_s);
  gname = label(u"gname"_s);
  ggname = label(u"ggname"_s);
  dwname = label(u"dwname"_s);
  colorname = label(u"colorname"_s);
  gbz = label(u"gbz"_s);
  gsccs = label(u"gsccs"_s);
  gkc = label(u"gkc"_s);
  tjhsl = label(u"tjhsl"_s);
  trksl = label(u"trksl"_s);
  tgldjh = label(u"tgldjh"_s);
  tsl = new QDoubleSpinBox(this);
  tsl->setObjectName(u"tsl"_s);
  tsl->setRange(0, 999999999);  // no minus sign
  // The spin box rounds what it is given to these decimals, so confirmLine compares and stores the
  // rounded quantity.
  tsl->setDecimals(qtyDecimals);
  tsl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tjhrq = new QDateEdit(this);
  tjhrq->setObjectName(u"tjhrq"_s);
  tjhrq->setDisplayFormat(u"yyyy-MM-dd"_s);
  tjhrq->setCalendarPopup(true);
  form->addRow(u"商品编号："_s, gsn);
  form->addRow(u"商品名称："_s, gname);
  form->addRow(u"规格型号："_s, ggname);
  form->addRow(u"单        位："_s, dwname);
  form->addRow(u"颜        色："_s, colorname);
  form->addRow(u"备        注："_s, gbz);
  form->addRow(u"生产厂商："_s, gsccs);
  form->addRow(u"当前库存："_s, gkc);
  form->addRow(kind_.sourceWord + u"单号："_s, tgldjh);
  form->addRow(kind_.sourceWord + u"数量："_s, tjhsl);
  form->addRow(u"已"_s + kind_.moveWord + u"数："_s, trksl);
  form->addRow(kind_.moveWord + u"数量："_s, tsl);
  form->addRow(u"交货日期："_s, tjhrq);
  layout->addLayout(form);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  // The write is already committed when accept runs; after a refusal the typed values stay for
  // correction.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
}

void MovementLineDialog::formActivate() {
  const StockMovementKind& m = kind_.movement;
  // The stock shown, and later passed to stockVerdict, is that of the pick target's warehouse, so
  // the target has to be set before the dialog opens.
  const QString warehouse = currentPickTarget().warehouseSn;
  qdb::Query q(&F_DataModule->ADOConn);
  // The join to the header drops a line whose header is gone, and the filter drops goods with g_jy
  // set and the goods numbered 00000000. A null moved quantity counts as 0, so a line never moved
  // can be used in the sums below.
  openQuery(q,
            u"select a.g_sn, a.g_name, a.gg_name, a.dw_name, a.color_name, a.g_bz, a.g_sccs, b.[%1] as sourced, "
            "ifnull(b.[%2], 0) as moved, b.[%3] as source_no from jxc_goods a "
            "join [%4] b on b.g_sn = a.g_sn join [%5] c on c.[%3] = b.[%3] "
            "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000' and b.id2 = :id limit 1"_s.arg(
                plainName(m.sourceQuantity), plainName(m.moved), plainName(m.sourceNumber), plainName(m.sourceLines),
                plainName(m.sourceHeader)),
            {{u"id"_s, passDjh.toLongLong()}});
  // Kept in members because q is closed below, while confirmLine still needs the goods and both
  // quantities.
  goodsSn_ = q.field(u"g_sn"_s).asText();
  sourced_ = q.field(u"sourced"_s).asNumber();
  moved_ = q.field(u"moved"_s).asNumber();
  gsn->setText(goodsSn_);
  gname->setText(q.field(u"g_name"_s).asText());
  ggname->setText(q.field(u"gg_name"_s).asText());
  dwname->setText(q.field(u"dw_name"_s).asText());
  colorname->setText(q.field(u"color_name"_s).asText());
  gbz->setText(q.field(u"g_bz"_s).asText());
  gsccs->setText(q.field(u"g_sccs"_s).asText());
  tgldjh->setText(q.field(u"source_no"_s).asText());
  tjhsl->setText(qtyText(sourced_));
  trksl->setText(qtyText(moved_));
  stock_ = stockQty(warehouse, goodsSn_).toDouble();
  gkc->setText(qtyText(stock_));
  q.close();
  // Takes quantity and date from a document line. Only the first ten characters are parsed, so
  // "2024-05-01 00:00:00" is read as 2024-05-01.
  const auto fromRow = [this, &m](qdb::Query& row) {
    tsl->setValue(row.field(m.lineQuantity).asNumber());
    tjhrq->setDate(QDate::fromString(row.field(u"t_jhrq"_s).asText().left(10), u"yyyy-MM-dd"_s));
  };
  if (openMode == modeTag_) {
    fromRow(F_DataModule->*kind_.entryLines);
  } else if (openMode == modeTag_ + u"_add"_s) {
    // A new line proposes what has not been moved yet: 10 sourced and 4 moved give 6. A negative
    // difference becomes 0 through the range of the box, and confirmLine refuses 0.
    tsl->setValue(sourced_ - moved_);
    tjhrq->setDate(qos::Clock::today());
  } else if (openMode == modeTag_ + u"_modi"_s) {
    // Only the id comes from the staged list; quantity and date are read from the table, so they
    // are the stored ones.
    const QVariant id = F_DataModule->Q_Tempspxf.field(u"id"_s).value();
    tsl->setValue(queryValue(u"select ts_sl from jxc_tempspxf where id = :id"_s, {{u"id"_s, id}}).toDouble());
    tjhrq->setDate(QDate::fromString(
        queryValue(u"select t_jhrq from jxc_tempspxf where id = :id"_s, {{u"id"_s, id}}).left(10), u"yyyy-MM-dd"_s));
  } else if (openMode == modeTag_ + u"_modish"_s) {
    fromRow(F_DataModule->Q_Shsp);
  }
  // With the number selected, typing replaces the proposed quantity.
  tsl->setFocus();
  tsl->selectAll();
}

// Runs the checks in order (source line, above zero, stock) and stops at the first refusal, before
// a transaction is opened.
bool MovementLineDialog::confirmLine() {
  const StockMovementKind& m = kind_.movement;
  const double qty = tsl->value();
  // Equality passes: with 10 sourced and 4 moved, 6 is accepted and 7 is refused because 11
  // exceeds 10.
  if (sourced_ < qty + moved_) {
    qui::info(m.beyondOpenText);
    return false;
  }
  if (qty <= 0) {
    qui::info(notPositiveText());
    return false;
  }
  // A verdict that closes the dialog rejects it here and still returns false, so the click handler
  // does not accept it as well.
  const StockVerdict stock = stockVerdict(qty, stock_);
  if (!stock.goOn) {
    if (stock.closes) reject();
    return false;
  }
  const QString date = tjhrq->date().toString(u"yyyy-MM-dd"_s);
  // Table and column names cannot be bound as parameters, so they enter the SQL text through
  // plainName while the values are bound.
  const QString lines = plainName(m.lines), quantity = plainName(m.lineQuantity);
  qdb::Transaction tx(F_DataModule->ADOConn);
  if (openMode == modeTag_) {
    execSql(u"update [%1] set [%2] = :q, t_jhrq = :d where id = :id"_s.arg(lines, quantity),
            {{u"q"_s, qty}, {u"d"_s, date}, {u"id"_s, (F_DataModule->*kind_.entryLines).field(u"id"_s).value()}});
  } else if (openMode == modeTag_ + u"_add"_s) {
    // In a staged row ghs_sn holds the id of the source line and t_zp the source number. The
    // picker reads ghs_sn back to reopen this dialog for the row.
    insertRow(u"jxc_tempspxf"_s, {{u"g_sn"_s, goodsSn_},
                                  {u"ts_sl"_s, qty},
                                  {u"a_name"_s, curOperatorName},
                                  {u"ghs_sn"_s, passDjh},
                                  {u"t_zp"_s, tgldjh->text()},
                                  {u"t_jhrq"_s, date},
                                  {u"ts_dzl"_s, 1}});
  } else if (openMode == modeTag_ + u"_modi"_s) {
    execSql(u"update jxc_tempspxf set ts_sl = :q, t_jhrq = :d where id = :id"_s,
            {{u"q"_s, qty}, {u"d"_s, date}, {u"id"_s, F_DataModule->Q_Tempspxf.field(u"id"_s).value()}});
  } else if (openMode == modeTag_ + u"_modish"_s) {
    // Unlike the entry's own line, a pending document's line also takes the name of the operator
    // who changed it.
    execSql(u"update [%1] set [%2] = :q, t_jhrq = :d, a_name = :op where id = :id"_s.arg(lines, quantity),
            {{u"q"_s, qty},
             {u"d"_s, date},
             {u"op"_s, curOperatorName},
             {u"id"_s, F_DataModule->Q_Shsp.field(u"id"_s).value()}});
  }
  tx.commit();
  return true;
}

}  // namespace docs
