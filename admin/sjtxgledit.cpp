/*
 * Lets the user add or change a goods reminder through one shared editor. The base class builds
 * the controls, checks the input and passes a map of column values to the virtual store, which one
 * subclass turns into an insert and the other into an update. What gets saved is decided by
 * goodsSn_, not by the visible name, and that key is set only by picking from the list or by
 * showing a stored reminder. A subclass has to call resetFields or showReminder on activation,
 * because the constructor leaves the fields and the kind panels in no defined starting state.
 */
#include "admin/sjtxgledit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// The order is part of the stored data: tx_fs is the index plus 1, so 每周提醒 at index 2 is saved as
// 3. kindChanged, showReminder and reminderTime depend on the same positions, so a new kind can
// only go at the end and needs a branch in each.
const QStringList kKinds{u"提醒一次"_s, u"每日提醒"_s, u"每周提醒"_s, u"每月提醒"_s};
// Monday comes first because position i stands for the digit i + 1 in the stored time, which makes
// 周日 the 7.
const QStringList kWeekdayNames{u"周一"_s, u"周二"_s, u"周三"_s, u"周四"_s, u"周五"_s, u"周六"_s, u"周日"_s};

QString today() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

// Runs from resetFields, so the target list is built anew at each opening. Index 0 is the entry
// for everybody, which is the default for a new reminder.
void fillTargets(QComboBox* combo) {
  fillComboKeyed(combo, u"jxc_admin"_s, u"a_name"_s, u"a_sn"_s, u"id"_s, u"全体人员"_s);
  combo->setCurrentIndex(0);
}

QFrame* plainPanel(const QString& name) {
  auto* panel = new QFrame;
  panel->setObjectName(name);
  return panel;
}

}  // namespace

