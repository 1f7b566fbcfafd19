/*
 * Keeps the component lines of one goods: shows them, adds, changes or removes a line, and copies
 * the lines of another goods. IngredientBox holds the goods number given to load(); in picker mode
 * "0" the picked goods goes to the line dialog, in mode "1" its lines are copied. Box and dialog
 * share the data module's queries and the globals openMode, passDjh and openParam, which must be
 * set before the dialog runs. When changing a line, the dialog also reads the current row of
 * Q_Plxx. The box reopens the lines once a dialog closes or a write is done.
 */
#include "basicdata/goods/spxxglsele.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/goods/goodswidgets.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

// The left join keeps a line whose component has no row in jxc_goods: it shows with its number and
// quantity but no name, and can still be selected and deleted.
void openIngredientLines(const QString& goodsSn) {
  openQuery(F_DataModule->Q_Plxx,
            u"select p.id, p.pl_gsn, g.g_name, g.gg_name, g.color_name, p.pl_sl, g.dw_name, g.g_jj from jxc_plxx p "
            "left join jxc_goods g on g.g_sn = p.pl_gsn where p.g_sn = :g order by p.id"_s,
            {{u"g"_s, goodsSn}});
}

IngredientBox::IngredientBox(QWidget* parent) : QWidget(parent) {
  setObjectName(u"ingredientBox"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(u"配料信息"_s, this));
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel(u"商品编号："_s, this));
  search_ = new QLineEdit(this);
  search_->setObjectName(u"tspbh"_s);
  search_->setMaxLength(32);
  row->addWidget(search_, 1);
  connect(goodsui::addButton(this, row, u"从现有成品复制"_s, u"btnPlCopy"_s), &QPushButton::clicked, this,
          &IngredientBox::copyClick);
  // The ingredient import wizard registers itself by name.
  connect(goodsui::addButton(this, row, u"导入"_s, u"btnPlImport"_s), &QPushButton::clicked, this, [this] {
    openParam = goodsSn_;  // the goods whose ingredients the wizard adds
    if (showCommandForm(u"TF_Spxxgl_PlImport"_s)) openIngredientLines(goodsSn_);
  });
  connect(goodsui::addButton(this, row, u"添加"_s, u"btnPlAdd"_s), &QPushButton::clicked, this,
          &IngredientBox::addClick);
  connect(goodsui::addButton(this, row, u"修改"_s, u"btnPlModi"_s), &QPushButton::clicked, this,
          &IngredientBox::modifyClick);
  connect(goodsui::addButton(this, row, u"删除"_s, u"btnPlDele"_s), &QPushButton::clicked, this,
          &IngredientBox::deleteClick);

  pickerPanel_ = new QWidget(this);
  auto* panel = new QVBoxLayout(pickerPanel_);
  panel->setContentsMargins(0, 0, 0, 0);
  picker_ = qui::captionedGrid(u"gridPicker"_s, &F_DataModule->D_Goods1,
                               {{u"g_sn"_s, u"商品编号"_s},
                                {u"g_name"_s, u"商品名称"_s},
                                {u"gg_name"_s, u"规格型号"_s},
                                {u"color_name"_s, u"颜色"_s},
                                {u"dw_name"_s, u"单位"_s},
                                {u"g_jj"_s, u"单价"_s}});
  // filterPicker() selects these columns too, but they have no caption here and are not for
  // display.
  for (const char* c : {"g_jm", "g_bz", "id"}) picker_->setColumnHidden(QLatin1String(c), true);
  setMoneyColumnFormat(*picker_, u"g_jj"_s);
  panel->addWidget(picker_);
  auto* pickRow = goodsui::addButtonRow(panel);
  connect(goodsui::addButton(pickerPanel_, pickRow, u"确定(F5)"_s, u"btnPickOk"_s), &QPushButton::clicked, this,
          &IngredientBox::pickClick);
  connect(goodsui::addButton(pickerPanel_, pickRow, u"退出(Esc)"_s, u"btnPickExit"_s), &QPushButton::clicked, this,
          [this] {
            // Back to mode "0", so that typing in the search box after leaving a copy lists
            // components to add again.
            pickerMode_ = u"0"_s;
            pickerPanel_->hide();
          });
  connect(picker_, &QAbstractItemView::doubleClicked, this, &IngredientBox::pickClick);
  pickerPanel_->hide();
  layout->addWidget(pickerPanel_);

  grid_ = qui::captionedGrid(u"gridPlxx"_s, &F_DataModule->D_Plxx,
                             {{u"pl_gsn"_s, u"配料编号"_s},
                              {u"g_name"_s, u"配料名称"_s},
                              {u"gg_name"_s, u"规格型号"_s},
                              {u"color_name"_s, u"颜色"_s},
                              {u"pl_sl"_s, u"数量"_s},
                              {u"dw_name"_s, u"单位"_s},
                              {u"g_jj"_s, u"单价"_s}});
  grid_->setColumnHidden(u"id"_s, true);
  setMoneyColumnFormat(*grid_, u"g_jj"_s);
  setQtyColumnFormat(*grid_, u"pl_sl"_s);
  setQtySummaryFormat(*grid_, u"pl_sl"_s);
  layout->addWidget(grid_, 1);
  connect(grid_, &QAbstractItemView::doubleClicked, this, &IngredientBox::modifyClick);
  // textEdited fires for the user's typing only, not for clear(). With textChanged, the clear() in
  // load() could open the picker, and showPicker() could run the query twice.
  connect(search_, &QLineEdit::textEdited, this, &IngredientBox::filterPicker);
}

