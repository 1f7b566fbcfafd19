#include "documents/wizardtab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "documents/formwidgets.h"
#include "documents/pendingtab.h"
#include "documents/saveverdict.h"
#include "documents/staging.h"
#include "platform/os/clock.h"
#include "platform/ui/baseform.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

QString todayText() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

// The lines of a wizard kind: the goods with its name, unit, specification and colour, then
// the kind's price, quantity and total.
QString wizardLineColumns(const DocumentKind& kind) {
  QStringList columns{u"s.id"_s, u"s.g_sn"_s, u"g.g_name"_s, u"g.dw_name"_s, u"g.gg_name"_s, u"g.color_name"_s};
  const StagedLineColumns& c = kind.lineColumns;
  for (const QString& column : {c.price, c.quantity, c.total})
    if (!column.isEmpty()) columns << u"s.[%1]"_s.arg(plainName(column));
  columns << u"s.[%1]"_s.arg(plainName(kind.tables.number)) << u"s.a_name"_s;
  return columns.join(u", "_s);
}

qui::DataGrid* linesGridIn(QWidget* parent, const QString& name) {
  auto* grid = qui::named(new qui::DataGrid(parent), name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setWordWrap(false);
  return grid;
}

}  // namespace

WizardTab::WizardTab(DocumentRules& rules, DocumentService& service, qui::Caller& dialogs, QWidget* parent)
    : QWidget(parent),
      rules_(rules),
      service_(service),
      dialogs_(dialogs),
      entry_(rules.kind()),
      lines_(&F_DataModule->ADOConn),
      linesModel_(&lines_),
      result_(&F_DataModule->ADOConn),
      resultModel_(&result_) {
  const DocumentKind& k = kind();
  const WizardSteps& w = k.shape.wizard;
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(k.tabCaptions.value(0), this);
  title->setStyleSheet(u"font-size: 16pt; font-weight: bold;"_s);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(title);
  titleRow->addWidget(new QLabel(w.hint, this), 1);
  layout->addLayout(titleRow);

  // The header: two rows of captions and fields.
  auto* header = new QGridLayout;
  const auto field = [&](int row, int column, const QString& caption, QWidget* body) {
    header->addWidget(new QLabel(caption, this), row, column * 2);
    header->addWidget(body, row, column * 2 + 1);
  };
  numberLabel = qui::named(new QLabel(this), k.captions.numberLabel);
  numberLabel->setStyleSheet(u"color: red; font-weight: bold;"_s);
  numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  comCk = qui::named(new QComboBox(this), named(u"comCk"_s));
  dateCg = qui::named(new QDateEdit(this), named(u"date"_s));
  dateCg->setDisplayFormat(u"yyyy-MM-dd"_s);
  dateCg->setCalendarPopup(true);
  tGoods = qui::named(new QLineEdit(this), named(u"tsp"_s));
  tGoods->setMaxLength(32);
  tGoods->setPlaceholderText(u"输入商品编号或条码，回车确认"_s);
  qui::refuseReservedPunctuation(tGoods);
  qui::BaseForm::setEnterMovesFocus(tGoods, false);
  goodsName = qui::named(new QLabel(this), named(u"g_name"_s));
  tQuantity = qui::named(new QDoubleSpinBox(this), named(u"tsl"_s));
  tQuantity->setRange(-1e9, 1e9);
  tQuantity->setDecimals(qtyDecimals);
  tQuantity->setButtonSymbols(QAbstractSpinBox::NoButtons);
  field(0, 0, k.captions.number, numberLabel);
  field(0, 1, k.captions.warehouse, comCk);
  field(0, 2, k.captions.date, dateCg);
  field(1, 0, w.goodsCaption, tGoods);
  field(1, 1, u"商品名称："_s, goodsName);
  field(1, 2, w.quantityCaption, tQuantity);
  header->setColumnStretch(1, 1);
  header->setColumnStretch(3, 1);
  header->setColumnStretch(5, 1);
  layout->addLayout(header);

  // Step 1: the lines, the handler and the note.
  steps = new QStackedWidget(this);
  auto* linesStep = qui::named(new QWidget(steps), u"RzPanel_"_s + w.nameSuffix + u"2"_s);
  auto* linesLayout = new QVBoxLayout(linesStep);
  linesLayout->setContentsMargins(0, 0, 0, 0);
  auto* linesBox = new QGroupBox(w.linesCaption, linesStep);
  auto* linesBoxLayout = new QVBoxLayout(linesBox);
  linesGrid = linesGridIn(linesBox, named(u"cxGridLines"_s));
  linesGrid->setQueryModel(&linesModel_);
  linesBoxLayout->addWidget(linesGrid);
  linesLayout->addWidget(linesBox, 1);
  auto* handlerRow = new QHBoxLayout;
  comUser = qui::named(new QComboBox(linesStep), named(u"comUser"_s));
  tnote = qui::named(new QLineEdit(linesStep), named(u"tnote"_s));
  tnote->setMaxLength(k.noteLimit);
  qui::refuseReservedPunctuation(tnote);
  handlerRow->addWidget(new QLabel(k.captions.handler, linesStep));
  handlerRow->addWidget(comUser);
  handlerRow->addWidget(new QLabel(u"备 注："_s, linesStep));
  handlerRow->addWidget(tnote, 1);
  linesLayout->addLayout(handlerRow);
  auto* linesButtons = new QHBoxLayout;
  btnAdd = qui::namedButton(linesStep, named(u"btnAdd"_s), u"新增商品(F2)"_s);
  btnModi = qui::namedButton(linesStep, named(u"btnModi"_s), u"修改"_s);
  btnDel = qui::namedButton(linesStep, named(u"btnDel"_s), u"删除"_s);
  btnNext = qui::namedButton(linesStep, named(u"btnNext"_s), u"下一步(&N)"_s);
  auto* exitLines = qui::namedButton(linesStep, named(u"btnExit2"_s), u"取消(Esc)"_s);
  for (QPushButton* b : {btnAdd, btnModi, btnDel}) linesButtons->addWidget(b);
  linesButtons->addStretch(1);
  linesButtons->addWidget(btnNext);
  linesButtons->addWidget(exitLines);
  linesLayout->addLayout(linesButtons);
  steps->addWidget(linesStep);

  // Step 2: what leaves the stock and what comes in.
  auto* resultStep = qui::named(new QWidget(steps), u"RzPanel_"_s + w.nameSuffix + u"3"_s);
  auto* resultLayout = new QVBoxLayout(resultStep);
  resultLayout->setContentsMargins(0, 0, 0, 0);
  auto* resultBox = new QGroupBox(w.resultCaption, resultStep);
  auto* resultBoxLayout = new QVBoxLayout(resultBox);
  resultGrid = linesGridIn(resultBox, named(u"cxGridResult"_s));
  resultGrid->setQueryModel(&resultModel_);
  resultBoxLayout->addWidget(resultGrid);
  resultLayout->addWidget(resultBox, 1);
  auto* resultButtons = new QHBoxLayout;
  btnPrev = qui::namedButton(resultStep, named(u"btnPrev"_s), u"上一步(&P)"_s);
  btnOk = qui::namedButton(resultStep, named(u"btnOk"_s), u"确定(F5)"_s);
  auto* exitResult = qui::namedButton(resultStep, named(u"btnExit3"_s), u"取消(Esc)"_s);
  resultButtons->addStretch(1);
  for (QPushButton* b : {btnPrev, btnOk, exitResult}) resultButtons->addWidget(b);
  resultLayout->addLayout(resultButtons);
  steps->addWidget(resultStep);
  layout->addWidget(steps, 1);

  connect(tGoods, &QLineEdit::returnPressed, this, &WizardTab::takeGoods);
  connect(btnAdd, &QPushButton::clicked, this, &WizardTab::addLines);
  connect(btnModi, &QPushButton::clicked, this, &WizardTab::modifyLine);
  connect(linesGrid, &QAbstractItemView::doubleClicked, this, &WizardTab::modifyLine);
  connect(btnDel, &QPushButton::clicked, this, &WizardTab::deleteLine);
  connect(btnNext, &QPushButton::clicked, this, &WizardTab::next);
  connect(btnPrev, &QPushButton::clicked, this, &WizardTab::previous);
  connect(btnOk, &QPushButton::clicked, this, &WizardTab::save);
  for (QPushButton* b : {exitLines, exitResult}) connect(b, &QPushButton::clicked, this, [this] { window()->close(); });
  connect(dateCg, &QDateEdit::dateChanged, this, &WizardTab::onDateChanged);
  // Leaving the date field after a later date was refused puts the document's date back.
  connect(dateCg, &QDateEdit::editingFinished, this, [this] {
    if (!dateGuard_.settle()) return;
    settingDate_ = true;
    dateCg->setDate(QDate::fromString(entry_.date(), u"yyyy-MM-dd"_s));
    settingDate_ = false;
  });
}

