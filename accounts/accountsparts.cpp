/*
 * Builds the small pieces an accounts tab is put together from, and one whole goods tab out of
 * them. A form passes object names, two query models and a search callback to buildGoodsTab; the
 * period menu, the view buttons and the search button then run that callback, which has to choose
 * the stack page and open the query behind its grid. The helpers keep no state apart from a
 * constant caption list. A caller that reads a row asks hasRows first, since currentRow answers 0
 * for an empty grid too.
 */
#include "accounts/accountsparts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace accounts {

// The fixed year-month-day order makes these texts sort as dates, which the ledger queries rely on
// when they compare them with gl_kdrq.
QString dateText(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

// The order of the tests matters: the query pointer is checked before it is used, and the open
// state before the rows are counted.
bool hasRows(const qui::DataGrid* grid) {
  return grid->query() && grid->query()->isOpen() && grid->query()->recordCount() > 0;
}

int currentRow(const qui::DataGrid* grid) { return grid->currentIndex().isValid() ? grid->currentIndex().row() : 0; }

QLineEdit* searchBox(const QString& name) {
  auto* box = qui::named(new QLineEdit, name);
  box->setMaxLength(64);
  qui::refuseReservedPunctuation(box);
  return box;
}

namespace {

// One caption per column name, shared by every grid of the accounts forms.
void setCaptions(qui::DataGrid* grid) {
  static const QList<QPair<QString, QString>> captions{
      {u"djh"_s, u"单据号"_s},
      {u"rq"_s, u"日期"_s},
      {u"yfje"_s, u"应付金额"_s},
      {u"sfje"_s, u"实付金额"_s},
      {u"wfje"_s, u"欠款金额"_s},
      {u"yhje"_s, u"优惠金额"_s},
      {u"hkje"_s, u"付款金额"_s},
      {u"zflx"_s, u"支付类型"_s},
      {u"j_yf"_s, u"运费"_s},
      {u"j_bzf"_s, u"包装费"_s},
      {u"j_yffs"_s, u"付费方式"_s},
      {u"checker"_s, u"审核人"_s},
      {u"chkrq"_s, u"审核日期"_s},
      {u"u_name"_s, u"经办人"_s},
      {u"a_name"_s, u"操作员"_s},
      {u"dnote"_s, u"备注"_s},
      {u"ghs_name"_s, u"供货商名称"_s},
      {u"xfsl"_s, u"消费数量"_s},
      {u"g_sn"_s, u"商品编号"_s},
      {u"g_name"_s, u"商品名称"_s},
      {u"g_jm"_s, u"简码"_s},
      {u"dw_name"_s, u"单位"_s},
      {u"gg_name"_s, u"规格"_s},
      {u"color_name"_s, u"颜色"_s},
      {u"g_sccs"_s, u"生产厂商"_s},
      {u"g_bz"_s, u"备注"_s},
      {u"g_kc"_s, u"库存"_s},
      {u"gkc"_s, u"库存"_s},
      {u"sl"_s, u"数量"_s},
      {u"je"_s, u"金额"_s},
      {u"taxje"_s, u"税额"_s},
      {u"zje"_s, u"价税合计"_s},
      {u"xssl"_s, u"销售数量"_s},
      {u"xsje"_s, u"销售金额"_s},
      {u"xslr"_s, u"毛利"_s},
      {u"lrl"_s, u"毛利率(%)"_s},
      {u"gl_kdrq"_s, u"日期"_s},
      {u"gl_djh"_s, u"单据号"_s},
      {u"gl_cbj"_s, u"成本价"_s},
      {u"gl_lsj"_s, u"零售价"_s},
      {u"gl_dj"_s, u"单价"_s},
      {u"gl_dzl"_s, u"折扣率"_s},
      {u"gl_sl"_s, u"数量"_s},
      {u"gl_zcb"_s, u"总成本"_s},
      {u"gl_je"_s, u"金额"_s},
      {u"gl_tax"_s, u"税率"_s},
      {u"gl_taxdj"_s, u"含税单价"_s},
      {u"gl_taxje"_s, u"税额"_s},
      {u"gl_zje"_s, u"价税合计"_s},
      {u"gl_lr"_s, u"毛利"_s},
      {u"ck_name"_s, u"仓库"_s},
      {u"gl_note"_s, u"备注"_s},
      {u"gl_checker"_s, u"审核人"_s},
      {u"gl_chkrq"_s, u"审核日期"_s},
      {u"ghs_jm"_s, u"供货商简码"_s},
  };
  for (const auto& [column, caption] : captions) grid->setCaption(column, caption);
}

}  // namespace

qui::DataGrid* makeGrid(const QString& name, qdb::QueryModel* model, const QList<QPair<QString, QString>>& extra) {
  auto* grid = qui::named(new qui::DataGrid, name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setQueryModel(model);
  setCaptions(grid);
  // Runs after setCaptions so that a caption given here replaces the shared one: TF_WlzwKh turns
  // ghs_name from 供货商名称 into 客户名称 this way.
  for (const auto& [column, caption] : extra) grid->setCaption(column, caption);
  for (const char* wide : {"djh", "gl_djh", "rq", "gl_kdrq", "ghs_name", "kh_name", "g_name"})
    grid->setColumnWidth(QString::fromLatin1(wide), 130);
  // These columns stay in the query, where code can still read them by name, but out of sight;
  // showColumns can bring one back.
  for (const char* hidden :
       {"dsort", "ghs_sn", "kh_sn", "ck_sn", "u_sn", "ck_name", "ghs_jm", "kh_jm", "id", "ljje", "sfje_sum"})
    grid->setColumnHidden(QString::fromLatin1(hidden), true);
  return grid;
}

// Pass withSums false for unit prices, whose total means nothing, and true for amounts.
void moneyColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns, bool withSums) {
  for (const char* c : columns) {
    setMoneyColumnFormat(*grid, QString::fromLatin1(c));
    if (withSums) setMoneySummaryFormat(*grid, QString::fromLatin1(c));
  }
}

void qtyColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns) {
  for (const char* c : columns) {
    setQtyColumnFormat(*grid, QString::fromLatin1(c));
    setQtySummaryFormat(*grid, QString::fromLatin1(c));
  }
}

