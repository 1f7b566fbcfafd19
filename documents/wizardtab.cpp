/*
 * Enters one document in two stacked steps: the operator chooses a header goods and stages lines,
 * then checks the computed stock movements and saves. The lines are kept in a database table under
 * the entry's number and the operator's name, so a change to them or to the number is followed by
 * reading them again. The chosen goods, its stock and its unit cost are held in members that
 * chooseGoods and the cost proposal set and that the checks, the result and the save read. The
 * kind's goodsLeaves decides the direction throughout: either the header goods goes out and the
 * lines come in, or the reverse. The boxes have to be filled by prepare before start begins an
 * entry, and a successful save ends in start again.
 */
#include "documents/wizardtab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/common.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sqlnames.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/documentpreview.h"
#include "documents/donenotes.h"
#include "documents/formwidgets.h"
#include "documents/pendingtab.h"
#include "documents/saveverdict.h"
#include "documents/staging.h"
#include "platform/db/likepattern.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/activation.h"
#include "platform/ui/baseform.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "platform/ui/scannotice.h"
#include "platform/ui/statusnote.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace wizardtext {

QString resultCaption(const WizardSteps& w) { return w.word + u"结果"_s; }
QString noQuantity(const WizardSteps& w) { return w.word + u"数量必须大于0！"_s; }
QString overStock(const WizardSteps& w) { return w.word + u"数量不允许大于库存数量！"_s; }
// QString::arg replaces each occurrence of the lowest-numbered marker, so the single argument
// fills all three places of %1.
QString resultNote(const WizardSteps& w) {
  return u"在确定%1结果没有错误后，点击“确定”按钮完成%1。\r仓库金额与入库金额不相符时，差价将写入营业费用--%1差价中，"
         "可在营业情况表中查询。"_s.arg(w.word);
}
// The lines move against the header goods: when that goods leaves, the lines' own warehouse is the
// one they come into, otherwise the one they go out of.
QString lineWarehouseCaption(const WizardSteps& w) { return w.goodsLeaves ? u"入库仓库"_s : u"出库仓库"_s; }
QString documentNoun(const WizardSteps& w) { return u"商品"_s + w.word + u"单"_s; }

}  // namespace wizardtext