// Builds all three kind panels at once; kindChanged later shows at most one of them. None is
// hidden here, so the first activation has to settle which one is seen.
ReminderEditor::ReminderEditor(const QString& objectName, const QString& caption, QWidget* parent)
    : qui::BaseForm(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* goodsRow = new QHBoxLayout;
  goodsRow->addWidget(new QLabel(u"提醒商品："_s));
  tname_ = new QLineEdit;
  tname_->setObjectName(u"tname"_s);
  goodsRow->addWidget(tname_, 1);
  auto* pick = new QToolButton;
  pick->setObjectName(u"btnGoods"_s);
  pick->setText(u"…"_s);
  goodsRow->addWidget(pick);
  layout->addLayout(goodsRow);

  goodsPanel_ = plainPanel(u"RzPanel_Goods"_s);
  goodsPanel_->setFrameShape(QFrame::StyledPanel);
  auto* goodsLayout = new QVBoxLayout(goodsPanel_);
  // The column names must match those selected in filterGoods, which fills the query behind this
  // grid.
  goodsGrid_ = qui::captionedGrid(u"cxGridGoods"_s, &F_DataModule->D_Goods7,
                                  {{u"g_sn"_s, u"商品编号"_s},
                                   {u"g_name"_s, u"商品名称"_s},
                                   {u"dw_name"_s, u"单位"_s},
                                   {u"gg_name"_s, u"规格型号"_s},
                                   {u"color_name"_s, u"颜色"_s},
                                   {u"g_sccs"_s, u"生产厂商"_s}});
  goodsLayout->addWidget(goodsGrid_);
  auto* pickButtons = new QHBoxLayout;
  const auto picks = qui::addButtons(pickButtons,
                                     {{u"确定(F5)"_s, u"btnGoodsOK"_s}, {u"退出(Esc)"_s, u"btnGoodsExit"_s}});
  QPushButton* pickOk = picks[0];
  QPushButton* pickExit = picks[1];
  goodsLayout->addLayout(pickButtons);
  goodsPanel_->hide();
  layout->addWidget(goodsPanel_, 1);

  auto* settings = new QGroupBox(u"提醒设置"_s);
  auto* form = new QFormLayout(settings);
  tnote_ = new QLineEdit;
  tnote_->setObjectName(u"tnote"_s);
  form->addRow(u"提醒内容："_s, tnote_);
  comTxfs_ = new QComboBox;
  comTxfs_->setObjectName(u"comTxfs"_s);
  comTxfs_->addItems(kKinds);
  form->addRow(u"提醒方式："_s, comTxfs_);
  comAdmin_ = new QComboBox;
  comAdmin_->setObjectName(u"comAdmin"_s);
  form->addRow(u"提醒对象："_s, comAdmin_);

  panelOnce_ = plainPanel(u"RzPanel_Fs1"_s);
  auto* once = new QHBoxLayout(panelOnce_);
  once->setContentsMargins(0, 0, 0, 0);
  once->addWidget(new QLabel(u"提醒时间："_s));
  tdate_ = qui::dateEdit(u"tdate"_s);
  once->addWidget(tdate_);
  once->addStretch();
  form->addRow(panelOnce_);
  panelWeek_ = plainPanel(u"RzPanel_Fs3"_s);
  auto* week = new QHBoxLayout(panelWeek_);
  week->setContentsMargins(0, 0, 0, 0);
  // Box i is named chk1 to chk7 and stays at position i of weekdays_, which is how its digit is
  // found again on loading and saving.
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(kWeekdayNames[i]);
    box->setObjectName(u"chk%1"_s.arg(i + 1));
    weekdays_ << box;
    week->addWidget(box);
  }
  form->addRow(panelWeek_);
  panelMonth_ = plainPanel(u"RzPanel_Fs4"_s);
  auto* month = new QHBoxLayout(panelMonth_);
  month->setContentsMargins(0, 0, 0, 0);
  comYue_ = new QComboBox;
  comYue_->setObjectName(u"comYue"_s);
  // Days are padded to two digits, as in 05, because showReminder cuts exactly two characters from
  // the stored time and looks them up as the item's text.
  for (int d = 1; d <= 31; ++d) comYue_->addItem(u"%1"_s.arg(d, 2, 10, QChar(u'0')));
  month->addWidget(comYue_);
  month->addWidget(new QLabel(u"日"_s));
  month->addStretch();
  form->addRow(panelMonth_);
  layout->addWidget(settings);

  auto* buttons = new QHBoxLayout;
  const auto made = qui::addButtons(buttons, {{u"确定(F5)"_s, u"btnOK"_s}, {u"退出(Esc)"_s, u"btnExit"_s}});
  QPushButton* ok = made[0];
  QPushButton* exit = made[1];
  layout->addLayout(buttons);

  // Connected only after addItems, which selects the first entry and would otherwise call
  // kindChanged before the panels exist.
  connect(comTxfs_, &QComboBox::currentIndexChanged, this, &ReminderEditor::kindChanged);
  // Opening the list by the button leaves goodsSn_ alone, so looking at the list and leaving it
  // keeps the goods already chosen.
  connect(pick, &QToolButton::clicked, this, [this] { filterGoods(tname_->text().trimmed()); });
  // A name typed and not picked is no goods: the key goes with the edit.
  connect(tname_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited is emitted for typing but not for setText, so pickGoods and showReminder can
    // write the name without losing the key they set.
    goodsSn_.clear();
    filterGoods(text.trimmed());
  });
  connect(goodsGrid_, &qui::DataGrid::doubleClicked, this, &ReminderEditor::pickGoods);
  connect(pickOk, &QPushButton::clicked, this, &ReminderEditor::pickGoods);
  connect(pickExit, &QPushButton::clicked, goodsPanel_, &QFrame::hide);
  connect(ok, &QPushButton::clicked, this, &ReminderEditor::btnOKClick);
  connect(exit, &QPushButton::clicked, this, &ReminderEditor::reject);
  resize(620, 420);
}

// Index 1, the daily reminder, shows no panel because it has nothing more to set.
void ReminderEditor::kindChanged(int index) {
  panelOnce_->setVisible(index == 0);
  panelWeek_->setVisible(index == 2);
  panelMonth_->setVisible(index == 3);
}

// Finds the text anywhere in the name, in g_jm or in the number. The pattern is bound and the
// escape clause belongs to containsPattern, so a typed percent sign is matched as a character.
// Goods with g_jy other than 0 and the number 00000000 are left out.
void ReminderEditor::filterGoods(const QString& text) {
  openQuery(F_DataModule->Q_Goods7,
            u"select g_sn, g_name, dw_name, gg_name, color_name, g_sccs from jxc_goods "
            u"where g_jy = 0 and g_sn <> '00000000' and (g_name like :p escape '\\' or g_jm like :p escape '\\' "
            u"or g_sn like :p escape '\\') order by g_sn"_s,
            {{u"p"_s, qdb::containsPattern(text)}});
  goodsPanel_->show();
  // Selecting the first hit lets F5 take it without a click in the grid.
  if (goodsGrid_->model()->rowCount() > 0) goodsGrid_->selectRow(0);
}

