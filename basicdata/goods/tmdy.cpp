/*
 * Collects goods and label counts in the queue table jxc_tm and prints them as barcode labels. The
 * typed or picked goods number goes through labels::queueGoods(), which checks it and inserts or
 * raises its queue row. Printing expands the queue into jxc_txm, one row per label, then opens
 * Q_GoodsPrin on those rows and hands it to the report; that order is needed, because the query
 * reads what the expansion wrote. The main form and the count dialog share Q_Tm, whose current row
 * is the one changed or deleted, and the queue is read again after each change.
 */
#include "basicdata/goods/tmdy.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "basicdata/goods/goodswidgets.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Tmdy, F_Tmdy)

namespace labels {

// The checks run from the number to the barcode to the count, and the first failure shows its
// message and stops, so nothing is written for a refused goods.
bool queueGoods(const QString& goodsSn, int count) {
  if (goodsSn.isEmpty()) {
    qui::info(u"请输入商品编号！"_s);
    return false;
  }
  const QVariantMap p{{u"g"_s, goodsSn}};
  // An empty result is taken as no goods with this number.
  if (queryValue(u"select id from jxc_goods where g_sn = :g"_s, p).isEmpty()) {
    qui::info(u"系统中没有所查询的商品，请核对后输入！"_s);
    return false;
  }
  // A label is found by its barcode: a goods without one would print as every other.
  if (queryValue(u"select g_sptm from jxc_goods where g_sn = :g"_s, p).trimmed().isEmpty()) {
    qui::info(u"该商品没有商品条码，不能打印条码！"_s);
    return false;
  }
  if (count < 1) {
    qui::info(u"数量必须大于0！"_s);
    return false;
  }
  // A goods already in the queue gets a higher count, not a second row: with 3 queued and 2 more
  // asked for, the row ends at 5. Answering no leaves it at 3 and returns false.
  const QString queued = queryValue(u"select id from jxc_tm where g_sn = :g"_s, p);
  if (!queued.isEmpty()) {
    if (!qui::question(u"商品编号已经存在，是否累加条码数量？"_s)) return false;
    qdb::Transaction tx(F_DataModule->ADOConn);
    // The sum is made in the statement itself, so it starts from the count stored at that moment.
    execSql(u"update jxc_tm set tm_sl = tm_sl + :n where id = :id"_s,
            {{u"n"_s, count}, {u"id"_s, queued.toLongLong()}});
    tx.commit();
    return true;
  }
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"insert into jxc_tm (g_sn, tm_sl) values (:g, :n)"_s, {{u"g"_s, goodsSn}, {u"n"_s, count}});
  tx.commit();
  return true;
}

// Two labels of A followed by three of B become five rows A, A, B, B, B. Their ids follow the
// queue order, by which openLabelPrintQuery() sorts the labels.
void buildLabelRows() {
  qdb::Query queue(&F_DataModule->ADOConn);
  // The inner join passes over a queue row whose goods number is not in jxc_goods, so it yields no
  // label.
  openQuery(queue, u"select t.tm_sl, g.g_sptm from jxc_tm t join jxc_goods g on g.g_sn = t.g_sn order by t.id"_s);
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The rows of the last print go in the same transaction that writes the new ones; otherwise old
  // labels would be printed again with them.
  execSql(u"delete from jxc_txm"_s);
  for (int r = 0; r < queue.recordCount(); ++r) {
    // The cast drops a fraction, 2.9 giving 2 labels; a count below 1 gives none, as the loop does
    // not run.
    const int copies = static_cast<int>(queue.value(r, u"tm_sl"_s).toDouble());
    const QString code = queue.value(r, u"g_sptm"_s).toString();
    for (int i = 0; i < copies; ++i) execSql(u"insert into jxc_txm (tm_code) values (:c)"_s, {{u"c"_s, code}});
  }
  tx.commit();
}

// Joining directly on g_sptm would return a label twice when two goods share its barcode, and so
// print too many. The left join keeps a label row even when no goods carries the code.
void openLabelPrintQuery() {
  // One goods per label: the first goods carrying the barcode.
  openQuery(F_DataModule->Q_GoodsPrin,
            u"select t.*, g.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, g.g_sj, g.g_lsj from jxc_txm t "
            "left join jxc_goods g on g.id = (select min(id) from jxc_goods where g_sptm = t.tm_code) "
            "order by t.id"_s);
}

QString labelTemplatePath() { return qos::reportFile(u"txm.fr3"_s); }

}  // namespace labels