namespace {

QString qtyText(double v) { return formatByMask(v, qtyDisplayFormat(qtyDecimals)); }
QString moneyText(double v) { return formatByMask(v, moneyDisplayFormat(moneyDecimals)); }

// The lines of a wizard kind: the goods with its name, unit, specification and colour, the
// kind's price, quantity and total, and the line's own warehouse where the kind has one.
QString wizardLineColumns(const DocumentKind& kind) {
  // The prefixes s (staged lines) and g (goods) have to match the aliases of the statement that
  // openDocumentLines puts around this list.
  QStringList columns{u"s.id"_s, u"s.g_sn"_s, u"g.g_name"_s, u"g.dw_name"_s, u"g.gg_name"_s, u"g.color_name"_s};
  const StagedLineColumns& c = kind.lineColumns;
  // A kind leaves a column name empty when its lines have no such figure. The empty name must be
  // skipped here, since it would put s.[] into the statement.
  for (const QString& column : {c.price, c.quantity, c.total})
    if (!column.isEmpty()) columns << u"s.[%1]"_s.arg(plainName(column));
  // The warehouse name comes from a subselect limited to one row rather than from a join, so a
  // warehouse number that occurs twice cannot double a line in the grid and in its sums.
  if (!c.warehouse.isEmpty())
    columns << u"s.[%1]"_s.arg(plainName(c.warehouse))
            << u"(select ck_name from jxc_ckxx where ck_sn = s.[%1] order by id limit 1) as ck_name"_s.arg(
                   plainName(c.warehouse));
  columns << u"s.[%1]"_s.arg(plainName(kind.tables.number)) << u"s.a_name"_s;
  return columns.join(u", "_s);
}

// A read-only grid that selects one whole row at a time. With editing off, a double click is free
// to mean taking a goods or modifying a line.
qui::DataGrid* gridIn(QWidget* parent, const QString& name, qdb::QueryModel* model) {
  auto* grid = qui::named(new qui::DataGrid(parent), name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setWordWrap(false);
  grid->setQueryModel(model);
  return grid;
}

QLabel* valueLabel(QWidget* parent, const QString& name) {
  auto* label = qui::named(new QLabel(parent), name);
  label->setStyleSheet(u"color: #0000c0;"_s);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The goods panel sorts by these columns only.
const QStringList kGoodsOrder{u"g_sn"_s, u"g_name"_s, u"dw_name"_s, u"gg_name"_s, u"color_name"_s, u"kc"_s};

}  // namespace

// Builds the widgets of both steps but reads no documents or goods; that waits for prepare and
// start. The edit signals are connected at the end, so the ranges and texts set while building
// reach no handler. The three queries share the data module's connection, and each is handed to
// its own model.
WizardTab::WizardTab(DocumentRules& rules, DocumentService& service, qui::Caller& dialogs, QWidget* parent)
    : QWidget(parent),
      rules_(rules),
      service_(service),
      dialogs_(dialogs),
      entry_(rules.kind()),
      lines_(&F_DataModule->ADOConn),
      linesModel_(&lines_),
      result_(&F_DataModule->ADOConn),
      resultModel_(&result_),
      goods_(&F_DataModule->ADOConn),
      goodsModel_(&goods_) {
  const DocumentKind& k = kind();
  const WizardSteps& w = k.shape.wizard;
  const WizardNames& n = w.names;
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(k.tabCaptions.value(0), this);
  title->setStyleSheet(u"font-size: 16pt; font-weight: bold;"_s);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(title);
  titleRow->addWidget(new QLabel(w.hint, this), 1);
  layout->addLayout(titleRow);

  // The header: number, warehouse and date; the goods with its quantity.
  auto* header = new QGridLayout;
  // Places a caption and its body as a pair, counting columns in pairs: column 2 puts the caption
  // in grid column 4 and the body in 5. The label is returned so that a caption can later be
  // hidden together with its body.
  const auto field = [&](QGridLayout* grid, int row, int column, const QString& caption, QWidget* body) {
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(body, row, column * 2 + 1);
    return label;
  };
  numberLabel = qui::named(new QLabel(this), k.captions.numberLabel);
  numberLabel->setStyleSheet(u"color: red; font-weight: bold;"_s);
  numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  comCk = qui::named(new QComboBox(this), n.warehouse);
  dateCg = qui::named(new QDateEdit(this), n.date);
  dateCg->setDisplayFormat(u"yyyy-MM-dd"_s);
  dateCg->setCalendarPopup(true);
  tGoods = qui::named(new QLineEdit(this), n.goods);
  qui::markCodeBox(tGoods);
  tGoods->setMaxLength(32);
  tGoods->setPlaceholderText(u"输入商品编号或条码，回车确认"_s);
  qui::refuseReservedPunctuation(tGoods);
  // Enter confirms the typed or scanned code through returnPressed and takeGoods, so the form's
  // habit of moving the focus on Enter is switched off for this box.
  qui::BaseForm::setEnterMovesFocus(tGoods, false);
  btnGoods = qui::named(new QToolButton(this), n.goodsButton);
  btnGoods->setText(u"…"_s);
  auto* goodsBox = new QWidget(this);
  auto* goodsRow = new QHBoxLayout(goodsBox);
  goodsRow->setContentsMargins(0, 0, 0, 0);
  goodsRow->addWidget(tGoods, 1);
  goodsRow->addWidget(btnGoods);
  tQuantity = qui::named(new QDoubleSpinBox(this), n.quantity);
  // Without a range of its own a QDoubleSpinBox stops at 99.99. Zero and negative quantities can
  // be typed here; next refuses them before the second step.
  tQuantity->setRange(-1e9, 1e9);
  tQuantity->setButtonSymbols(QAbstractSpinBox::NoButtons);
  field(header, 0, 0, k.captions.number, numberLabel);
  field(header, 0, 1, k.captions.warehouse, comCk);
  field(header, 0, 2, k.captions.date, dateCg);
  field(header, 1, 0, w.goodsCaption, goodsBox);
  field(header, 1, 1, w.word + u"数量："_s, tQuantity);
  lScanNotice = new qui::ScanNotice(this);
  // The notice takes the place of the third caption and body pair in the second row, which has no
  // field of its own.
  header->addWidget(lScanNotice, 1, 4, 1, 2);
  for (int c : {1, 3, 5}) header->setColumnStretch(c, 1);
  layout->addLayout(header);

  // The header goods' figures.
  auto* goodsGroup = new QGroupBox(w.goodsGroupCaption, this);
  auto* figures = new QGridLayout(goodsGroup);
  goodsName = valueLabel(goodsGroup, n.goodsName);
  goodsSpec = valueLabel(goodsGroup, n.goodsSpec);
  goodsUnit = valueLabel(goodsGroup, n.goodsUnit);
  goodsColour = valueLabel(goodsGroup, n.goodsColour);
  stockLabel = valueLabel(goodsGroup, n.stock);
  costBox = qui::named(new QDoubleSpinBox(goodsGroup), n.cost);
  costBox->setRange(-1e12, 1e12);
  costBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // The cost of a goods that leaves is read from its warehouse stock by chooseGoods, so it can
  // only be looked at. For a goods that comes in the box proposes a cost the operator may
  // overwrite.
  costBox->setReadOnly(w.goodsLeaves);
  totalLabel = valueLabel(goodsGroup, n.total);
  field(figures, 0, 0, w.goodsNameCaption, goodsName);
  field(figures, 0, 1, u"规格型号："_s, goodsSpec);
  field(figures, 0, 2, u"单        位："_s, goodsUnit);
  field(figures, 0, 3, u"颜        色："_s, goodsColour);
  field(figures, 1, 0, u"当前库存："_s, stockLabel);
  costCaption_ = field(figures, 1, 1, u"成  本  价："_s, costBox);
  totalCaption_ = field(figures, 1, 2, w.word + u"总额："_s, totalLabel);
  for (int c : {1, 3, 5, 7}) figures->setColumnStretch(c, 1);
  layout->addWidget(goodsGroup);

  // The goods panel: the goods the header may take, filtered as typed.
  goodsPanel = qui::named(new QFrame(this), n.goodsPanel);
  goodsPanel->setFrameShape(QFrame::StyledPanel);
  auto* panelLayout = new QVBoxLayout(goodsPanel);
  auto* panelKeyRow = new QHBoxLayout;
  panelKeyRow->addWidget(new QLabel(u"查找商品："_s, goodsPanel));
  goodsKey = qui::named(new QLineEdit(goodsPanel), n.goodsKey);
  qui::markCodeBox(goodsKey);
  qui::refuseReservedPunctuation(goodsKey);
  qui::BaseForm::setEnterMovesFocus(goodsKey, false);
  panelKeyRow->addWidget(goodsKey, 1);
  goodsTake = qui::namedButton(goodsPanel, n.goodsTake, u"确定(F5)"_s);
  goodsClose = qui::namedButton(goodsPanel, n.goodsClose, u"退出(Esc)"_s);
  panelKeyRow->addWidget(goodsTake);
  panelKeyRow->addWidget(goodsClose);
  panelLayout->addLayout(panelKeyRow);
  goodsGrid = gridIn(goodsPanel, n.goodsList, &goodsModel_);
  goodsGrid->horizontalHeader()->setSectionsClickable(true);
  panelLayout->addWidget(goodsGrid, 1);
  goodsPanel->hide();
  layout->addWidget(goodsPanel, 2);

  // Step 1: the lines, the handler and the note.
  steps = new QStackedWidget(this);
  auto* linesStep = qui::named(new QWidget(steps), n.linesStep);
  auto* linesLayout = new QVBoxLayout(linesStep);
  linesLayout->setContentsMargins(0, 0, 0, 0);
  auto* linesBox = new QGroupBox(w.linesCaption, linesStep);
  auto* linesBoxLayout = new QVBoxLayout(linesBox);
  // A kind may name a model of the data module; otherwise the tab's own model is shown. lines()
  // makes the matching choice for the query, so a kind has to name both or neither, or the grid
  // would show another query than the one openLines fills.
  qdb::QueryModel* linesModel = w.linesModel ? &(F_DataModule->*w.linesModel) : &linesModel_;
  linesGrid = gridIn(linesBox, n.lines, linesModel);
  linesBoxLayout->addWidget(linesGrid);
  auto* linesButtons = new QHBoxLayout;
  btnAdd = qui::namedButton(linesBox, n.add, u"新增商品(F2)"_s);
  btnModi = qui::namedButton(linesBox, n.modify, u"修改"_s);
  btnDel = qui::namedButton(linesBox, n.remove, u"删除"_s);
  btnPrin = qui::namedButton(linesBox, n.print, u"打印"_s);
  auto* printMenu = new QMenu(btnPrin);
  btnPrinPrint = printMenu->addAction(u"打印单据(&Y)"_s, this, &WizardTab::printEntry);
  btnPrinPrint->setObjectName(n.print + u"_Y"_s);
  btnPrinPreview = printMenu->addAction(u"预览单据(&Z)"_s, this, &WizardTab::previewEntry);
  btnPrinPreview->setObjectName(n.print + u"_Z"_s);
  btnPrin->setMenu(printMenu);
  for (QPushButton* b : {btnAdd, btnModi, btnDel, btnPrin}) linesButtons->addWidget(b);
  linesButtons->addStretch(1);
  linesBoxLayout->addLayout(linesButtons);
  linesLayout->addWidget(linesBox, 1);
  auto* handlerRow = new QHBoxLayout;
  comUser = qui::named(new QComboBox(linesStep), n.handler);
  comUser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  tnote = qui::named(new QLineEdit(linesStep), n.note);
  tnote->setMaxLength(k.noteLimit);
  qui::refuseReservedPunctuation(tnote);
  handlerRow->addWidget(new QLabel(u"经办人："_s, linesStep));
  handlerRow->addWidget(comUser);
  handlerRow->addWidget(new QLabel(u"备 注："_s, linesStep));
  handlerRow->addWidget(tnote, 1);
  btnNext = qui::namedButton(linesStep, n.next, u"下一步(&N)"_s);
  auto* exitLines = qui::namedButton(linesStep, n.exitLines, u"取消(Esc)"_s);
  handlerRow->addWidget(btnNext);
  handlerRow->addWidget(exitLines);
  linesLayout->addLayout(handlerRow);
  steps->addWidget(linesStep);

  // Step 2: what leaves the stock and what comes in.
  auto* resultStep = qui::named(new QWidget(steps), n.resultStep);
  auto* resultLayout = new QVBoxLayout(resultStep);
  resultLayout->setContentsMargins(0, 0, 0, 0);
  auto* resultBox = new QGroupBox(wizardtext::resultCaption(w), resultStep);
  auto* resultBoxLayout = new QVBoxLayout(resultBox);
  resultNote = new QLabel(wizardtext::resultNote(w), resultBox);
  resultNote->setWordWrap(true);
  resultBoxLayout->addWidget(resultNote);
  resultGrid = gridIn(resultBox, n.result, &resultModel_);
  resultBoxLayout->addWidget(resultGrid);
  resultLayout->addWidget(resultBox, 1);
  auto* resultButtons = new QHBoxLayout;
  btnPrev = qui::namedButton(resultStep, n.previous, u"上一步(&P)"_s);
  btnOk = qui::namedButton(resultStep, n.save, u"确定(F5)"_s);
  auto* exitResult = qui::namedButton(resultStep, n.exitResult, u"取消(Esc)"_s);
  resultButtons->addStretch(1);
  for (QPushButton* b : {btnPrev, btnOk, exitResult}) resultButtons->addWidget(b);
  resultLayout->addLayout(resultButtons);
  steps->addWidget(resultStep);
  layout->addWidget(steps, 3);

  connect(tGoods, &QLineEdit::returnPressed, this, &WizardTab::takeGoods);
  connect(btnGoods, &QToolButton::clicked, this, &WizardTab::showGoodsPanel);
  // The new text is deliberately not passed on: the argument of openGoods is a code to match
  // exactly, while without one it reads the key box itself and filters by partial match.
  connect(goodsKey, &QLineEdit::textChanged, this, [this] { openGoods(); });
  connect(goodsKey, &QLineEdit::returnPressed, this, &WizardTab::takeGoodsRow);
  connect(goodsGrid, &QAbstractItemView::doubleClicked, this, &WizardTab::takeGoodsRow);
  // On some platforms a double click also activates the row, so takeGoodsRow may be called twice
  // for it. The first call hides the panel and the second returns at once for that reason.
  connect(goodsGrid, &QAbstractItemView::activated, this, &WizardTab::takeGoodsRow);
  connect(goodsTake, &QPushButton::clicked, this, &WizardTab::takeGoodsRow);
  connect(goodsClose, &QPushButton::clicked, this, &WizardTab::hideGoodsPanel);
  connect(goodsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString column = goodsGrid->columnName(section);
    // The column name is written into the order by clause as text and cannot be bound as a
    // parameter, so a click on a column outside the fixed list changes nothing.
    if (!kGoodsOrder.contains(column)) return;
    goodsOrder_ = column;
    openGoods();
  });
  connect(btnAdd, &QPushButton::clicked, this, &WizardTab::addLines);
  connect(btnModi, &QPushButton::clicked, this, &WizardTab::modifyLine);
  connect(linesGrid, &QAbstractItemView::doubleClicked, this, &WizardTab::modifyLine);
  connect(btnDel, &QPushButton::clicked, this, &WizardTab::deleteLine);
  connect(btnNext, &QPushButton::clicked, this, &WizardTab::next);
  connect(btnPrev, &QPushButton::clicked, this, &WizardTab::previous);
  connect(btnOk, &QPushButton::clicked, this, &WizardTab::save);
  // Cancelling closes the whole window rather than this tab, so the question about unsaved lines
  // is left to the form's own closing.
  for (QPushButton* b : {exitLines, exitResult}) connect(b, &QPushButton::clicked, this, [this] { window()->close(); });
  connect(comCk, &QComboBox::currentIndexChanged, this, &WizardTab::onWarehouseChanged);
  connect(tQuantity, &QDoubleSpinBox::valueChanged, this, &WizardTab::onQuantityChanged);
  connect(costBox, &QDoubleSpinBox::valueChanged, this, [this](double cost) {
    // The operator's own unit cost of a goods that comes in, until the lines propose again.
    if (settingCost_) return;
    // The typed cost reaches the result and the saved document through headerCost_. For a goods
    // that comes in, the total label is not touched by this: it goes on showing the sum of the
    // lines.
    headerCost_ = cost;
    showFigures();
  });
  connect(dateCg, &QDateEdit::dateChanged, this, &WizardTab::onDateChanged);
  // Leaving the date field after a later date was refused puts the document's date back.
  connect(dateCg, &QDateEdit::editingFinished, this, [this] {
    if (!dateGuard_.settle()) return;
    // The flag keeps onDateChanged from treating this setDate as a new choice by the operator,
    // which could ask about the date again or renumber the entry.
    settingDate_ = true;
    dateCg->setDate(QDate::fromString(entry_.date(), u"yyyy-MM-dd"_s));
    settingDate_ = false;
  });
}

WizardTab::~WizardTab() = default;

// Hands out either the data module's query named by the kind or the tab's own. The const_cast is
// needed because const callers such as hasLines use the same accessor as openLines, which opens
// the query.
qdb::Query& WizardTab::lines() const {
  const WizardSteps& w = kind().shape.wizard;
  return w.lines ? F_DataModule->*w.lines : const_cast<qdb::Query&>(lines_);
}

// Refills the warehouse and handler boxes and applies the current decimals and cost right. Filling
// a combo box changes its current index, so initialising_ is held meanwhile; otherwise
// onWarehouseChanged would look up the header goods again in a half-filled box.
void WizardTab::prepare() {
  initialising_ = true;
  queries::fillWarehouseBox(comCk);
  fillStaffCombo(comUser, kind().staffFlag, {});
  initialising_ = false;
  tQuantity->setDecimals(qtyDecimals);
  costBox->setDecimals(moneyDecimals);
  // What the operator may not see of costs: the header goods' cost and value.
  for (QWidget* w : std::initializer_list<QWidget*>{costBox, totalLabel, costCaption_, totalCaption_})
    w->setVisible(canSeeCost);
  // These two are the money columns of the result. Withholding them here matches hiding the cost
  // fields above, so the second step does not show what the first one hides.
  for (const char* column : {"ckje", "rkje"}) resultGrid->setColumnWithheld(QString::fromLatin1(column), !canSeeCost);
}

// Begins an empty entry for today. Both flags are held while the header is reset, so that the
// date, warehouse and quantity handlers do not react to values the operator did not enter.
void WizardTab::start() {
  initialising_ = true;
  dateGuard_.clear();
  hideGoodsPanel();
  goodsKey->clear();
  steps->setCurrentIndex(0);
  settingDate_ = true;
  dateCg->setDate(qos::Clock::today());
  settingDate_ = false;
  // The entry has to be reset before clearGoods and openLines, since the cost proposal and the
  // lines are looked up under entry_.number(). In the other order they would be those of the
  // previous document.
  entry_.reset(posting::todayText());
  numberLabel->setText(entry_.number());
  comUser->setCurrentIndex(0);
  tnote->clear();
  if (comCk->count() > 0) comCk->setCurrentIndex(0);
  clearGoods();
  setHeaderEnabled(true);
  initialising_ = false;
  openLines();
  setButtons();
}

// Called after a change to the lines or to the number they stand under. For a goods that comes in,
// the cost is worked out again from the new sum, which replaces a cost the operator typed before.
void WizardTab::showLinesAgain() {
  numberLabel->setText(entry_.number());
  openLines();
  setButtons();
  if (!kind().shape.wizard.goodsLeaves) proposeCostFromLines();
}

bool WizardTab::hasLines() const { return lines().isOpen() && lines().recordCount() > 0; }

// Index 1 is the result because the constructor adds the lines step to the stack first and the
// result step second.
bool WizardTab::atResult() const { return steps->currentIndex() == 1; }

// isVisible is also false while a parent is hidden, so a panel left open on a tab that is not
// showing does not count as shown.
bool WizardTab::goodsPanelShown() const { return goodsPanel->isVisible(); }

// Reads the entry's lines and sets up the grid again after each opening. Price, quantity and total
// are formatted only where the kind names such a column, and the sums of the previous opening are
// dropped before new ones are set.
void WizardTab::openLines() {
  const WizardSteps& w = kind().shape.wizard;
  openDocumentLines(lines(), kind(), wizardLineColumns(kind()), entry_.number(), true);
  const StagedLineColumns& c = kind().lineColumns;
  const QList<std::pair<QString, QString>> shown{{u"g_sn"_s, u"商品编号"_s},
                                                 {u"g_name"_s, w.lineNameCaption},
                                                 {u"dw_name"_s, u"单位"_s},
                                                 {u"gg_name"_s, u"规格型号"_s},
                                                 {u"color_name"_s, u"颜色"_s},
                                                 {c.price, w.word + u"单价"_s},
                                                 {c.quantity, w.word + u"数量"_s},
                                                 {c.total, u"总金额"_s},
                                                 {u"ck_name"_s, wizardtext::lineWarehouseCaption(w)}};
  qui::showOnlyColumns(*linesGrid, shown);
  linesGrid->clearSums();
  if (!c.price.isEmpty()) setMoneyColumnFormat(*linesGrid, c.price);
  if (!c.quantity.isEmpty()) {
    setQtyColumnFormat(*linesGrid, c.quantity);
    setQtySummaryFormat(*linesGrid, c.quantity);
  }
  if (!c.total.isEmpty()) {
    setMoneyColumnFormat(*linesGrid, c.total);
    setMoneySummaryFormat(*linesGrid, c.total);
  }
}

// Modify, delete and print disappear without lines, while the next button stays in place but
// disabled; handleKey checks that state too, so Alt+N cannot get past it. Printing also needs the
// csBcqdy setting to be off.
void WizardTab::setButtons() {
  const bool lines = hasLines();
  btnModi->setVisible(lines);
  btnDel->setVisible(lines);
  btnPrin->setVisible(lines && !strToBool(csBcqdy));
  btnNext->setEnabled(lines);
}

// The header is locked during the second step because the result is computed once, on entering it,
// while save reads the boxes again. A header changed in between would be saved with figures the
// operator had not seen.
void WizardTab::setHeaderEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{comCk, dateCg, tGoods, btnGoods, tQuantity, costBox})
    w->setEnabled(enabled);
}

