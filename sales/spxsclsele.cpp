/*
 * Lets the operator choose a kit and how many sets of it to issue. The upper grid lists the kits
 * matching the search box, and its current row drives the labels and the component grid through
 * showKit. Confirming sets the global openParam to "ok" and closes the dialog; the caller checks
 * that value and then takes the kit from choice(). The labels, not the grid, hold the chosen kit.
 */
#include "sales/spxsclsele.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_Clsele, F_Spxs_Clsele)

namespace {

qui::DataGrid* kitListGrid(QWidget* parent, const QString& name, qdb::QueryModel& model) {
  auto* grid = new qui::DataGrid(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setQueryModel(&model);
  return grid;
}

// Call it after the query is opened, since it walks the result's columns. A column without a
// caption is hidden, as p.id is in the component list, so a column added to a SELECT stays out of
// sight until it is captioned too.
void showKitColumns(qui::DataGrid& grid, const QList<std::pair<const char*, const char*>>& captions) {
  const qdb::Query* q = grid.query();
  if (!q) return;
  for (const QString& column : q->columnNames())
    grid.setColumnHidden(column, std::none_of(captions.begin(), captions.end(),
                                              [&](const auto& c) { return column == QString::fromLatin1(c.first); }));
  for (const auto& [column, caption] : captions)
    grid.setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
}

}  // namespace

TF_Spxs_Clsele::TF_Spxs_Clsele(QWidget* parent)
    : qui::BaseForm(parent),
      kits_(&F_DataModule->ADOConn),
      kitsModel_(&kits_),
      components_(&F_DataModule->ADOConn),
      componentsModel_(&components_) {
  setObjectName(u"F_Spxs_Clsele"_s);
  setWindowTitle(u"商品套料选择"_s);
  resize(900, 620);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QGridLayout;
  gsn = new QLabel(this);
  gsn->setObjectName(u"gsn"_s);
  gname = new QLabel(this);
  gname->setObjectName(u"gname"_s);
  tsl = new QDoubleSpinBox(this);
  tsl->setObjectName(u"tsl"_s);
  tsl->setDecimals(2);
  // The range admits zero and negative numbers; confirmKit is what refuses them, with a message.
  tsl->setRange(-9999999, 99999999);
  tsl->setStyleSheet(u"color: red; font-weight: bold;"_s);
  head->addWidget(new QLabel(u"商品编号："_s, this), 0, 0);
  head->addWidget(gsn, 0, 1);
  head->addWidget(new QLabel(u"商品名称："_s, this), 0, 2);
  head->addWidget(gname, 0, 3);
  head->addWidget(new QLabel(u"出库套数："_s, this), 0, 4);
  head->addWidget(tsl, 0, 5);
  head->setColumnStretch(3, 1);
  layout->addLayout(head);

  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(u"输入商品编号或名称查询："_s, this));
  tkey = new QLineEdit(this);
  tkey->setObjectName(u"tkey"_s);
  tkey->setPlaceholderText(u"可以输入商品编号、商品名称、名称简码进行查询"_s);
  qui::refuseReservedPunctuation(tkey);
  search->addWidget(tkey, 1);
  search->addWidget(new QLabel(u"单击商品即可选中，双击确定选择"_s, this));
  layout->addLayout(search);

