/*
 * Runs the dialog for one purchase or return line, from loading the goods to writing the confirmed
 * line. Activation reads the goods, proposes a price, opens the history pages and then lets the
 * row of the current mode override the proposal. After that entry_ holds the unrounded figures: an
 * edit or a picked row changes entry_, linerules derives the dependent figures, and showEntry puts
 * rounded copies into the boxes. Confirming checks entry_, not the boxes. The history and
 * quotation queries belong to the shared data module, so they are opened on activation and closed
 * with the form.
 */
#include "documents/linedialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "documents/entrystate.h"
#include "documents/linedialogparts.h"
#include "documents/saveverdict.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace docs {

// The public label pointers are copies of those in goods_, so goodsLabelGrid has to run before
// they are assigned. In the return's variant gscjj and tzje are created without a form row, which
// lets the other methods use them without asking for the variant.
LineDialog::LineDialog(const LineDialogKind& kind, QWidget* parent) : qui::BaseForm(parent), kind_(kind) {
  setWindowTitle(kind_.caption);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(goodsLabelGrid(this, goods_));
  gsn = goods_.gsn;
  gname = goods_.gname;
  ggname = goods_.ggname;
  dwname = goods_.dwname;
  colorname = goods_.colorname;
  gsccs = goods_.gsccs;
  gkc = goods_.gkc;
  gbz = goods_.gbz;

  auto* form = fields_ = new QFormLayout;
  gscjj = qui::namedLabel(this, u"gscjj"_s);
  if (!kind_.isReturn) form->addRow(u"上次进价："_s, gscjj);
  tgpjjj = lineNumberBox(this, u"tgpjjj"_s, moneyDecimals);
  form->addRow(kind_.isReturn ? u"退货单价："_s : u"参考进价："_s, tgpjjj);
  // A return's box accepts negative numbers, which confirmLine then refuses with a message; a
  // purchase's box stops at 0.
  tsl = lineNumberBox(this, u"tsl"_s, qtyDecimals, kind_.isReturn ? -999999999 : 0);
  tsl->setValue(1);
  form->addRow(u"数量："_s, tsl);
  ttax = lineNumberBox(this, u"ttax"_s, 4);
  ttax->setSuffix(u"%"_s);
  form->addRow(u"税率："_s, ttax);
  ttaxdj = lineNumberBox(this, u"ttaxdj"_s, moneyDecimals);
  form->addRow(u"含税单价："_s, ttaxdj);
  tdzl = lineNumberBox(this, u"tdzl"_s, 4);
  tdzl->setValue(1);
  tdzl->setToolTip(u"1为不打折,0.8为打8折"_s);
  form->addRow(u"打折率："_s, tdzl);
  tzje = lineNumberBox(this, u"tzje"_s, moneyDecimals);
  if (!kind_.isReturn)
    form->addRow(u"总计："_s, tzje);
  else
    tzje->hide();
  tnote = new QLineEdit(this);
  tnote->setObjectName(u"tnote"_s);
  tnote->setMaxLength(60);
  qui::refuseReservedPunctuation(tnote);
  form->addRow(u"备注："_s, tnote);
  layout->addLayout(form);

  cxPage = new QTabWidget(this);
  cxPage->setObjectName(u"cxPage"_s);
  historyGrid = new qui::DataGrid(cxPage);
  historyGrid->setObjectName(u"cxGrid1"_s);
  historyGrid->setQueryModel(&F_DataModule->D_JhLs);
  historyGrid->setCaption(u"j_jhrq"_s, u"供货日期"_s);
  historyGrid->setCaption(u"j_sn"_s, u"单据号"_s);
  historyGrid->setCaption(u"jh_dj"_s, u"采购单价"_s);
  historyGrid->setCaption(u"jh_sl"_s, u"数量"_s);
  historyGrid->setCaption(u"jh_zje"_s, u"总金额"_s);
  historyGrid->setObjectName(u"cxGrid1"_s);
  cxPage->addTab(historyGrid, u"该商品进货记录"_s);
  quoteGrid = new qui::DataGrid(cxPage);
  quoteGrid->setObjectName(u"cxGrid2"_s);
  quoteGrid->setQueryModel(&F_DataModule->D_Zjbj);
  quoteGrid->setCaption(u"gb_bjrq"_s, u"报价日期"_s);
  quoteGrid->setCaption(u"gb_bj"_s, u"报价"_s);
  quoteGrid->setCaption(u"g_jj"_s, u"预设进价"_s);
  quoteGrid->setCaption(u"g_sj"_s, u"预设售价"_s);
  quoteGrid->setCaption(u"u_name"_s, u"报价人"_s);
  quoteGrid->setCaption(u"gb_note"_s, u"备注"_s);
  cxPage->addTab(quoteGrid, u"报价记录"_s);
  layout->addWidget(cxPage, 1);

  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);

  // Connected after the starting values of 1 are set, so those do not run through edited and touch
  // entry_.
  for (QDoubleSpinBox* box : {tgpjjj, tsl, ttax, ttaxdj, tdzl, tzje})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { edited(box); });
  connect(quoteGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { takeQuotation(i.row()); });
  connect(historyGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (kind_.isReturn) takeHistory(i.row());
  });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
}