// Reacts only to dates chosen by the operator. A date the guard wants confirmed is asked about
// first; on a no the box goes back to the entry's date and nothing else changes.
void WizardTab::onDateChanged() {
  if (settingDate_) return;
  const QString date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  const QString today = posting::todayText();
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
  // A kind that keeps its number needs nothing more here, because save takes the date from the
  // box. For the others the change of date can give the entry another number, so the label and the
  // lines are brought up to date.
  if (!kind().numbering.renumberOnDateChange || date == entry_.date()) return;
  entry_.changeDate(date);
  showLinesAgain();
}

void WizardTab::onWarehouseChanged() {
  if (initialising_ || goodsSn_.isEmpty()) return;
  // The header goods in the warehouse chosen now: a goods that leaves must be in stock there.
  if (!chooseGoods(goodsSn_)) {
    clearGoods();
    tQuantity->setValue(1);
  }
}

// The quantity acts on opposite figures. For a goods that leaves, the unit cost is fixed and the
// total follows. For one that comes in, the lines fix the total and the unit cost follows: with
// lines worth 120, going from 1 to 4 turns a cost of 120 into 30. A quantity of zero or less
// leaves the last proposal standing.
void WizardTab::onQuantityChanged() {
  if (initialising_) return;
  if (kind().shape.wizard.goodsLeaves)
    showFigures();
  else if (tQuantity->value() > 0)
    proposeCostFromLines();
}