// Sets the state outright instead of combining it with the present one, so of several calls on one
// column the last wins.
void showColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns, bool shown) {
  for (const char* c : columns) grid->setColumnHidden(QString::fromLatin1(c), !shown);
}

QToolButton* periodButton(const QString& name, QDateEdit* from, QDateEdit* to, std::function<void()> then,
                          bool months) {
  auto* b = qui::named(new QToolButton, name);
  b->setText(u"▼"_s);
  QMenu* menu = qui::makePeriodMenu(b, from, to, then);
  if (months) {
    // The menu's last action is the anchor, and both items go in before it, 6 months first. With
    // an empty menu the anchor is null, and insertAction then appends.
    QAction* allTime = menu->actions().isEmpty() ? nullptr : menu->actions().constLast();
    for (const auto& [caption, back] : {std::pair{u"最近6个月(&6)"_s, 6}, std::pair{u"最近12个月(&1)"_s, 12}}) {
      auto* item = new QAction(caption, menu);
      menu->insertAction(allTime, item);
      QObject::connect(item, &QAction::triggered, menu, [from, to, then, back] {
        const QDate today = qos::Clock::today();
        // Goes back whole months and then to the first of that month: on 2024-08-31 with back 6,
        // addMonths gives 2024-02-29 and the period starts on 2024-02-01. It thus covers six full
        // months plus the current one up to today.
        const QDate first = today.addMonths(-back);
        from->setDate(QDate(first.year(), first.month(), 1));
        to->setDate(today);
        if (then) then();
      });
    }
  }
  QObject::connect(b, &QToolButton::clicked, b, [b, menu] { menu->popup(b->mapToGlobal(QPoint(0, b->height()))); });
  return b;
}