// Without a current row the first one is taken.
void ReminderEditor::pickGoods() {
  const qdb::Query& q = F_DataModule->Q_Goods7;
  const int row = goodsGrid_->currentIndex().isValid() ? goodsGrid_->currentIndex().row() : 0;
  // With no hits, row 0 is not below a count of 0, so nothing is picked and the list stays open
  // for another try.
  if (!q.isOpen() || row >= q.recordCount()) return;
  goodsSn_ = qdb::Field(q.value(row, u"g_sn"_s)).asText();
  tname_->setText(qdb::Field(q.value(row, u"g_name"_s)).asText());
  goodsPanel_->hide();
  tnote_->setFocus();
}

// While the goods list is open, F5 and Esc belong to it, and returning true keeps them from acting
// on the dialog behind. With the list hidden, false hands the keys on.
bool ReminderEditor::formKeyDown(QKeyEvent* event) {
  if (!goodsPanel_->isVisible()) return false;
  if (event->key() == Qt::Key_F5) {
    pickGoods();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    goodsPanel_->hide();
    return true;
  }
  return false;
}

// Q_Goods7 belongs to the data module and outlives this dialog, so it is closed here.
void ReminderEditor::formClose() {
  goodsPanel_->hide();
  F_DataModule->Q_Goods7.close();
}

void ReminderEditor::resetFields() {
  goodsSn_.clear();
  tname_->clear();
  tnote_->clear();
  comTxfs_->setCurrentIndex(0);
  // Called directly because setCurrentIndex emits no signal when the index is already 0, as on the
  // first opening.
  kindChanged(0);
  tdate_->setDate(qos::Clock::today());
  for (QCheckBox* box : weekdays_) box->setChecked(false);
  comYue_->setCurrentIndex(0);
  fillTargets(comAdmin_);
  goodsPanel_->hide();
}

// Resets first, so that the controls of the other kinds hold defaults and nothing from the
// reminder shown before. The time is then read back by kind from the text that reminderTime wrote.
void ReminderEditor::showReminder(const QString& goodsSn, const QString& goodsName, const QString& note, int kind,
                                  const QString& time, const QString& targetName) {
  resetFields();
  goodsSn_ = goodsSn;
  tname_->setText(goodsName);
  tnote_->setText(note);
  // A kind outside 1 to 4 falls to the nearest one: 0 becomes 1 and so index 0, 7 becomes 4 and so
  // index 3.
  const int index = std::clamp(kind, 1, 4) - 1;
  comTxfs_->setCurrentIndex(index);
  kindChanged(index);
  if (index == 0) {
    // Only the first ten characters are read, which drops a time of day; an unreadable date leaves
    // today in place.
    const QDate date = QDate::fromString(time.left(10), u"yyyy-MM-dd"_s);
    if (date.isValid()) tdate_->setDate(date);
  } else if (index == 2) {
    // Each weekday is a single digit, so a search is enough: 每周1,3,7 ticks 周一, 周三 and 周日.
    for (int i = 0; i < 7; ++i) weekdays_[i]->setChecked(time.contains(QString::number(i + 1)));
  } else if (index == 3) {
    // In 每月05日 the two characters from position 2 are 05, which is found at index 4.
    const int day = comYue_->findText(time.mid(2, 2));
    if (day >= 0) comYue_->setCurrentIndex(day);
  }
  // The target is found by its displayed name; one that is not in the list leaves the first entry
  // selected.
  const int target = comAdmin_->findText(targetName);
  if (target >= 0) comAdmin_->setCurrentIndex(target);
}