void WizardTab::clearGoods() {
  goodsSn_.clear();
  goodsStock_ = 0;
  headerCost_ = 0;
  tGoods->clear();
  for (QLabel* l : {goodsName, goodsSpec, goodsUnit, goodsColour, stockLabel, totalLabel}) l->clear();
  showCost(0);
  tQuantity->setValue(1);
  // Resetting the quantity sends no signal if it was 1 already, and its handler is silent while
  // initialising, so the proposal has to be made here explicitly.
  if (!kind().shape.wizard.goodsLeaves) proposeCostFromLines();
}

void WizardTab::showCost(double cost) {
  settingCost_ = true;
  costBox->setValue(cost);
  settingCost_ = false;
}

// Stock is blank, not zero, while no goods is chosen. The total is computed here only for a goods
// that leaves; for one that comes in, proposeCostFromLines sets it to the sum of the lines.
void WizardTab::showFigures() {
  stockLabel->setText(goodsSn_.isEmpty() ? QString() : qtyText(goodsStock_));
  if (kind().shape.wizard.goodsLeaves) totalLabel->setText(moneyText(tQuantity->value() * headerCost_));
}

// Spreads the value of the operator's lines under this number over the header quantity, so that
// what comes in is worth what goes out. The sum is taken in the database, not from the grid, so it
// holds before openLines has run. A kind without a total column gets a cost of 0.
void WizardTab::proposeCostFromLines() {
  const StagedLineColumns& c = kind().lineColumns;
  const DocumentTables& t = kind().tables;
  double sum = 0;
  if (!c.total.isEmpty())
    sum = queryValue(u"select ifnull(sum([%1]), 0) from [%2] where [%3] = :no and a_name = :op"_s.arg(
                         plainName(c.total), plainName(t.lines), plainName(t.number)),
                     {{u"no"_s, entry_.number()}, {u"op"_s, curOperatorName}})
              .toDouble();
  // A quantity of zero or less counts as 1, which avoids a division by zero: lines worth 250 give
  // 50 for a quantity of 5 and 250 for a quantity of 0.
  const double q = tQuantity->value() > 0 ? tQuantity->value() : 1;
  headerCost_ = sum / q;
  showCost(headerCost_);
  totalLabel->setText(moneyText(sum));
  showFigures();
}