WizardTab::~WizardTab() = default;

QString WizardTab::named(const QString& base) const { return base + kind().shape.wizard.nameSuffix; }

void WizardTab::prepare() {
  queries::fillWarehouseBox(comCk);
  fillStaffCombo(comUser, kind().staffFlag, {});
}

void WizardTab::start() {
  dateGuard_.clear();
  goodsSn_.clear();
  tGoods->clear();
  goodsName->clear();
  tQuantity->setValue(1);
  tnote->clear();
  comUser->setCurrentIndex(0);
  const int warehouse = comCk->findText(defaultWarehouseName());
  comCk->setCurrentIndex(warehouse >= 0 ? warehouse : 0);
  settingDate_ = true;
  dateCg->setDate(qos::Clock::today());
  settingDate_ = false;
  entry_.reset(todayText());
  numberLabel->setText(entry_.number());
  steps->setCurrentIndex(0);
  setHeaderEnabled(true);
  openLines();
  setButtons();
}

void WizardTab::showLinesAgain() {
  numberLabel->setText(entry_.number());
  openLines();
  setButtons();
}

bool WizardTab::hasLines() const { return lines_.isOpen() && lines_.recordCount() > 0; }

bool WizardTab::atResult() const { return steps->currentIndex() == 1; }

void WizardTab::openLines() {
  openDocumentLines(lines_, kind(), wizardLineColumns(kind()), entry_.number(), true);
  const StagedLineColumns& c = kind().lineColumns;
  for (const auto& [column, caption] : {std::pair{u"g_sn"_s, u"商品编号"_s},
                                        {u"g_name"_s, u"商品名称"_s},
                                        {u"dw_name"_s, u"单位"_s},
                                        {u"gg_name"_s, u"规格型号"_s},
                                        {u"color_name"_s, u"颜色"_s},
                                        {c.price, u"单价"_s},
                                        {c.quantity, u"数量"_s},
                                        {c.total, u"总金额"_s}})
    if (!column.isEmpty()) linesGrid->setCaption(column, caption);
  const QStringList shown{u"g_sn"_s,       u"g_name"_s, u"dw_name"_s, u"gg_name"_s,
                          u"color_name"_s, c.price,     c.quantity,   c.total};
  for (const QString& column : lines_.columnNames()) linesGrid->setColumnHidden(column, !shown.contains(column));
}