QButtonGroup* viewChoice(QHBoxLayout* row, const QList<QRadioButton*>& buttons, QObject* owner,
                         const std::function<void()>& then) {
  auto* group = new QButtonGroup(owner);
  for (QRadioButton* b : buttons) {
    group->addButton(b);
    row->addWidget(b);
  }
  // Checked before the connections below are made, so building the row does not start a search
  // while the tab is half built. The list must not be empty.
  buttons.first()->setChecked(true);
  for (QRadioButton* b : buttons) {
    QObject::connect(b, &QRadioButton::toggled, owner, [then](bool on) {
      // A change of choice toggles two buttons, the one left and the one taken; acting on the
      // checked one alone runs `then` once.
      if (on) then();
    });
  }
  return group;
}

void previewListLayout(const qui::DataGrid& grid, const QString& file, const QVariantMap& variables, QWidget* parent) {
  if (hasRows(&grid)) coreui::previewTemplate(file, grid.query(), variables, parent);
}

void exportGrid(qui::DataGrid* grid, const QString& title) {
  if (hasRows(grid)) qui::exportGridWithDialog(*grid, title);
}

GoodsTab buildGoodsTab(QObject* owner, const GoodsTabNames& n, qdb::QueryModel* summaryModel,
                       qdb::QueryModel* journalModel, const std::function<void()>& runSearch, bool months,
                       const QList<QPair<QString, QString>>& captions) {
  // The controls are created without a parent and get one when the layouts are installed on t.tab
  // at the end; t.tab itself is left for the caller to place. The button group belongs to owner,
  // which is also the context of the search connections, so they end with it.
  GoodsTab t;
  t.tab = qui::named(new QWidget, n.tab);
  t.box = searchBox(n.box);
  t.choose = qui::named(new QToolButton, n.choose);
  t.choose->setText(u"…"_s);
  t.from = qui::dateEdit(n.from);
  t.to = qui::dateEdit(n.to);
  t.summary = qui::named(new QRadioButton(u"汇总表"_s), n.summary);
  t.journal = qui::named(new QRadioButton(u"流水表"_s), n.journal);
  t.search = qui::namedButton(nullptr, n.search, u"查询(F2)"_s);
  t.advanced = qui::namedButton(nullptr, n.advanced, n.advancedCaption);
  t.exportButton = qui::namedButton(nullptr, n.exportButton, u"导出"_s);
  t.print = qui::namedButton(nullptr, n.print, u"打印"_s);
  t.exit = qui::namedButton(nullptr, n.exit, u"退出"_s);

  t.row = new QHBoxLayout;
  t.row->addWidget(new QLabel(n.partyCaption));
  t.row->addWidget(t.box, 2);
  t.row->addWidget(t.choose);
  t.row->addWidget(new QLabel(u"日期："_s));
  t.row->addWidget(t.from);
  t.row->addWidget(new QLabel(u"至"_s));
  t.row->addWidget(t.to);
  t.row->addWidget(periodButton(n.menu, t.from, t.to, runSearch, months));
  t.views = viewChoice(t.row, {t.summary, t.journal}, owner, runSearch);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {t.search, t.advanced, t.exportButton, t.print}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(t.exit);

  t.summaryGrid = makeGrid(n.summaryGrid, summaryModel, captions);
  // The summary shows "记录数：" under the goods number and the count under its name.
  t.summaryGrid->setCountColumn(u"g_sn"_s);
  t.summaryGrid->setCountNumberColumn(u"g_name"_s);
  t.journalGrid = makeGrid(n.journalGrid, journalModel, captions);
  moneyColumns(t.journalGrid, {"gl_dj", "gl_taxdj"}, false);
  moneyColumns(t.journalGrid, {"gl_je", "gl_taxje", "gl_zje"}, true);
  qtyColumns(t.journalGrid, {"gl_sl"});
  t.stack = qui::named(new QStackedWidget, n.stack);
  // The summary becomes page 0 and the journal page 1; a caller that switches pages by number
  // counts on this order.
  t.stack->addWidget(t.summaryGrid);
  t.stack->addWidget(t.journalGrid);

  auto* layout = new QVBoxLayout(t.tab);
  layout->addLayout(t.row);
  layout->addLayout(buttons);
  layout->addWidget(t.stack, 1);
  QObject::connect(t.search, &QPushButton::clicked, owner, runSearch);
  return t;
}

}  // namespace accounts