// Must run before the buttons are used: add, copy, import and modify take the goods from goodsSn_.
void IngredientBox::load(const QString& goodsSn) {
  goodsSn_ = goodsSn;
  pickerPanel_->hide();
  search_->clear();
  openIngredientLines(goodsSn);
}

// The mode has to be set before filterPicker(), which chooses the goods by it, and it stays set
// for pickClick().
void IngredientBox::showPicker(const QString& mode) {
  pickerMode_ = mode;
  search_->clear();
  filterPicker();
}

// Lists enabled goods whose g_tssp equals the mode, null counting as 0: mode "1" shows goods with
// g_tssp 1, mode "0" those with 0 or null. Typing in the search box also comes here, so it opens a
// hidden picker in the mode last set.
void IngredientBox::filterPicker() {
  QString sql =
      u"select g_sn, g_name, gg_name, color_name, dw_name, g_jj, g_jm, g_bz, id from jxc_goods "
      "where g_sn <> '00000000' and ifnull(g_jy, 0) = 0 and ifnull(g_tssp, 0) = :made"_s;
  QVariantMap params{{u"made"_s, pickerMode_ == u"1" ? 1 : 0}};
  const QString text = search_->text().trimmed().toUpper();
  if (!text.isEmpty()) {
    sql += u" and (g_name like :p escape '\\' or g_jm like :p escape '\\' or g_sn like :p escape '\\')"_s;
    params.insert(u"p"_s, qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_Goods1, sql + u" order by g_sn"_s, params);
  pickerPanel_->show();
}

void IngredientBox::addClick() { showPicker(u"0"_s); }
void IngredientBox::copyClick() { showPicker(u"1"_s); }

// Reached by the button, a double click and F5. Mode "0" asks for a quantity in the dialog; mode
// "1" writes at once without a dialog.
void IngredientBox::pickClick() {
  qdb::Query& q = F_DataModule->Q_Goods1;
  if (!q.isOpen() || q.isEmpty()) return;
  const QString component = q.field(u"g_sn"_s).asText();
  pickerPanel_->hide();
  if (pickerMode_ == u"0") {
    // The dialog takes its input from these globals when it is activated and again on saving, so
    // they must keep their values until runModal() returns.
    openMode = u"add"_s;
    passDjh = component;
    openParam = goodsSn_;
    qui::runModal(*F_Spxxgl_Sele());
    openMode.clear();
    passDjh.clear();
  } else {
    // The product's lines whose component this goods does not have yet.
    qdb::Transaction tx(F_DataModule->ADOConn);
    // Quantities and notes are copied as they are, and lines already present keep their own
    // quantity. If this goods has X and the source has X and Y, only Y is added; picking the goods
    // itself adds nothing, since each of its lines already exists.
    execSql(
        u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl, pl_note, a_name) select :g, pl_gsn, pl_sl, pl_note, :op "
        "from jxc_plxx p where p.g_sn = :from and not exists (select 1 from jxc_plxx o where o.g_sn = :g "
        "and o.pl_gsn = p.pl_gsn) order by p.id"_s,
        {{u"g"_s, goodsSn_}, {u"from"_s, component}, {u"op"_s, curOperatorName}});
    tx.commit();
    pickerMode_ = u"0"_s;
  }
  openIngredientLines(goodsSn_);
}

// The dialog loads the quantity from the current row of Q_Plxx and saves by that row's id, so the
// query must stay open on this row until runModal() returns. The lines are read again even when
// the dialog was left without saving.
void IngredientBox::modifyClick() {
  qdb::Query& q = F_DataModule->Q_Plxx;
  if (!q.isOpen() || q.isEmpty()) return;
  openMode = u"modi"_s;
  passDjh = q.field(u"pl_gsn"_s).asText();
  openParam = goodsSn_;
  qui::runModal(*F_Spxxgl_Sele());
  openMode.clear();
  passDjh.clear();
  openIngredientLines(goodsSn_);
}