TF_Tmdy::TF_Tmdy(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Tmdy"_s);
  setWindowTitle(u"条码打印"_s);
  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  layout->addLayout(searchRow);
  searchRow->addWidget(new QLabel(u"输入要添加商品的相关信息进行查找(F2)："_s, this));
  search_ = new QLineEdit(this);
  search_->setObjectName(u"tkey"_s);
  search_->setPlaceholderText(u"回车键开始查询"_s);
  qui::refuseReservedPunctuation(search_);
  searchRow->addWidget(search_, 1);
  auto* pick = new QPushButton(u"…"_s, this);
  pick->setObjectName(u"btnPick"_s);
  searchRow->addWidget(pick);
  searchRow->addWidget(new QLabel(u"打印数量(F3)："_s, this));
  count_ = new QSpinBox(this);
  count_->setObjectName(u"tsl"_s);
  // Zero can be entered here; queueGoods() refuses it with a message.
  count_->setRange(0, 999);
  searchRow->addWidget(count_);
  auto* add = new QPushButton(u"增加(F4)"_s, this);
  add->setObjectName(u"btnAdd"_s);
  searchRow->addWidget(add);

  picker_ = qui::captionedGrid(u"gridPicker"_s, &F_DataModule->D_Goods8,
                               {{u"g_sn"_s, u"商品编号"_s},
                                {u"g_name"_s, u"商品名称"_s},
                                {u"g_sptm"_s, u"商品条码"_s},
                                {u"g_sj"_s, u"零售价"_s}});
  picker_->setColumnHidden(u"g_jm"_s, true);
  setMoneyColumnFormat(*picker_, u"g_sj"_s);
  picker_->setCountCaption(u"商品合计:"_s);
  picker_->setMaximumHeight(200);
  picker_->hide();
  layout->addWidget(picker_);

  grid_ = qui::captionedGrid(u"gridTm"_s, &F_DataModule->D_Tm,
                             {{u"g_sn"_s, u"商品编号"_s},
                              {u"g_name"_s, u"商品名称"_s},
                              {u"g_sptm"_s, u"商品条码"_s},
                              {u"g_sj"_s, u"零售价"_s},
                              {u"tm_sl"_s, u"数量"_s}});
  grid_->setColumnHidden(u"id"_s, true);
  setMoneyColumnFormat(*grid_, u"g_sj"_s);
  // Labels are counted in whole pieces, so the column and its sum show no decimals.
  grid_->setColumnDecimals(u"tm_sl"_s, 0);
  grid_->addSum(u"tm_sl"_s, 0);
  grid_->setCountCaption(u"商品合计："_s);
  layout->addWidget(grid_, 1);

  auto* buttons = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, buttons, u"修改"_s, u"btnModi"_s), &QPushButton::clicked, this,
          &TF_Tmdy::modifyClick);
  connect(goodsui::addButton(this, buttons, u"删除"_s, u"btnDele"_s), &QPushButton::clicked, this,
          &TF_Tmdy::deleteClick);
  connect(goodsui::addButton(this, buttons, u"打印"_s, u"btnPrint"_s), &QPushButton::clicked, this,
          &TF_Tmdy::printClick);
  connect(goodsui::addButton(this, buttons, u"条码设置"_s, u"btnDesign"_s), &QPushButton::clicked, this,
          &TF_Tmdy::designClick);
  connect(goodsui::addButton(this, buttons, u"退出"_s, u"btnExit"_s), &QPushButton::clicked, this, &TF_Tmdy::reject);
  connect(add, &QPushButton::clicked, this, &TF_Tmdy::addClick);
  // textEdited reacts to typing only. The setText() of the double click below and the clear()
  // calls therefore do not bring the picker back.
  connect(search_, &QLineEdit::textEdited, this, &TF_Tmdy::filterPicker);
  connect(pick, &QPushButton::clicked, this, &TF_Tmdy::filterPicker);
  // The picked goods' number replaces the search text, because addClick() takes that text as the
  // goods number. The focus then moves to the count, the next thing to enter.
  connect(picker_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    search_->setText(F_DataModule->Q_Goods8.value(index.row(), u"g_sn"_s).toString());
    picker_->hide();
    count_->setFocus();
  });
  resize(760, 560);
}

// Through the left join a queue row stays listed even if its goods is missing, with name, barcode
// and price empty, so it can still be deleted.
void TF_Tmdy::openQueue() {
  openQuery(F_DataModule->Q_Tm,
            u"select t.id, t.g_sn, g.g_name, g.g_sptm, g.g_sj, t.tm_sl from jxc_tm t "
            "left join jxc_goods g on g.g_sn = t.g_sn order by t.id"_s);
}

// Only goods with a barcode are offered, since queueGoods() refuses the others; a null g_sptm also
// fails the comparison with ''. With an empty search text all goods meeting these conditions are
// listed, which is what the "…" button shows at first.
void TF_Tmdy::filterPicker() {
  const QString text = search_->text().trimmed();
  QString sql =
      u"select g_sn, g_name, g_jm, g_sptm, g_sj from jxc_goods where g_sptm <> '' and ifnull(g_jy, 0) = 0 "
      "and g_sn <> '00000000'"_s;
  QVariantMap params;
  if (!text.isEmpty()) {
    sql += u" and (g_name like :p escape '\\' or g_jm like :p escape '\\' or g_sn like :p escape '\\')"_s;
    params.insert(u"p"_s, qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_Goods8, sql + u" order by g_sn"_s, params);
  picker_->show();
}

// Runs at each opening: the search text and count start afresh, while the queue comes from the
// table and so keeps what was entered earlier.
void TF_Tmdy::formActivate() {
  search_->clear();
  count_->setValue(1);
  openQueue();
  picker_->hide();
}

void TF_Tmdy::formClose() {
  F_DataModule->Q_Tm.close();
  F_DataModule->Q_Goods8.close();
}

// Returning true marks the key as handled. F3 sets the count back to 1 and F2 empties the search
// text, so both start a new entry.
bool TF_Tmdy::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F4:
      addClick();
      return true;
    case Qt::Key_F3:
      count_->setValue(1);
      count_->setFocus();
      picker_->hide();
      return true;
    case Qt::Key_F2:
      search_->clear();
      search_->setFocus();
      return true;
    default:
      return false;
  }
}