  kitGrid = kitListGrid(this, u"cxGrid1"_s, kitsModel_);
  layout->addWidget(kitGrid, 3);
  layout->addWidget(new QLabel(u"商品配料信息："_s, this));
  componentGrid = kitListGrid(this, u"cxGrid2"_s, componentsModel_);
  layout->addWidget(componentGrid, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(tkey, &QLineEdit::textChanged, this, &TF_Spxs_Clsele::searchKits);
  // Both connections are needed: moving with the arrow keys emits no click, and clicking the row
  // that is already current emits no row change. A click on another row merely runs showKit twice.
  connect(kitGrid, &qui::DataGrid::clicked, this, &TF_Spxs_Clsele::showKit);
  // A Qt view gets a new selection model when its model is set, so this must follow kitListGrid,
  // which sets the model.
  connect(kitGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TF_Spxs_Clsele::showKit);
  connect(kitGrid, &QAbstractItemView::doubleClicked, this, &TF_Spxs_Clsele::confirmKit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Spxs_Clsele::confirmKit);
  connect(btnCancel, &QPushButton::clicked, this, &TF_Spxs_Clsele::reject);
}

void TF_Spxs_Clsele::formActivate() {
  // The reset below belongs to a new showing; on any other activation it would wipe what the
  // operator has typed.
  if (!takeShowing()) return;
  gsn->clear();
  gname->clear();
  tsl->setValue(1);
  // Clearing a filled box would emit textChanged and run the search once here and again below. The
  // explicit call is still needed, because clearing an empty box emits nothing.
  tkey->blockSignals(true);
  tkey->clear();
  tkey->blockSignals(false);
  searchKits();
  tsl->setFocus();
  tsl->selectAll();
}

void TF_Spxs_Clsele::searchKits() {
  // A kit is a goods row with g_tssp set and g_jy unset; a null counts as 0 in both tests.
  QString sql =
      u"select g_sn, g_name, dw_name, gg_name, color_name, g_jj, g_sj, g_pjjj, g_kc from jxc_goods "
      "where ifnull(g_jy, 0) = 0 and ifnull(g_tssp, 0) <> 0"_s;
  QVariantMap p;
  const QString key = safeName(tkey->text().trimmed());
  if (!key.isEmpty()) {
    // One bound value serves all four columns, so a key of "ab" finds kits with "ab" anywhere in
    // the name, the short code, the number or the specification. The escape character here must be
    // the one containsPattern uses.
    sql +=
        u" and (g_name like :k escape '\\' or g_jm like :k escape '\\' or g_sn like :k escape '\\' "
        "or gg_name like :k escape '\\')"_s;
    p.insert(u"k"_s, qdb::containsPattern(key));
  }
  openQuery(kits_, sql + u" order by g_xspl desc, g_sn"_s, p);
  showKitColumns(*kitGrid, {{"g_sn", "商品编号"},
                            {"g_name", "商品名称"},
                            {"dw_name", "单位"},
                            {"gg_name", "规格型号"},
                            {"color_name", "颜色"},
                            {"g_jj", "参考进价"},
                            {"g_sj", "售价"},
                            {"g_pjjj", "成本价"},
                            {"g_kc", "库存数"}});
  for (const char* c : {"g_jj", "g_sj", "g_pjjj"}) setMoneyColumnFormat(*kitGrid, QString::fromLatin1(c));
  setQtyColumnFormat(*kitGrid, u"g_kc"_s);
  if (kits_.recordCount() > 0) kitGrid->setCurrentIndex(kitGrid->model()->index(0, 0));
  // Called even though selecting the first row may already have triggered it: when nothing
  // matches, no row is selected and the previous kit would stay on display.
  showKit();
}

void TF_Spxs_Clsele::showKit() {
  const QModelIndex current = kitGrid->currentIndex();
  // Emptying gsn is what blocks confirming, since confirmKit does nothing without a kit number.
  if (kits_.recordCount() == 0) {
    gsn->clear();
    gname->clear();
    components_.close();
    return;
  }
  // Falls back to the first row while the grid has no current one.
  const int row = current.isValid() ? current.row() : 0;
  gsn->setText(kits_.value(row, u"g_sn"_s).toString());
  gname->setText(kits_.value(row, u"g_name"_s).toString());
  // The left join keeps a component whose goods record is missing, so the gap shows as an empty
  // name. pl_sl is shown as stored and is not multiplied by the number of sets.
  openQuery(components_,
            u"select p.id, p.pl_gsn, g.g_name, g.dw_name, g.gg_name, p.pl_sl, g.g_kc from jxc_plxx p "
            "left join jxc_goods g on g.g_sn = p.pl_gsn where p.g_sn = :kit order by p.id"_s,
            {{u"kit"_s, gsn->text()}});
  showKitColumns(*componentGrid, {{"pl_gsn", "配料编号"},
                                  {"g_name", "配料名称"},
                                  {"dw_name", "单位"},
                                  {"gg_name", "规格型号"},
                                  {"pl_sl", "数量"},
                                  {"g_kc", "当前库存"}});
  setQtyColumnFormat(*componentGrid, u"pl_sl"_s);
  setQtyColumnFormat(*componentGrid, u"g_kc"_s);
}

void TF_Spxs_Clsele::confirmKit() {
  if (gsn->text().isEmpty()) return;
  // Fractions pass: with two decimals in the box, 0.01 is the smallest number of sets accepted.
  if (tsl->value() <= 0) {
    qui::info(u"数量不能为0或负数，重新输入！"_s);
    tsl->setFocus();
    return;
  }
  // Set before accept(), because takeKitOut tests it as soon as the dialog returns. Cancelling
  // leaves it empty.
  openParam = u"ok"_s;
  accept();
}

// Reads the widgets and not kits_, so the answer is still there after formClose has closed the
// queries. It lasts until the next showing resets the fields.
sales::KitChoice TF_Spxs_Clsele::choice() const { return {gsn->text(), gname->text(), tsl->value()}; }

void TF_Spxs_Clsele::formClose() {
  kits_.close();
  components_.close();
}