void WizardTab::setButtons() {
  const bool lines = hasLines();
  btnModi->setVisible(lines);
  btnDel->setVisible(lines);
  btnNext->setEnabled(lines);
}

void WizardTab::setHeaderEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{comCk, dateCg, tGoods, tQuantity}) w->setEnabled(enabled);
}

void WizardTab::onDateChanged() {
  if (settingDate_) return;
  const QString date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  const QString today = todayText();
  if (dateGuard_.mustAsk(date, today)) {
    const bool yes = qui::question(futureDateQuestion(date, today));
    dateGuard_.answer(yes);
    if (!yes) {
      settingDate_ = true;
      dateCg->setDate(QDate::fromString(entry_.date(), u"yyyy-MM-dd"_s));
      settingDate_ = false;
      return;
    }
  }
  if (!kind().numbering.renumberOnDateChange || date == entry_.date()) return;
  entry_.changeDate(date);
  numberLabel->setText(entry_.number());
  openLines();
  setButtons();
}

void WizardTab::takeGoods() {
  const QString code = tGoods->text().trimmed();
  if (code.isEmpty()) return;
  const QVariantMap p{{u"c"_s, code}};
  const QString goods = queryValue(
      u"select g_sn from jxc_goods where (g_sn = :c or g_sptm = :c) and ifnull(g_jy, 0) = 0 and g_sn <> '00000000' "
      "order by g_sn <> :c, g_sn limit 1"_s,
      p);
  if (goods.isEmpty()) {
    goodsSn_.clear();
    goodsName->clear();
    return qui::info(u"没有找到与该编号或条码匹配的商品，请检查！"_s);
  }
  goodsSn_ = goods;
  tGoods->setText(goods);
  goodsName->setText(queryValue(u"select g_name from jxc_goods where g_sn = :g"_s, {{u"g"_s, goods}}));
  tQuantity->setFocus();
  tQuantity->selectAll();
}

void WizardTab::targetEntry() { currentPickTarget() = {&entry_, {}, getComboSn(comCk, comCk->currentIndex()), {}}; }

void WizardTab::addLines() {
  if (atResult()) return;
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  if (kind().numbering.renumberOnAdd && entry_.leaveTakenNumber()) numberLabel->setText(entry_.number());
  passKey = kind().tag;
  // The header goods is not one of its own lines.
  passDjh = goodsSn_;
  targetEntry();
  showNamedDialog(dialogs_, kind().pickerForm);
  currentPickTarget() = {};
  passDjh.clear();
  showLinesAgain();
}