// The text must be a complete goods number; part of a name finds goods in the picker only. On a
// refusal the text stays for correction, and only a successful add clears it for the next goods.
void TF_Tmdy::addClick() {
  picker_->hide();
  if (!labels::queueGoods(search_->text().trimmed(), count_->value())) return;
  openQueue();
  search_->clear();
  search_->setFocus();
}

// The dialog edits the current row of Q_Tm, so an empty queue must not open it.
void TF_Tmdy::modifyClick() {
  if (F_DataModule->Q_Tm.isEmpty()) return;
  qui::runModal(*F_Tmdy_Modi());
  openQueue();
}

void TF_Tmdy::deleteClick() {
  qdb::Query& q = F_DataModule->Q_Tm;
  if (q.isEmpty() || !qui::question(u"您确定要删除选中的商品条码吗？"_s)) return;
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    // Deletes by goods number, which removes every queue row of that goods.
    execSql(u"delete from jxc_tm where g_sn = :g"_s, {{u"g"_s, q.field(u"g_sn"_s).asText()}});
    tx.commit();
  }
  openQueue();
  search_->clear();
  search_->setFocus();
}

// Rebuilds the label rows on each print, so changed counts take effect. The queue itself is not
// emptied: the same labels can be printed again until their rows are deleted.
void TF_Tmdy::printClick() {
  if (F_DataModule->Q_Tm.isEmpty()) return;
  labels::buildLabelRows();
  labels::openLabelPrintQuery();
  qreport::Report report;
  report.load(labels::labelTemplatePath());
  report.bindDataset(u"frxDBDataset1"_s, &F_DataModule->Q_GoodsPrin);
  report.preview(this);
  // The report reads from Q_GoodsPrin, so it is closed only after preview() returns.
  F_DataModule->Q_GoodsPrin.close();
}

void TF_Tmdy::designClick() {
  qreport::DesignerDialog designer(qos::ownReportFile(u"txm.fr3"_s), this, labels::labelTemplatePath());
  qui::runModal(designer);
}

TF_Tmdy_Modi::TF_Tmdy_Modi(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Tmdy_Modi"_s);
  setWindowTitle(u"条码数量"_s);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(u"请输入所选商品要打印条码的数量"_s, this));
  auto* snRow = new QHBoxLayout;
  layout->addLayout(snRow);
  snRow->addWidget(new QLabel(u"商品编号："_s, this));
  sn_ = new QLabel(this);
  sn_->setObjectName(u"lblSn"_s);
  sn_->setStyleSheet(u"color: red;"_s);
  snRow->addWidget(sn_, 1);
  auto* countRow = new QHBoxLayout;
  layout->addLayout(countRow);
  countRow->addWidget(new QLabel(u"条码数量："_s, this));
  count_ = new QSpinBox(this);
  count_->setObjectName(u"tsl"_s);
  // The range lets zero and negative numbers be typed; saveClick() refuses them.
  count_->setRange(-9999, 9999);
  countRow->addWidget(count_, 1);
  auto* buttons = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, buttons, u"保存(F5)"_s, u"btnSave"_s), &QPushButton::clicked, this,
          &TF_Tmdy_Modi::saveClick);
  connect(goodsui::addButton(this, buttons, u"退出(Esc)"_s, u"btnExit"_s), &QPushButton::clicked, this,
          &TF_Tmdy_Modi::reject);
}

// Number and count come from the current row of Q_Tm, so the caller must have the queue open on
// the row to edit.
void TF_Tmdy_Modi::formActivate() {
  const qdb::Query& q = F_DataModule->Q_Tm;
  sn_->setText(q.field(u"g_sn"_s).asText());
  count_->setValue(static_cast<int>(q.field(u"tm_sl"_s).asNumber()));
  count_->setFocus();
}

// Replaces the count, where queueGoods() adds to it: 5 in the queue and 2 entered here leaves 2.
// The row is found by its id, and a refused value keeps the dialog open.
void TF_Tmdy_Modi::saveClick() {
  if (count_->value() <= 0) {
    qui::info(u"数量必须大于0！"_s);
    return;
  }
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"update jxc_tm set tm_sl = :n where id = :id"_s,
          {{u"n"_s, count_->value()}, {u"id"_s, F_DataModule->Q_Tm.field(u"id"_s).asInteger()}});
  tx.commit();
  accept();
}