void IngredientBox::deleteClick() {
  qdb::Query& q = F_DataModule->Q_Plxx;
  // The emptiness test comes first, so the question is only asked when there is a row to delete.
  if (!q.isOpen() || q.isEmpty() || !qui::question(u"您确定要删除当前选中的配料吗！"_s)) return;
  {
    // The inner block ends the transaction before the lines are read again.
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"delete from jxc_plxx where id = :id"_s, {{u"id"_s, q.field(u"id"_s).asInteger()}});
    tx.commit();
  }
  openIngredientLines(goodsSn_);
}

// A key pressed with a modifier is left to the caller. isVisible() is also false while a parent
// widget is hidden, so a picker on a page not showing takes no keys.
bool IngredientBox::pickerKey(QKeyEvent* event) {
  if (!pickerPanel_->isVisible() || event->modifiers() != Qt::NoModifier) return false;
  if (event->key() == Qt::Key_F5) {
    pickClick();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    pickerMode_ = u"0"_s;
    pickerPanel_->hide();
    return true;
  }
  return false;
}

TF_Spxxgl_Sele::TF_Spxxgl_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Sele"_s);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const char* const captions[] = {"商品编号：", "商品名称：",     "规格型号：", "单        位：",
                                  "生产厂商：", "颜        色：", "当前库存：", "备        注："};
  // The captions stand in the same order as the columns in formActivate(), which fills info_ by
  // index: a change to one list needs the same change in the other.
  for (int i = 0; i < 8; ++i) form->addRow(QString::fromUtf8(captions[i]), info_[i] = new QLabel(this));
  qty_ = new QDoubleSpinBox(this);
  qty_->setObjectName(u"tsl"_s);
  // The box accepts zero and negative values; okClick() refuses them with a message.
  qty_->setRange(-1e7, 1e7);
  setQtyEditFormat(qty_);
  form->addRow(u"配料数量："_s, qty_);
  layout->addWidget(new QLabel(u"注：配料选择后，销售产品时配料数量将从库存中减去"_s, this));
  auto* row = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, row, u"确定(F5)"_s, u"btnOK"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Sele::okClick);
  connect(goodsui::addButton(this, row, u"退出(Esc)"_s, u"btnExit"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Sele::reject);
}

// Runs at each opening, so the labels, title and quantity follow the globals set by the caller.
// QuerySelect is shared and is closed as soon as the eight labels are filled.
void TF_Spxxgl_Sele::formActivate() {
  openSelect(u"select g_sn, g_name, gg_name, dw_name, g_sccs, color_name, g_kc, g_bz from jxc_goods where g_sn = :g"_s,
             {{u"g"_s, passDjh}});
  const char* const columns[] = {"g_sn", "g_name", "gg_name", "dw_name", "g_sccs", "color_name", "g_kc", "g_bz"};
  for (int i = 0; i < 8; ++i) info_[i]->setText(selectedText(QLatin1String(columns[i])));
  F_DataModule->QuerySelect.close();
  // A new line starts with quantity 1, an existing one with its stored pl_sl.
  if (openMode == u"add") {
    setWindowTitle(u"添加配料"_s);
    qty_->setValue(1);
  } else {
    setWindowTitle(u"修改配料"_s);
    qty_->setValue(F_DataModule->Q_Plxx.field(u"pl_sl"_s).asNumber());
  }
  qty_->setFocus();
  // With the number selected, typing replaces it.
  qty_->selectAll();
}

// Each refusal returns without accept(), so the dialog stays open with the entry; accept() comes
// only after the commit.
void TF_Spxxgl_Sele::okClick() {
  const double qty = qty_->value();
  if (qty <= 0) {
    qui::info(u"配料数量必须大于0，重新输入！"_s);
    return;
  }
  const QVariantMap p{{u"g"_s, openParam}, {u"c"_s, passDjh}};
  // Only adding needs the two checks below: a change leaves goods and component as they are and
  // writes just the quantity.
  if (openMode == u"add") {
    // A goods cannot be its own component.
    if (passDjh == openParam) {
      qui::info(u"该配料信息不能加入！"_s);
      return;
    }
    // One line per component: a second one is refused here, not added to the first one's quantity.
    if (!queryValue(u"select id from jxc_plxx where g_sn = :g and pl_gsn = :c"_s, p).isEmpty()) {
      qui::info(u"配料信息已存在，不能加入！"_s);
      return;
    }
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl, a_name) values (:g, :c, :q, :op)"_s,
            {{u"g"_s, openParam}, {u"c"_s, passDjh}, {u"q"_s, qty}, {u"op"_s, curOperatorName}});
    tx.commit();
  } else {
    // The line is found by its id, so only the row selected in the box changes.
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"update jxc_plxx set pl_sl = :q where id = :id"_s,
            {{u"q"_s, qty}, {u"id"_s, F_DataModule->Q_Plxx.field(u"id"_s).asInteger()}});
    tx.commit();
  }
  accept();
}