// Fills the goods query in one of two ways: with a code, by exact number or barcode for takeGoods;
// without one, by the panel's key and chosen order. The inner test for null goods numbers matters,
// because in SQL a single null in a not in list makes the condition true for no row and the result
// would be empty.
void WizardTab::openGoods(const QString& code) {
  const WizardSteps& w = kind().shape.wizard;
  const DocumentTables& t = kind().tables;
  QVariantMap p{{u"w"_s, getComboSn(comCk, comCk->currentIndex())},
                {u"no"_s, entry_.number()},
                {u"op"_s, curOperatorName},
                {u"diff"_s, u"00000000"_s}};
  const QString stock = w.goodsLeaves ? u"b.kc_sl"_s : u"a.g_kc"_s;
  QString sql = u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, %1 as kc from jxc_goods a "_s.arg(stock);
  // The inner join drops goods without a stock row in the chosen warehouse, so only those can be
  // offered to leave it. A goods that comes in needs no such row and shows the stock figure of its
  // own goods record.
  if (w.goodsLeaves) sql += u"join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :w "_s;
  // Not disabled, not the price-difference goods and none of the document's own lines.
  sql +=
      u"where ifnull(a.g_jy, 0) = 0 and a.g_sn <> :diff and a.g_sn not in (select g_sn from [%1] "
      "where [%2] = :no and a_name = :op and g_sn is not null)"_s.arg(plainName(t.lines), plainName(t.number));
  if (!code.isEmpty()) {
    // A comparison sorts false before true, so a goods whose number equals the code comes ahead of
    // one that merely has it as barcode. takeGoods relies on this when it takes the first row.
    sql += u" and (a.g_sn = :c or a.g_sptm = :c) order by a.g_sn <> :c, a.g_sn"_s;
    p.insert(u"c"_s, code);
  } else {
    const QString key = goodsKey->text().trimmed().toUpper();
    if (!key.isEmpty()) {
      sql += u" and (a.g_name like :k escape '\\' or a.g_jm like :k escape '\\' or a.g_sn like :k escape '\\')"_s;
      p.insert(u"k"_s, qdb::containsPattern(key));
    }
    // kc is only a name given in the select list, so the expression behind it is used for sorting.
    // The other columns get the prefix a because the joined stock table has a g_sn as well.
    sql += u" order by "_s + (goodsOrder_.isEmpty()  ? u"a.g_sn"_s
                              : goodsOrder_ == u"kc" ? stock
                                                     : u"a."_s + plainName(goodsOrder_));
  }
  openQuery(goods_, sql, p);
  for (const auto& [column, caption] : {std::pair{u"g_sn"_s, u"商品编号"_s},
                                        {u"g_name"_s, u"商品名称"_s},
                                        {u"dw_name"_s, u"单位"_s},
                                        {u"gg_name"_s, u"规格型号"_s},
                                        {u"color_name"_s, u"颜色"_s},
                                        {u"kc"_s, u"库存数量"_s}})
    goodsGrid->setCaption(column, caption);
  setQtyColumnFormat(*goodsGrid, u"kc"_s);
}