void LineDialog::showEntry(QDoubleSpinBox* typedInto) {
  showing_ = true;
  const auto show = [typedInto](QDoubleSpinBox* box, double value) { showRounded(box, value, typedInto); };
  show(tgpjjj, entry_.price);
  show(tsl, entry_.quantity);
  show(ttax, entry_.taxRate);
  show(ttaxdj, entry_.taxPrice);
  show(tdzl, entry_.discount);
  show(tzje, entry_.total);
  showing_ = false;
}

// The box typed into is taken as given and picks the rule that derives the rest: price and rate go
// through fromPrice, tax price through fromTaxPrice, total through fromTotal, quantity and
// discount through totalFromTaxPrice. Passing the box on to showEntry keeps its text as typed.
void LineDialog::edited(QDoubleSpinBox* box) {
  if (showing_) return;
  const double value = box->value();
  if (box == tsl) {
    entry_.quantity = value;
    // A return has no total on show, so a new quantity or discount is stored without recomputing
    // the total.
    if (kind_.isReturn) return showEntry(box);
    linerules::totalFromTaxPrice(entry_);
  } else if (box == tdzl) {
    entry_.discount = value;
    if (kind_.isReturn) return;
    linerules::totalFromTaxPrice(entry_);
  } else if (box == tgpjjj || box == ttax) {
    (box == tgpjjj ? entry_.price : entry_.taxRate) = value;
    linerules::fromPrice(entry_);
  } else if (box == ttaxdj) {
    entry_.taxPrice = value;
    linerules::fromTaxPrice(entry_);
  } else if (box == tzje) {
    entry_.total = value;
    linerules::fromTotal(entry_, strToBool(csJhzk));
  }
  showEntry(box);
}

// The goods number arrives in the global passDjh. The order matters: the proposed price, discount
// 1 and the quantity in the box go into entry_ first, loadModeFields then replaces what the mode's
// row knows, and fromPrice derives the rest last. Deriving earlier would leave a tax price and
// total that belong to the proposal.
void LineDialog::formActivate() {
  const PickTarget& target = currentPickTarget();
  // An empty number keeps the warehouse of an earlier activation.
  if (!target.warehouseSn.isEmpty()) warehouseSn_ = target.warehouseSn;
  const QString goodsSn = passDjh;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz, g_scjj, g_jj, g_pjjj, g_kc "
            "from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, goodsSn}});
  fillGoodsLabels(goods_, q);
  gscjj->setText(formatByMask(q.field(u"g_scjj"_s).asNumber(), moneyDisplayFormat(moneyDecimals)) + u"元"_s);
  // A return takes the stock from the goods row itself, a purchase asks for the stock of its
  // warehouse. The number stays in goods_.stock, against which confirmLine measures a return.
  showGoodsStock(goods_, kind_.isReturn ? q.field(u"g_kc"_s).asNumber() : stockQty(warehouseSn_, goodsSn).toDouble());
  q.close();
  entry_.price = proposedPurchasePrice(goodsSn);
  entry_.discount = 1;
  entry_.quantity = tsl->value();
  // Chosen before openHistory, which may move a purchase on to the quotations.
  cxPage->setCurrentIndex(0);
  openHistory(goodsSn, target.partySn);
  loadModeFields();
  linerules::fromPrice(entry_);
  showEntry();
  tsl->setFocus();
  tsl->selectAll();
  // Hiding a field does not take its figure out of the entry: hidden prices and rates are still
  // computed and written with the line.
  showField(tgpjjj, canSeeCost);
  showField(gscjj, canSeeCost && !kind_.isReturn);  // a return shows no last purchase price
  showField(tzje, canSeeCost && !kind_.isReturn);
  cxPage->setVisible(canSeeCost);
  const bool tax = canShowPrice(csHs, u"cj"_s), discount = canShowPrice(csJhzk, u"cj"_s);
  showField(ttax, tax);
  showField(ttaxdj, tax);
  showField(tdzl, discount);
}