// Gives the text stored in tx_sj: a date, 程序启动时, a list such as 每周1,3 or a day such as 每月05日.
// showReminder takes these apart by position, so both must change together.
QString ReminderEditor::reminderTime() const {
  switch (comTxfs_->currentIndex()) {
    case 0:
      return tdate_->date().toString(u"yyyy-MM-dd"_s);
    case 1:
      return u"程序启动时"_s;
    case 2: {
      QStringList days;
      for (int i = 0; i < 7; ++i)
        if (weekdays_[i]->isChecked()) days << QString::number(i + 1);
      // No weekday ticked: no time at all, rather than a bare "每周" that reads as every week.
      return days.isEmpty() ? QString() : u"每周"_s + days.join(u","_s);
    }
    default:
      return u"每月"_s + comYue_->currentText() + u"日"_s;
  }
}

// Checks the goods key and the note, each with the focus set to the field at fault. accept comes
// after store, so an exception while saving does not close the dialog as if it had succeeded.
void ReminderEditor::btnOKClick() {
  if (goodsSn_.trimmed().isEmpty()) {
    qui::info(u"提醒商品必须填写！"_s);
    tname_->setFocus();
    return;
  }
  const QString note = tnote_->text().trimmed();
  if (note.isEmpty()) {
    qui::info(u"提醒内容必须填写！"_s);
    tnote_->setFocus();
    return;
  }
  // These keys are the placeholder names in both statements of the subclasses. a_name is the
  // current operator on a change too, so an edited reminder passes to whoever edited it last.
  store({{u"g_sn"_s, goodsSn_.trimmed()},
         {u"tx_dx"_s, qui::currentKey(comAdmin_)},
         {u"tx_fs"_s, comTxfs_->currentIndex() + 1},
         {u"a_name"_s, curOperatorName},
         {u"tx_note"_s, safeName(note)},
         {u"tx_sj"_s, reminderTime()}});
  accept();
}

TF_Sjtxgl_Add::TF_Sjtxgl_Add(QWidget* parent) : ReminderEditor(u"F_Sjtxgl_Add"_s, u"添加商品提醒"_s, parent) {}

void TF_Sjtxgl_Add::formActivate() { resetFields(); }

// Adds the creation date, which the update statement does not touch, so it survives later changes.
// tx_lb is fixed at 0 for the rows made here.
void TF_Sjtxgl_Add::store(const QVariantMap& values) {
  QVariantMap row = values;
  row.insert(u"tjsj"_s, today());
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(
      u"insert into jxc_tx (g_sn, tx_dx, tx_fs, a_name, tx_note, tx_lb, tx_tjsj, tx_sj) "
      u"values (:g_sn, :tx_dx, :tx_fs, :a_name, :tx_note, 0, :tjsj, :tx_sj)"_s,
      row);
  tx.commit();
}

TF_Sjtxgl_Modi::TF_Sjtxgl_Modi(QWidget* parent) : ReminderEditor(u"F_Sjtxgl_Modi"_s, u"修改商品提醒"_s, parent) {}

// Loads the row that is current in Q_Sjtx3. With no open or filled query, id_ is cleared so that
// no earlier reminder's id is kept.
void TF_Sjtxgl_Modi::formActivate() {
  const qdb::Query& q = F_DataModule->Q_Sjtx3;
  if (!q.isOpen() || q.isEmpty()) {
    id_.clear();
    resetFields();
    return;
  }
  // Keeps the position inside the result: with five rows, a record number of -1 gives row 0 and 5
  // gives row 4.
  const int row = std::clamp(q.recNo(), 0, q.recordCount() - 1);
  auto text = [&](const char* column) { return qdb::Field(q.value(row, QString::fromLatin1(column))).asText(); };
  // The id is kept from here on, so store updates the reminder shown even if the query's current
  // row moves meanwhile.
  id_ = text("id");
  // txdx supplies the target's name for the lookup in the combo box, whereas tx_dx is the key that
  // gets stored.
  showReminder(text("g_sn"), text("g_name"), text("tx_note"), text("tx_fs").toInt(), text("tx_sj"), text("txdx"));
}

void TF_Sjtxgl_Modi::store(const QVariantMap& values) {
  QVariantMap row = values;
  row.insert(u"id"_s, id_);
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(
      u"update jxc_tx set g_sn = :g_sn, tx_dx = :tx_dx, tx_fs = :tx_fs, a_name = :a_name, "
      u"tx_note = :tx_note, tx_sj = :tx_sj where id = :id"_s,
      row);
  tx.commit();
}