void WizardTab::showGoodsPanel() {
  if (atResult()) return;
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  openGoods();
  goodsPanel->show();
  goodsKey->setFocus();
  if (goods_.recordCount() > 0) goodsGrid->selectRow(0);
}

void WizardTab::hideGoodsPanel() {
  goodsPanel->hide();
  goods_.close();
}

void WizardTab::takeGoodsRow() {
  // The panel can be visible with its query closed, since takeGoods uses the same query for its
  // lookup and closes it afterwards.
  if (!goodsPanelShown() || !goods_.isOpen() || goods_.recordCount() == 0) return;
  // Without a current row the first one is taken, so Enter or F5 straight after typing a key picks
  // the top match.
  const int row = goodsGrid->currentIndex().isValid() ? goodsGrid->currentIndex().row() : 0;
  // The number has to be read before the panel is hidden, because hideGoodsPanel closes the query
  // it comes from.
  const QString goods = goods_.value(row, u"g_sn"_s).toString();
  hideGoodsPanel();
  if (chooseGoods(goods)) {
    tQuantity->setFocus();
    tQuantity->selectAll();
  }
}

// Turns a typed or scanned code into the header goods. If nothing fits, the goods chosen earlier
// is cleared as well, so a failed scan cannot leave the previous goods standing in the header
// unnoticed.
void WizardTab::takeGoods() {
  const QString code = tGoods->text().trimmed();
  if (code.isEmpty()) return;
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  lScanNotice->dismiss();
  openGoods(code);
  const QString goods = goods_.recordCount() > 0 ? goods_.value(0, u"g_sn"_s).toString() : QString();
  goods_.close();
  if (goods.isEmpty() || !chooseGoods(goods)) {
    clearGoods();
    // A scanned code may be followed by the next one at once: refused without a message box.
    return lScanNotice->refuse(*tGoods, kind().shape.wizard.goodsLeaves
                                            ? u"当前仓库中没有找到与该编号或条码匹配的商品，请检查！"_s
                                            : u"没有找到与该编号或条码匹配的商品，请检查！"_s);
  }
  tQuantity->setFocus();
  tQuantity->selectAll();
}

// Looks the goods up together with its stock in the chosen warehouse and fills the header. On
// failure it returns before changing any member or label, so the caller decides whether to clear.
// The left join still finds a goods without a stock row and gives it stock and cost 0.
bool WizardTab::chooseGoods(const QString& goodsSn) {
  const bool leaves = kind().shape.wizard.goodsLeaves;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g.g_sn, g.g_name, g.gg_name, g.dw_name, g.color_name, ifnull(k.kc_sl, 0), ifnull(k.kc_cbj, 0), "
            "k.g_sn is not null from jxc_goods g left join jxc_kcsp k on k.g_sn = g.g_sn and k.ck_sn = :w "
            "where g.g_sn = :g"_s,
            {{u"g"_s, goodsSn}, {u"w"_s, getComboSn(comCk, comCk->currentIndex())}});
  // Field 7 tells whether a stock row exists, not whether it holds anything. A goods that leaves
  // passes here with a stock of 0 and is stopped by next, where any quantity above 0 exceeds it.
  if (q.eof() || (leaves && !q.field(7).value().toBool())) return false;
  goodsSn_ = goodsSn;
  // A barcode in the box is replaced by the goods number, which next compares with goodsSn_.
  tGoods->setText(goodsSn);
  goodsName->setText(q.field(1).asText());
  goodsSpec->setText(q.field(2).asText());
  goodsUnit->setText(q.field(3).asText());
  goodsColour->setText(q.field(4).asText());
  goodsStock_ = q.field(5).value().toDouble();
  if (leaves) {
    // A goods that leaves goes at its cost in the warehouse when it was chosen.
    headerCost_ = q.field(6).value().toDouble();
    showCost(headerCost_);
    showFigures();
  } else {
    proposeCostFromLines();
  }
  return true;
}

// Tells the dialog opened next which entry and warehouse it works for. The target holds a pointer
// to this tab's entry, so addLines and modifyLine clear it as soon as the dialog returns.
void WizardTab::targetEntry() { currentPickTarget() = {&entry_, {}, getComboSn(comCk, comCk->currentIndex()), {}}; }