void LineDialog::showField(QWidget* field, bool shown) { showLineField(fields_, field, shown); }

// The history is limited to the supplier for a return, and for a purchase when csEmploy is neither
// "0" nor "False"; the quotations are those of the supplier in either case. Table and column names
// cannot be bound as parameters, so they pass through plainName into the statement, while the
// values are bound.
void LineDialog::openHistory(const QString& goods, const QString& supplier) {
  const bool bySupplier = csEmploy != u"0" && csEmploy != u"False";
  if (kind_.history) {
    // The columns under the history grid's names, whichever kind's lines they are.
    const DocumentTables& t = kind_.history->tables;
    // A linePrefix of "th" with "_dj" gives th_dj, which the select renames to jh_dj. The grid
    // captions and takeHistory rely on these fixed names.
    const auto line = [&](const char* suffix) {
      return plainName(kind_.history->linePrefix + QString::fromLatin1(suffix));
    };
    QString where = u"a.g_sn = :g"_s;
    if (!kind_.isReturn) where += u" and b.[%1] = 1"_s.arg(plainName(t.status));
    if (bySupplier || kind_.isReturn) where += u" and b.[%1] = :s"_s.arg(plainName(t.party));
    openQuery(F_DataModule->Q_JhLs,
              u"select b.[%1] as j_jhrq, a.[%2] as j_sn, a.[%3] as jh_dj, a.[%4] as jh_sl, a.[%5] as jh_zje "
              "from [%6] a join [%7] b on b.[%2] = a.[%2] where "_s.arg(plainName(t.date), plainName(t.number),
                                                                        line("_dj"), line("_sl"), line("_zje"),
                                                                        plainName(t.lines), plainName(t.header)) +
                  where + u" order by a.id desc limit 10"_s,
              {{u"g"_s, goods}, {u"s"_s, supplier}});
  }
  openQuery(F_DataModule->Q_Zjbj,
            u"select a.g_jj, a.g_sj, b.gb_bjrq, b.gb_bj, b.gb_note, c.u_name from jxc_ghsbj b "
            "join jxc_goods a on a.g_sn = b.g_sn left join jxc_user c on c.u_sn = b.u_sn "
            "where b.g_sn = :g and b.ghs_sn = :s order by b.id limit 10"_s,
            {{u"g"_s, goods}, {u"s"_s, supplier}});
  // Without quotations their tab is hidden; with them a purchase opens on that tab, while a return
  // stays on its history.
  const bool quotes = F_DataModule->Q_Zjbj.recordCount() > 0;
  cxPage->setTabVisible(1, quotes);
  if (quotes && !kind_.isReturn) cxPage->setCurrentIndex(1);
}