void WizardTab::modifyLine() {
  if (!hasLines() || atResult()) return;
  const int row = linesGrid->currentIndex().isValid() ? linesGrid->currentIndex().row() : lines_.recordCount() - 1;
  lines_.moveTo(row);
  openMode = kind().tag;
  passDjh = lines_.value(row, kind().lineGoods).toString();
  targetEntry();
  showNamedDialog(dialogs_, kind().lineDialogForm);
  currentPickTarget() = {};
  openMode.clear();
  passDjh.clear();
  showLinesAgain();
}

void WizardTab::deleteLine() {
  if (!hasLines() || atResult()) return;
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  const int row = linesGrid->currentIndex().isValid() ? linesGrid->currentIndex().row() : lines_.recordCount() - 1;
  execSql(u"delete from [%1] where id = :id and a_name = :op"_s.arg(plainName(kind().tables.lines)),
          {{u"id"_s, lines_.value(row, u"id"_s)}, {u"op"_s, curOperatorName}});
  showLinesAgain();
}

void WizardTab::next() {
  const WizardSteps& w = kind().shape.wizard;
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  if (goodsSn_.isEmpty() || tGoods->text().trimmed() != goodsSn_) return qui::info(w.noGoods);
  if (tQuantity->value() <= 0) return qui::info(w.noQuantity);
  if (!hasLines()) return qui::info(kind().messages.noLines);
  openResult();
  steps->setCurrentIndex(1);
  setHeaderEnabled(false);
  btnOk->setFocus();
}

void WizardTab::openResult() {
  const WizardSteps& w = kind().shape.wizard;
  const DocumentTables& t = kind().tables;
  const QString quantity = plainName(kind().lineColumns.quantity);
  // The header goods on the first row, then the lines, each on the side it moves to.
  const QString header = w.goodsLeaves ? u":q as cksl, 0 as rksl"_s : u"0 as cksl, :q as rksl"_s;
  const QString line = w.goodsLeaves ? u"0 as cksl, s.[%1] as rksl"_s.arg(quantity)
                                     : u"s.[%1] as cksl, 0 as rksl"_s.arg(quantity);
  openQuery(result_,
            u"select * from (select 0 as id, g_sn, g_name, %1 from jxc_goods where g_sn = :g) union all "
            "select * from (select s.id, s.g_sn, g.g_name, %2 from [%3] s left join jxc_goods g on g.g_sn = s.g_sn "
            "where s.[%4] = :no and s.a_name = :op order by s.id)"_s.arg(header, line, plainName(t.lines),
                                                                         plainName(t.number)),
            {{u"g"_s, goodsSn_}, {u"q"_s, tQuantity->value()}, {u"no"_s, entry_.number()}, {u"op"_s, curOperatorName}});
  resultGrid->setColumnHidden(u"id"_s, true);
  for (const auto& [column, caption] : {std::pair{u"g_sn"_s, u"商品编号"_s},
                                        {u"g_name"_s, u"商品名称"_s},
                                        {u"cksl"_s, u"出库数量"_s},
                                        {u"rksl"_s, u"入库数量"_s}})
    resultGrid->setCaption(column, caption);
}

void WizardTab::previous() {
  steps->setCurrentIndex(0);
  setHeaderEnabled(true);
  linesGrid->setFocus();
}

void WizardTab::save() {
  if (!atResult()) return;
  const WizardSteps& w = kind().shape.wizard;
  SaveRequest request;
  request.date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  request.warehouseSn = comCk->count() > 0 ? getComboSn(comCk, comCk->currentIndex()) : QString();
  request.handlerSn = comUser->count() > 0 ? getComboSn(comUser, comUser->currentIndex()) : QString();
  request.note = tnote->text().trimmed();
  request.columns = {{w.goodsColumn, goodsSn_}, {w.quantityColumn, tQuantity->value()}};
  const QString refusal = service_.saveRefusal(entry_, request);
  if (!refusal.isEmpty()) return qui::info(refusal);
  if (!passVerdicts(rules_.saveVerdicts(entry_.number(), request))) return;
  if (!qui::question(service_.saveQuestion())) return;
  const SaveOutcome outcome = service_.save(entry_, request);
  if (!outcome.message.isEmpty()) qui::info(outcome.message);
  start();
}

bool WizardTab::handleKey(QKeyEvent* event) {
  // Alt+N and Alt+P move between the steps as their buttons' mnemonics say, on the step where
  // the button is shown.
  if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_N || event->key() == Qt::Key_P)) {
    QPushButton* button = event->key() == Qt::Key_N ? btnNext : btnPrev;
    if (button->isVisible() && button->isEnabled()) button->click();
    return true;
  }
  switch (event->key()) {
    case Qt::Key_F2:
      if (!atResult()) addLines();
      return true;
    case Qt::Key_F5:
      save();
      return true;
    default:
      return false;
  }
}

}  // namespace docs