void WizardTab::addLines() {
  if (atResult() || goodsPanelShown()) return;
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  // The number may change here, before the dialog opens, so that the new lines are staged under
  // the number the entry will keep; the label follows at once.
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

// Opens the line dialog for the current row, or for the last row if none is current. The line's id
// is remembered first, because showLinesAgain reopens the query and row positions from before no
// longer count; the row is then found again by that id.
void WizardTab::modifyLine() {
  if (!hasLines() || atResult()) return;
  qdb::Query& q = lines();
  const int row = linesGrid->currentIndex().isValid() ? linesGrid->currentIndex().row() : q.recordCount() - 1;
  const QVariant id = q.value(row, u"id"_s);
  q.moveTo(row);
  openMode = kind().tag;
  passDjh = q.value(row, kind().lineGoods).toString();
  targetEntry();
  showNamedDialog(dialogs_, kind().lineDialogForm);
  currentPickTarget() = {};
  openMode.clear();
  passDjh.clear();
  showLinesAgain();
  for (int i = 0; i < lines().recordCount(); ++i)
    if (lines().value(i, u"id"_s) == id) linesGrid->selectRow(i);
}

void WizardTab::deleteLine() {
  if (!hasLines() || atResult()) return;
  if (!qui::question(u"您确定要删除该商品信息吗！"_s)) return;
  qdb::Query& q = lines();
  const int row = linesGrid->currentIndex().isValid() ? linesGrid->currentIndex().row() : q.recordCount() - 1;
  // The id picks the single line and the operator's name restricts the delete to lines of their
  // own. The reopening that follows also renews the proposed cost, as the sum has changed.
  execSql(u"delete from [%1] where id = :id and a_name = :op"_s.arg(plainName(kind().tables.lines)),
          {{u"id"_s, q.value(row, u"id"_s)}, {u"op"_s, curOperatorName}});
  showLinesAgain();
}

// Checks the header and lines, then builds the result and locks the header. The result is opened
// anew on each pass, so changes made after going back are included.
void WizardTab::next() {
  const WizardSteps& w = kind().shape.wizard;
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  // The text is compared as well because a code typed without Enter has not been looked up: the
  // box would show one goods while goodsSn_ still held the one chosen before.
  if (goodsSn_.isEmpty() || tGoods->text().trimmed() != goodsSn_) return qui::info(w.noGoods);
  const double q = tQuantity->value();
  if (q <= 0) return qui::info(wizardtext::noQuantity(w));
  // A goods that leaves: no more than the stock shown when it was chosen, nor than it holds now.
  if (w.goodsLeaves && (q > goodsStock_ || q > stockQty(getComboSn(comCk, comCk->currentIndex()), goodsSn_).toDouble()))
    return qui::info(wizardtext::overStock(w));
  if (!hasLines()) return qui::info(kind().messages.noLines);
  openResult();
  steps->setCurrentIndex(1);
  setHeaderEnabled(false);
  btnOk->setFocus();
}

// Builds the second step from one statement: a constant row for the header goods joined by union
// all with the staged lines. For a goods that leaves with quantity 2, cost 30 and stock 10, the
// first row shows 2 out, value 60, stock 10 before and 8 after; a line of 4 coming into a stock of
// 5 shows 9 after. Nothing is written here.
void WizardTab::openResult() {
  const WizardSteps& w = kind().shape.wizard;
  const DocumentTables& t = kind().tables;
  const StagedLineColumns& c = kind().lineColumns;
  const QString quantity = u"s.[%1]"_s.arg(plainName(c.quantity));
  const QString total = c.total.isEmpty() ? u"0"_s : u"s.[%1]"_s.arg(plainName(c.total));
  // Lines without a warehouse of their own are taken to move in the header's warehouse, so their
  // stock is looked up there.
  const QString lineWarehouse = c.warehouse.isEmpty() ? u":w"_s : u"s.[%1]"_s.arg(plainName(c.warehouse));
  // The header goods on the first row, then the lines, each on the side it moves to, with the
  // stock of its warehouse before and after.
  const QString header = w.goodsLeaves ? u":q as cksl, :v as ckje, 0 as rksl, 0 as rkje, :s as currkc, :kc as kc"_s
                                       : u"0 as cksl, 0 as ckje, :q as rksl, :v as rkje, :s as currkc, :kc as kc"_s;
  // A union takes its column names from its first select, so the line part carries none and must
  // keep exactly the order of the header part: out quantity, out value, in quantity, in value,
  // stock before, stock after.
  const QString line = (w.goodsLeaves ? u"0, 0, %1, %2, ifnull(k.kc_sl, 0), ifnull(k.kc_sl, 0) + %1"_s
                                      : u"%1, %2, 0, 0, ifnull(k.kc_sl, 0), ifnull(k.kc_sl, 0) - %1"_s)
                           .arg(quantity, total);
  const double q = tQuantity->value();
  openQuery(result_,
            u"select 0 as id, :g as g_sn, (select g_name from jxc_goods where g_sn = :g order by id limit 1) as "
            u"g_name, %1 union all "
            "select s.id, s.g_sn, g.g_name, %2 from [%3] s left join jxc_goods g on g.g_sn = s.g_sn "
            "left join jxc_kcsp k on k.g_sn = s.g_sn and k.ck_sn = %4 where s.[%5] = :no and s.a_name = :op "
            "order by id"_s.arg(header, line, plainName(t.lines), lineWarehouse, plainName(t.number)),
            {{u"g"_s, goodsSn_},
             {u"q"_s, q},
             {u"v"_s, q * headerCost_},
             {u"s"_s, goodsStock_},
             {u"kc"_s, w.goodsLeaves ? goodsStock_ - q : goodsStock_ + q},
             {u"w"_s, getComboSn(comCk, comCk->currentIndex())},
             {u"no"_s, entry_.number()},
             {u"op"_s, curOperatorName}});
  // The id serves only for sorting: the header row has 0, which puts it ahead of lines with
  // positive ids.
  resultGrid->setColumnHidden(u"id"_s, true);
  for (const auto& [column, caption] : {std::pair{u"g_sn"_s, u"商品编号"_s},
                                        {u"g_name"_s, u"商品名称"_s},
                                        {u"cksl"_s, u"出库数量"_s},
                                        {u"ckje"_s, u"出库金额"_s},
                                        {u"rksl"_s, u"入库数量"_s},
                                        {u"rkje"_s, u"入库金额"_s},
                                        {u"currkc"_s, u"当前库存数量"_s},
                                        {u"kc"_s, w.word + u"后库存数量"_s}})
    resultGrid->setCaption(column, caption);
  resultGrid->clearSums();
  for (const char* column : {"cksl", "rksl", "currkc", "kc"})
    setQtyColumnFormat(*resultGrid, QString::fromLatin1(column));
  // Only the moved quantities get a sum. The stock columns are levels of different goods, so
  // adding them up would tell nothing.
  for (const char* column : {"cksl", "rksl"}) setQtySummaryFormat(*resultGrid, QString::fromLatin1(column));
  for (const char* column : {"ckje", "rkje"}) {
    setMoneyColumnFormat(*resultGrid, QString::fromLatin1(column));
    setMoneySummaryFormat(*resultGrid, QString::fromLatin1(column));
  }
}

void WizardTab::previous() {
  steps->setCurrentIndex(0);
  setHeaderEnabled(true);
  linesGrid->setFocus();
}

// Collects the header into a request and passes it through three gates before posting: the
// service's refusal, the kind's verdicts and the final question. Each can end the save with the
// second step and its lines untouched. The first check is needed because F5 leads here from the
// lines step too.
void WizardTab::save() {
  if (!atResult()) return;
  const WizardSteps& w = kind().shape.wizard;
  SaveRequest request;
  request.date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  request.warehouseSn = comCk->count() > 0 ? getComboSn(comCk, comCk->currentIndex()) : QString();
  request.handlerSn = comUser->count() > 0 ? getComboSn(comUser, comUser->currentIndex()) : QString();
  request.note = tnote->text().trimmed();
  request.columns = {{w.goodsColumn, goodsSn_}, {w.quantityColumn, tQuantity->value()}};
  // headerCost_ is saved rather than the text of the cost box, so the unrounded cost goes into the
  // document. A kind without a cost column sends none.
  if (!w.costColumn.isEmpty()) request.columns.insert(w.costColumn, headerCost_);
  const QString refusal = service_.saveRefusal(entry_, request);
  if (!refusal.isEmpty()) return qui::info(refusal);
  if (!passVerdicts(rules_.saveVerdicts(entry_.number(), request))) return;
  if (!qui::question(service_.saveQuestion())) return;
  // Number and goods count are taken before the save, which may change the entry: the number is
  // needed to put the lines back after a refusal, the count for the note after a success.
  const QString number = entry_.number();
  const int goods = entry_.goodsCount();
  SaveOutcome outcome;
  try {
    outcome = service_.save(entry_, request);
  } catch (const PostingRefused& refused) {
    // Nothing was saved: the lines are still the entry's, under the number they had.
    if (entry_.number() != number) entry_.moveLinesTo(number);
    qui::info(refused.message());
    // Going back unlocks the header, so the operator can correct what the posting refused, and the
    // lines are then read again under the restored number.
    previous();
    return showLinesAgain();
  }
  qui::tellStatus(this, savedNote(kind(), outcome, goods));
  if (!outcome.message.isEmpty()) qui::info(outcome.message);
  start();
}

void WizardTab::previewEntry() { printOrPreview(true); }

void WizardTab::printEntry() { printOrPreview(false); }

// Prints the entry as it stands, before it is saved: the lines come from the print query, while
// the header values are taken from the widgets. A cancelled printer dialog or a template that
// fails to load ends it before the shared print query is opened.
void WizardTab::printOrPreview(bool preview) {
  if (!hasLines()) return;
  std::optional<QPrinter> printer;
  if (!preview) {
    printer.emplace();
    QPrintDialog dialog(&*printer, this);
    if (qui::runModal(dialog) != QDialog::Accepted) return;
  }
  qreport::Report report;
  try {
    report.load(qos::reportFile(kindTemplateName(kind())));
  } catch (const qreport::ReportError& e) {
    return qui::warning(e.message());
  }
  qdb::Query& printLines = F_DataModule->Q_GoodsPrin;
  openQuery(printLines, docPrintSql(entry_.number(), kind().prefix), {{kPrintDocParam, entry_.number()}});
  // A template may use several names for its line dataset; each of them is bound to the same
  // query.
  for (const QString& name : lineDatasetNames(report.templ())) report.bindDataset(name, &printLines);
  // The document as the screen shows it.
  const PrintVariables vars{{u"comName"_s, ownCompany().name},
                            {u"comTele"_s, ownCompany().tele},
                            {u"comAddress"_s, ownCompany().address},
                            {u"jhDate"_s, dateCg->date().toString(u"yyyy-MM-dd"_s)},
                            {u"aName"_s, curOperatorName},
                            {u"ckName"_s, comCk->currentText()},
                            {u"uName"_s, comUser->currentText()},
                            {u"gName"_s, goodsName->text()},
                            {u"gSn"_s, goodsSn_},
                            {u"dwName"_s, goodsUnit->text()},
                            {u"ggName"_s, goodsSpec->text()},
                            {u"colorName"_s, goodsColour->text()},
                            {u"cfCbj"_s, costBox->text()},
                            {u"cfSl"_s, tQuantity->text()},
                            {u"cfZje"_s, totalLabel->text()},
                            {u"cfNote"_s, tnote->text().trimmed()}};
  for (auto it = vars.begin(); it != vars.end(); ++it) report.setVariable(it.key(), it.value());
  try {
    if (preview) {
      qui::ActivationHold hold;
      report.preview(window());
    } else {
      report.print(printer->printerName());
    }
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
  // The query belongs to the data module and is shared, so it is closed here after a report error
  // as well, which the catch above has already dealt with.
  printLines.close();
}

// Returns true for keys that are used up here and false for those the form should go on handling.
// The open goods panel comes first: F5 then takes a goods instead of saving, and F2 is swallowed
// so that no lines dialog opens over the panel.
bool WizardTab::handleKey(QKeyEvent* event) {
  if (goodsPanelShown()) {
    switch (event->key()) {
      case Qt::Key_F5:
        takeGoodsRow();
        return true;
      case Qt::Key_Escape:
        hideGoodsPanel();
        tGoods->setFocus();
        return true;
      case Qt::Key_F2:
        return true;
      default:
        return false;
    }
  }
  // Alt+N and Alt+P move between the steps as their buttons' mnemonics say, on the step where
  // the button is shown.
  if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_N || event->key() == Qt::Key_P)) {
    QPushButton* button = event->key() == Qt::Key_N ? btnNext : btnPrev;
    // A button on the hidden step of the stack is not visible, so Alt+P does nothing on the first
    // step and Alt+N nothing on the second. The key counts as handled either way.
    if (button->isVisible() && button->isEnabled()) button->click();
    return true;
  }
  switch (event->key()) {
    case Qt::Key_F2:
      if (!atResult()) addLines();
      return true;
    case Qt::Key_F5:
      // On the lines step save returns at once, so F5 has no effect there but is still used up.
      save();
      return true;
    default:
      return false;
  }
}

}  // namespace docs