// Entry and Pending read the line's own columns under the kind's prefix, Modify reads the ts_
// columns of the staged row, and New and Add keep the proposed price and quantity and take the
// default rate csTax. Tax price and total are not loaded from any row, because formActivate
// derives them right afterwards.
void LineDialog::loadModeFields() {
  const QString p = kind_.columnPrefix;
  const auto fromLine = [&](qdb::Query& q) {
    entry_.price = q.field(p + u"_dj"_s).value().toDouble();
    entry_.discount = q.field(p + u"_dzl"_s).value().toDouble();
    entry_.quantity = q.field(p + u"_sl"_s).value().toDouble();
    entry_.taxRate = q.field(p + u"_tax"_s).value().toDouble();
    tnote->setText(q.field(p + u"_bz"_s).asText());
  };
  const LineMode lineMode = currentLineMode(kind_.target);
  if (lineMode == LineMode::Entry || lineMode == LineMode::Pending) {
    // These modes, like Modify below, count on lineModeRow giving a row: it is dereferenced at
    // once.
    fromLine(*lineModeRow(kind_.target, lineMode));
  } else if (lineMode == LineMode::New || lineMode == LineMode::Add) {
    entry_.discount = 1;
    entry_.taxRate = csTax.toDouble();
    tnote->clear();
  } else if (lineMode == LineMode::Modify) {
    qdb::Query& q = *lineModeRow(kind_.target, lineMode);
    entry_.price = q.field(u"ts_dj"_s).value().toDouble();
    entry_.discount = q.field(u"ts_dzl"_s).value().toDouble();
    entry_.quantity = q.field(u"ts_sl"_s).value().toDouble();
    const QVariant id = q.field(u"id"_s).value();
    // Rate and note are looked up in the staging table by the row's id, not read from q.
    entry_.taxRate = queryValue(u"select ts_tax from jxc_tempspxf where id = :id"_s, {{u"id"_s, id}}).toDouble();
    tnote->setText(queryValue(u"select ts_note from jxc_tempspxf where id = :id"_s, {{u"id"_s, id}}));
  }
  if (kind_.isReturn) cxPage->setCurrentIndex(0);
}

void LineDialog::takeQuotation(int row) {
  qdb::Query& q = F_DataModule->Q_Zjbj;
  if (row < 0 || row >= q.recordCount()) return;
  entry_.price = q.value(row, u"gb_bj"_s).toDouble();
  entry_.taxRate = 0;
  entry_.taxPrice = entry_.price;
  linerules::totalFromTaxPrice(entry_);
  showEntry();
}

// Sets the rate to 0 as takeQuotation does, but also replaces the quantity by that of the old
// line. The user can lower it before confirmLine compares it with the stock.
void LineDialog::takeHistory(int row) {
  qdb::Query& q = F_DataModule->Q_JhLs;
  if (row < 0 || row >= q.recordCount()) return;
  entry_.price = q.value(row, u"jh_dj"_s).toDouble();
  entry_.quantity = q.value(row, u"jh_sl"_s).toDouble();
  entry_.taxRate = 0;
  entry_.taxPrice = entry_.price;
  linerules::totalFromTaxPrice(entry_);
  showEntry();
}

// False keeps the dialog open, since the button handler accepts only on true. The writing happens
// before the return, so a true result means the line has already been handed on.
bool LineDialog::confirmLine() {
  if (kind_.isReturn) {
    if (entry_.quantity <= 0) {
      qui::info(u"退货数量不能为0或负数！"_s);
      return false;
    }
    // With a stock of 3, returning 3 passes without a word, while returning 5 goes to
    // passVerdicts, whose answer decides whether the line is written.
    if (entry_.quantity > goods_.stock &&
        !passVerdicts({SaveVerdict::shortage(u"库存数量小于退货数量，不能退货！"_s,
                                             u"库存数量小于退货数量，退货后将产生负库存，继续退货吗?"_s)}))
      return false;
    writeLine(confirmReturnLine(entry_));
    return true;
  }
  if (isZeroQty(entry_.quantity)) {
    qui::info(u"数量不能为0！"_s);
    return false;
  }
  writeLine(confirmPurchaseLine(entry_));
  return true;
}

// Builds the same values twice, under the line table's names and under the staging table's,
// because writeLineByMode picks the destination by the mode.
void LineDialog::writeLine(const LineValues& v) {
  const QString p = kind_.columnPrefix;
  const QString note = safeText(tnote->text().trimmed());
  QVariantMap line = lineValueColumns(p, v, note);
  // With UnlessWarehousing and csSprk on, the received quantity starts at 0; otherwise it equals
  // the line's quantity. ReceivedRule::None leaves the column out altogether, as needed for a line
  // table without jh_rksl.
  if (kind_.received != ReceivedRule::None)
    line.insert(u"jh_rksl"_s,
                kind_.received == ReceivedRule::UnlessWarehousing && strToBool(csSprk) ? 0.0 : v.quantity);
  writeLineByMode(kind_.target, line, stagedValueColumns(v, note));
}

// Both queries are shared through the data module, so their rows are released here instead of
// lasting beyond the dialog.
void LineDialog::formClose() {
  F_DataModule->Q_JhLs.close();
  F_DataModule->Q_Zjbj.close();
}

}  // namespace docs
