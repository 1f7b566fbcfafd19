/*
 * Runs the till's main window: it logs the cashier in, takes scanned or typed goods codes into the
 * current sale, and leads to payment, suspended sales, members and the menu's forms. Enter in the
 * entry box looks goods up and adds them as a line; after a change the lines are read again from
 * the database and the total is worked out anew. Other keys pass through formKeyDown, which
 * depends on the panel or grid on show, and then reach the assignable functions. The sale number
 * in gldjh ties lines, total and payment together, while global strings such as passKey and
 * callerForm carry values to and from the other forms. setInitValue must have succeeded, which
 * salesReady_ records, before scans and function keys are accepted.
 */
#include "till/posmainform.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/amounts.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/log.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/para.h"
#include "core/posting/guards.h"
#include "core/regionalformat.h"
#include "core/rights.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/upgrade.h"
#include "coreui/combofill.h"
#include "coreui/locationpane.h"
#include "coreui/login.h"
#include "coreui/skin.h"
#include "coreui/xtsd.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/ui/codebox.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "platform/ui/scannotice.h"
#include "till/goodslookup.h"
#include "till/linecelldelegate.h"
#include "till/openpayment.h"
#include "till/poskey.h"
#include "till/rownumberheader.h"
#include "till/saleentry.h"
#include "till/suspendedsales.h"
#include "till/tillsale.h"
#include "till/totallabel.h"

using namespace Qt::StringLiterals;

// Set when the till starts work after the login, and again when a shift is handed over.
QString shiftStartTime;
// Filled while the authorisation dialog runs; authorisedForm takes an empty name as a refusal and
// clears both values before and after use.
QString authOperatorName;
QString authRoleSn;

QUARROW_COMMAND_FORM(TF_PosMainForm, F_PosMainForm)

namespace {

const QString kNoSalesperson = u"请添加营业员信息！"_s;
const QString kNoWarehouse = u"请添加仓库信息！"_s;
const QString kTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;
// These are the forms buildMenu opens through authorisedForm; keep the two in step, or the menu
// enables a command whose authorisation dialog isn't there.
const QStringList kSupervisorForms{u"TF_Posxs_Rk"_s, u"TF_Posxs_Ck"_s, u"TF_Posxs_Th"_s};

// The entry box keeps out the reserved punctuation and writes letters as capitals, typed or
// pasted alike.
class EntryValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Rewrites the text instead of rejecting it, so one bad character in a scan doesn't block the
  // rest. The cursor moves back by the number of characters dropped before it: "a", a reserved
  // sign and "b" with the cursor at 3 become "AB" with the cursor at 2. Letters outside a to z
  // stay as they are.
  State validate(QString& input, int& pos) const override {
    QString kept;
    int keptPos = 0;
    for (int i = 0; i < input.size(); ++i) {
      const QChar c = input.at(i);
      if (qui::isReservedPunctuation(c)) continue;
      kept += (c >= u'a' && c <= u'z') ? c.toUpper() : c;
      if (i < pos) ++keptPos;
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
  }
};

// The object name matters for the legend labels, which showLegendKeys finds by it; an empty name
// leaves the label unnamed.
QLabel* label(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

QFont pixelFont(int pixels, bool bold = false) {
  QFont f = QApplication::font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool isFunctionKey(const QKeyEvent* e) { return e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F35; }

// A goods number fit to name a picture file: no separator, nothing that leaves picture/.
bool plainPictureName(const QString& goodsSn) {
  // An empty number is refused too, so dispPic without a current line shows an empty frame instead
  // of looking for ".jpg".
  return !goodsSn.isEmpty() && !goodsSn.contains(u'/') && !goodsSn.contains(u'\\') && !goodsSn.contains(u"..");
}

}  // namespace

TF_PosMainForm::TF_PosMainForm(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_PosMainForm"_s);
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(false);

  // The rows stand in the order they are added below: menu, sale data, lines, pick grid, entry
  // box, bottom panel, status bar.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 2, 4, 0);
  page->setSpacing(3);

  btnMenu = new QToolButton(this);
  btnMenu->setObjectName(u"btnMenu"_s);
  btnMenu->setText(u"系统功能"_s);
  btnMenu->setToolTip(u"系统功能 (Ctrl+M)"_s);
  btnMenu->setAutoRaise(true);
  // The button takes no focus, so a click on it leaves the keyboard with the entry box.
  btnMenu->setFocusPolicy(Qt::NoFocus);
  auto* menuRow = new QHBoxLayout;
  menuRow->addWidget(btnMenu);
  menuRow->addStretch();
  page->addLayout(menuRow);
  buildMenu();

  buildInfoRow(page);

  gridLines = new qui::DataGrid(this);
  gridLines->setObjectName(u"gridLines"_s);
  gridLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridLines->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridLines->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab passes the lines by, and a click can still choose one.
  gridLines->setFocusPolicy(Qt::ClickFocus);
  gridLines->setMinimumHeight(120);
  gridLines->setRowHeader(new till::RowNumberHeader(gridLines));
  gridLines->setItemDelegate(new till::LineCellDelegate(gridLines));
  // No scroll bar beside the lines: the current line (the arrow keys move it, and the grid
  // follows) and the row numbers tell where the cashier is, the wheel still scrolls, and a
  // sale of more lines than the screen holds doesn't paint the bar's full height at each scan.
  gridLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridLines->verticalHeader()->setVisible(true);
  gridLines->verticalHeader()->setFixedWidth(40);
  // A whole line is always the one chosen: the captions stay plain, and a move of the current
  // line leaves them as they are instead of drawing every caption again.
  gridLines->horizontalHeader()->setHighlightSections(false);
  disconnect(gridLines->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)),
             gridLines->horizontalHeader(), nullptr);
  page->addWidget(gridLines, 1);

  gridGoods = new qui::DataGrid(this);
  gridGoods->setObjectName(u"gridGoods"_s);
  gridGoods->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridGoods->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridGoods->setSelectionMode(QAbstractItemView::SingleSelection);
  gridGoods->setFooterVisible(false);
  gridGoods->setFixedHeight(130);
  // Whether the pick grid is visible is also a state: formKeyDown treats Esc, Enter and typed
  // characters differently while it shows.
  gridGoods->hide();
  page->addWidget(gridGoods);
  connect(gridGoods, &QAbstractItemView::doubleClicked, this, [this] { selectGoods(); });

  buildEntryRow(page);
  // Tab walks from the entry box to the salesperson and the warehouse and back.
  setTabOrder(tbh, comUser);
  setTabOrder(comUser, comCk);
  buildBottomPanel(page);
  buildStatusBar(page);
  // The line panel and the picture below have no place in the page layout. They float over the
  // grids, and posYxsp and dispPic set their position at each opening.
  buildLinePanel();

  Image_Goods = label(this, u"Image_Goods"_s);
  Image_Goods->setFixedSize(230, 330);
  Image_Goods->setFrameShape(QFrame::Box);
  Image_Goods->setAlignment(Qt::AlignCenter);
  Image_Goods->setScaledContents(false);
  Image_Goods->hide();
  // eventFilter hides the picture at a mouse press on it.
  Image_Goods->installEventFilter(this);

  formatGrids();
  ClockTimer.setObjectName(u"ClockTimer"_s);
  connect(&ClockTimer, &QTimer::timeout, this,
          [this] { RzClockStatus->setText(qos::Clock::now().toString(kTimeFormat)); });
  // A till's screen is the till's: the window takes all of it.
  setFillsScreen(true);
}

// Each row of the table gives a caption, the form or action it depends on and what to run. The
// dependency is kept as a property of the menu action and tested when the menu opens, so forms may
// register after this window is built.
void TF_PosMainForm::buildMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(u"PopupMenu1"_s);
  struct Item {
    QString caption;
    QString form;  // the form it opens, when it needs one: disabled while none is built
    std::function<void()> action;
  };
  const QList<Item> items{
      {u"商品列表字体设置(&L)"_s, {}, [this] { changeGridFont(); }},
      {u"打印当前收银员明细(&M)"_s, u"TF_Posxs_Syymx"_s, [this] { runMenuForm(u"TF_Posxs_Syymx"_s); }},
      {u"快捷键设置(&N)"_s,
       {},
       [this] {
         // The dialog writes a key as soon as it is set, even if it is then closed with "退出". So
         // loadKey runs after either ending, while the legend is redrawn just after an accepted
         // one.
         const bool confirmed = qui::runModal(*F_PosKey()) == QDialog::Accepted;
         if (confirmed) showLegendKeys();
         loadKey();
       }},
      {u"打印设置(&O)"_s, u"TF_PosPrinSet"_s,
       [this] {
         // Tells the form who opened it, for as long as it is open.
         callerForm = u"posxs"_s;
         runMenuForm(u"TF_PosPrinSet"_s);
         callerForm.clear();
         // This workstation's printer and drawer serve from the next kick on.
         setPoscs();
       }},
      {u"修改密码(&P)"_s, u"TF_PwdModi"_s, [this] { runMenuForm(u"TF_PwdModi"_s); }},
      {u"补打小票(&Q)"_s, u"TF_Posxs_Dyxp"_s, [this] { runMenuForm(u"TF_Posxs_Dyxp"_s); }},
      {u"挂账查询(&R)"_s, u"posJG"_s, [this] { posJG(); }},
      {u"兑换赠品(&S)"_s, u"TF_Dhzp"_s,
       [this] {
         passKey.clear();
         runMenuForm(u"TF_Dhzp"_s);
       }},
      {u"增加会员(&T)"_s, u"TF_Hygl_Add"_s,
       [this] {
         // callerForm is the form's way to answer. It is emptied first, so that "ok" afterwards
         // comes from this run and not from an earlier one.
         callerForm.clear();
         runMenuForm(u"TF_Hygl_Add"_s);
         if (callerForm == u"ok"_s) qui::info(u"会员添加成功！"_s);
         callerForm.clear();
       }},
      {u"会员充值(&U)"_s, u"TF_Hyxf"_s, [this] { topUpMember(); }},
      {u"入款(&V)"_s, u"TF_Posxs_Rk"_s, [this] { authorisedForm(u"入款-柜长授权"_s, u"TF_Posxs_Rk"_s); }},
      {u"出款(&W)"_s, u"TF_Posxs_Ck"_s, [this] { authorisedForm(u"出款-柜长授权"_s, u"TF_Posxs_Ck"_s); }},
      {u"顾客退货(&X)"_s, u"TF_Posxs_Th"_s, [this] { authorisedForm(u"退货-柜长授权"_s, u"TF_Posxs_Th"_s); }},
      {u"换班(&Y)"_s, u"TF_Posxs_Hb"_s, [this] { shiftHandOver(); }},
      {u"客显设置(&K)"_s, u"TF_Posxs_Kx"_s,
       [this] {
         runMenuForm(u"TF_Posxs_Kx"_s);
         // The workstation's settings are read again before the customer display is started with
         // them.
         setPoscs();
         ComKxInit();
       }},
      {u"退出(&Z)"_s, {}, [this] { closeTill(); }},
  };
  for (const Item& item : items) {
    QAction* action = PopupMenu1->addAction(item.caption, this, item.action);
    action->setProperty("form", item.form);
  }
  // Commands whose form this program does not hold yet stay greyed; the supervisor's commands
  // also need the authorisation dialog.
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
    for (QAction* action : PopupMenu1->actions()) {
      const QString form = action->property("form").toString();
      if (form.isEmpty()) continue;
      // A name that starts with "TF_" is looked up among the forms, any other, such as "posJG",
      // among the registered actions.
      const bool built = form.startsWith(u"TF_"_s) ? hasCommandForm(form) : hasCommandAction(form);
      const bool authorised = !kSupervisorForms.contains(form) || hasCommandForm(u"TF_Posxs_Login"_s);
      action->setEnabled(built && authorised);
    }
  });
  connect(btnMenu, &QToolButton::clicked, this, &TF_PosMainForm::showMenu);
}

// The two combo boxes stay empty here; setInitValue fills them at the start of a sale.
void TF_PosMainForm::buildInfoRow(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  compName = label(this, u"compName"_s);
  compName->setFont(pixelFont(16, true));
  gldjh = label(this, u"gldjh"_s);
  pos_Name = label(this, u"pos_Name"_s);
  for (QLabel* l : {gldjh, pos_Name}) {
    l->setFont(pixelFont(15, true));
    l->setStyleSheet(u"color: #c00000;"_s);
  }
  comUser = new QComboBox(this);
  comUser->setObjectName(u"comUser"_s);
  comCk = new QComboBox(this);
  comCk->setObjectName(u"comCk"_s);
  for (QComboBox* c : {comUser, comCk}) {
    // Sized for six characters, so a long name in a list doesn't widen the row.
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  // Kept as a member because posYxsp places the line panel below this label.
  lCk = label(this, u"lCk"_s, u"仓    库："_s);
  row->addWidget(compName, 1);
  row->addWidget(label(this, {}, u"单号："_s));
  row->addWidget(gldjh);
  row->addSpacing(8);
  row->addWidget(label(this, {}, u"收银员："_s));
  row->addWidget(pos_Name);
  row->addSpacing(8);
  row->addWidget(label(this, {}, u"导    购："_s));
  row->addWidget(comUser);
  row->addWidget(lCk);
  row->addWidget(comCk);
  page->addLayout(row);
}

void TF_PosMainForm::buildEntryRow(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  auto* prompt = label(this, {}, u"请输入商品编号/条码："_s);
  prompt->setFont(pixelFont(16, true));
  tbh = new QLineEdit(this);
  tbh->setObjectName(u"tbh"_s);
  tbh->setFont(pixelFont(22, true));
  tbh->setMinimumWidth(180);
  tbh->setMaxLength(64);
  tbh->setValidator(new EntryValidator(tbh));
  // The entry box gets its special handling here: the event filter acts on Enter and on focus, and
  // Enter is kept from moving the focus on, since it ends a code and the next scan must land in
  // the same box.
  qui::markCodeBox(tbh);
  tbh->installEventFilter(this);
  qui::BaseForm::setEnterMovesFocus(tbh, false);
  auto* totalCaption = label(this, {}, u"合计金额："_s);
  totalCaption->setFont(pixelFont(20, true));
  hjje = new till::TotalLabel(u"0"_s, this);
  hjje->setObjectName(u"hjje"_s);
  hjje->setFont(pixelFont(40, true));
  hjje->setStyleSheet(u"color: #c00000;"_s);
  hjje->setMinimumWidth(170);
  hjje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  btnHelp1 = new QToolButton(this);
  btnHelp1->setObjectName(u"btnHelp1"_s);
  btnHelp1->setArrowType(Qt::DownArrow);
  btnHelp1->setToolTip(u"隐藏快捷键说明(F1)"_s);
  btnHelp2 = new QToolButton(this);
  btnHelp2->setObjectName(u"btnHelp2"_s);
  btnHelp2->setArrowType(Qt::UpArrow);
  btnHelp2->setToolTip(u"显示快捷键说明(F1)"_s);
  for (QToolButton* b : {btnHelp1, btnHelp2}) {
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  // Both arrows share one place: the down arrow shows while the legend is open, the up arrow while
  // it is hidden.
  btnHelp2->hide();
  connect(btnHelp1, &QToolButton::clicked, this, &TF_PosMainForm::btnHelp1Click);
  connect(btnHelp2, &QToolButton::clicked, this, &TF_PosMainForm::btnHelp2Click);
  row->addWidget(prompt);
  row->addWidget(tbh, 1);
  row->addSpacing(10);
  row->addWidget(totalCaption);
  row->addWidget(hjje);
  row->addWidget(btnHelp1);
  row->addWidget(btnHelp2);
  page->addLayout(row);
}

// The outer panel holds two inner ones, the key legend and the member data. showBottomPanel
// chooses between them, while the help buttons hide or show the outer panel and leave that choice
// alone.
void TF_PosMainForm::buildBottomPanel(QVBoxLayout* page) {
  RzPanel_Bottom = new QWidget(this);
  RzPanel_Bottom->setObjectName(u"RzPanel_Bottom"_s);
  auto* stack = new QVBoxLayout(RzPanel_Bottom);
  stack->setContentsMargins(0, 0, 0, 0);

  RzPanel_Bottom2 = new QFrame(RzPanel_Bottom);
  RzPanel_Bottom2->setObjectName(u"RzPanel_Bottom2"_s);
  static_cast<QFrame*>(RzPanel_Bottom2)->setFrameShape(QFrame::StyledPanel);
  auto* legend = new QGridLayout(RzPanel_Bottom2);
  legend->setContentsMargins(8, 3, 8, 3);
  legend->setVerticalSpacing(1);
  // Matched by index with till::posFunctions(), so both lists need the same length and order.
  const QStringList captions{u"付款结账："_s, u"修改折扣："_s, u"修改数量："_s, u"删除当前："_s,
                             u"删除全部："_s, u"选择会员："_s, u"打开钱箱："_s, u"挂单："_s,
                             u"解挂："_s,     u"锁定屏幕："_s, u"浏览图片："_s, u"设为赠品："_s};
  const auto& functions = till::posFunctions();
  for (int i = 0; i < functions.size(); ++i) {
    // Fills columns of three, with two grid columns for caption and key: entry 7 goes to row 1,
    // caption in column 4 and key in column 5.
    const int r = i % 3, c = (i / 3) * 2;
    auto* caption = label(RzPanel_Bottom2, {}, captions[i]);
    caption->setFont(pixelFont(14));
    // The text stays empty until showLegendKeys finds the label by this name.
    auto* key = label(RzPanel_Bottom2, QString::fromLatin1(functions[i].legendLabel));
    key->setFont(pixelFont(14, true));
    key->setStyleSheet(u"color: #0040a0;"_s);
    legend->addWidget(caption, r, c, Qt::AlignRight);
    legend->addWidget(key, r, c + 1, Qt::AlignLeft);
  }
  stack->addWidget(RzPanel_Bottom2);

  RzPanel_Bottom1 = new QFrame(RzPanel_Bottom);
  RzPanel_Bottom1->setObjectName(u"RzPanel_Bottom1"_s);
  static_cast<QFrame*>(RzPanel_Bottom1)->setFrameShape(QFrame::StyledPanel);
  auto* member = new QGridLayout(RzPanel_Bottom1);
  member->setContentsMargins(8, 3, 8, 3);
  hy_bh = label(RzPanel_Bottom1, u"hy_bh"_s);
  hy_name = label(RzPanel_Bottom1, u"hy_name"_s);
  hl_name = label(RzPanel_Bottom1, u"hl_name"_s);
  hl_zk = label(RzPanel_Bottom1, u"hl_zk"_s);
  hy_jf = label(RzPanel_Bottom1, u"hy_jf"_s);
  hy_zhye = label(RzPanel_Bottom1, u"hy_zhye"_s);
  const QList<QPair<QString, QLabel*>> fields{{u"会员卡号："_s, hy_bh},   {u"会员名称："_s, hy_name},
                                              {u"会员等级："_s, hl_name}, {u"会员折扣："_s, hl_zk},
                                              {u"会员积分："_s, hy_jf},   {u"储值余额："_s, hy_zhye}};
  // Fills columns of two: field 5, the balance, goes to row 1, columns 4 and 5. That leaves column
  // 6 free for the close button.
  for (int i = 0; i < fields.size(); ++i) {
    member->addWidget(label(RzPanel_Bottom1, {}, fields[i].first), i % 2, (i / 2) * 2, Qt::AlignRight);
    fields[i].second->setFont(pixelFont(15, true));
    member->addWidget(fields[i].second, i % 2, (i / 2) * 2 + 1);
  }
  btnClose = new QPushButton(u"×"_s, RzPanel_Bottom1);
  btnClose->setObjectName(u"btnClose"_s);
  btnClose->setToolTip(u"隐藏会员面板,并清空会员信息"_s);
  btnClose->setFixedSize(22, 22);
  btnClose->setFocusPolicy(Qt::NoFocus);
  connect(btnClose, &QPushButton::clicked, this, &TF_PosMainForm::btnCloseClick);
  member->addWidget(btnClose, 0, 6, Qt::AlignRight | Qt::AlignTop);
  RzPanel_Bottom1->hide();
  stack->addWidget(RzPanel_Bottom1);
  page->addWidget(RzPanel_Bottom);
}

// The stretch on either side of pos_Status keeps the sale's state away from the fixed panes and
// the clock.
void TF_PosMainForm::buildStatusBar(QVBoxLayout* page) {
  auto* bar = new QFrame(this);
  bar->setObjectName(u"StatusBar"_s);
  bar->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 1, 6, 1);
  RzStatusPane_Soft = label(bar, u"RzStatusPane_Soft"_s);
  RzStatusPane_Db = label(bar, u"RzStatusPane_Db"_s);
  pos_Status = label(bar, u"pos_Status"_s);
  pos_Status->setFont(pixelFont(14, true));
  RzClockStatus = label(bar, u"RzClockStatus"_s);
  lScanNotice = new qui::ScanNotice(bar);
  lScanNotice->setFont(pixelFont(14, true));
  row->addWidget(RzStatusPane_Soft);
  row->addSpacing(12);
  row->addWidget(RzStatusPane_Db);
  row->addSpacing(12);
  row->addWidget(lScanNotice);
  row->addStretch();
  row->addWidget(pos_Status);
  row->addStretch();
  row->addWidget(RzClockStatus);
  page->addWidget(bar);
}

// One panel serves both the price and the quantity key. The keys in the button captions are plain
// text here; linePanelKey gives them their effect.
void TF_PosMainForm::buildLinePanel() {
  RzPanel_Line = new QFrame(this);
  RzPanel_Line->setObjectName(u"RzPanel_Line"_s);
  RzPanel_Line->setFrameShape(QFrame::Box);
  RzPanel_Line->setAutoFillBackground(true);
  auto* grid = new QGridLayout(RzPanel_Line);
  lGoodsName = label(RzPanel_Line, u"lGoodsName"_s);
  spyj = new QLineEdit(RzPanel_Line);
  spyj->setObjectName(u"spyj"_s);
  spyj->setMaxLength(8);
  chkDj = new QCheckBox(u"永久改变该商品的价格(F7)"_s, RzPanel_Line);
  chkDj->setObjectName(u"chkDj"_s);
  lOldQty = label(RzPanel_Line, u"lOldQty"_s);
  xsl = new QLineEdit(RzPanel_Line);
  xsl->setObjectName(u"xsl"_s);
  xsl->setMaxLength(8);
  // The validator lets negative numbers through, so the sign is dealt with later: a negative
  // quantity is corrected when the field is left, and btnSaveClick tests both values again.
  for (QLineEdit* e : {spyj, xsl}) e->setValidator(new QDoubleValidator(-99999999, 99999999, 6, e));
  btnSave = new QPushButton(u"确定(F5)"_s, RzPanel_Line);
  btnSave->setObjectName(u"btnSave"_s);
  btnExit = new QPushButton(u"退出(Esc)"_s, RzPanel_Line);
  btnExit->setObjectName(u"btnExit"_s);
  grid->addWidget(label(RzPanel_Line, {}, u"商品名称："_s), 0, 0);
  grid->addWidget(lGoodsName, 0, 1, 1, 2);
  grid->addWidget(label(RzPanel_Line, {}, u"商品原价："_s), 1, 0);
  grid->addWidget(spyj, 1, 1);
  grid->addWidget(chkDj, 1, 2);
  grid->addWidget(label(RzPanel_Line, {}, u"原  数  量："_s), 2, 0);
  grid->addWidget(lOldQty, 2, 1);
  grid->addWidget(label(RzPanel_Line, {}, u"新  数  量："_s), 3, 0);
  grid->addWidget(xsl, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSave);
  buttons->addWidget(btnExit);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(btnSave, &QPushButton::clicked, this, &TF_PosMainForm::btnSaveClick);
  connect(btnExit, &QPushButton::clicked, this, &TF_PosMainForm::btnExitClick);
  // An entry of -3 becomes 1. Zero is left standing and refused by btnSaveClick.
  connect(xsl, &QLineEdit::editingFinished, this, [this] {
    if (xsl->text().toDouble() < 0) xsl->setText(u"1"_s);
  });
  RzPanel_Line->adjustSize();
  RzPanel_Line->hide();
}

// Columns are addressed by their name in the query, because no query is attached to the grids yet;
// FormShow does that.
void TF_PosMainForm::formatGrids() {
  const QList<QPair<QString, QString>> lineCaptions{
      {u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s},  {u"dw_name"_s, u"单位"_s},
      {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s},  {u"ls_dj"_s, u"单价"_s},
      {u"ls_dzl"_s, u"折扣"_s},      {u"ls_dhdj"_s, u"折后单价"_s}, {u"ls_sl"_s, u"数量"_s},
      {u"ls_zje"_s, u"金额"_s},      {u"kc_sl"_s, u"当前库存"_s}};
  for (const auto& [column, caption] : lineCaptions) gridLines->setCaption(column, caption);
  // The id stays in the query though it is hidden: currentLineId and reopenLinesAt identify the
  // line by it.
  gridLines->setColumnHidden(u"id"_s, true);
  gridLines->setColumnHidden(u"g_jj"_s, true);
  // g_name has no width here because fitNameColumn stretches it.
  const QList<QPair<QString, int>> lineWidths{
      {u"g_sn"_s, 100},  {u"dw_name"_s, 50}, {u"gg_name"_s, 80}, {u"color_name"_s, 50}, {u"ls_dj"_s, 80},
      {u"ls_dzl"_s, 60}, {u"ls_dhdj"_s, 80}, {u"ls_sl"_s, 70},   {u"ls_zje"_s, 90},     {u"kc_sl"_s, 80}};
  for (const auto& [column, width] : lineWidths) gridLines->setColumnWidth(column, width);
  gridLines->setCountColumn(u"g_sn"_s);
  gridLines->setCountNumberColumn(u"g_name"_s);
  const QList<QPair<QString, QString>> goodsCaptions{{u"g_sn"_s, u"商品编号"_s},   {u"g_name"_s, u"商品名称"_s},
                                                     {u"dw_name"_s, u"单位"_s},    {u"gg_name"_s, u"商品规格"_s},
                                                     {u"color_name"_s, u"颜色"_s}, {u"g_sccs"_s, u"生产厂商"_s},
                                                     {u"g_sj"_s, u"售价"_s},       {u"kc_sl"_s, u"当前库存"_s}};
  for (const auto& [column, caption] : goodsCaptions) gridGoods->setCaption(column, caption);
  const QList<QPair<QString, int>> goodsWidths{{u"g_sn"_s, 100},      {u"dw_name"_s, 50}, {u"gg_name"_s, 80},
                                               {u"color_name"_s, 50}, {u"g_sccs"_s, 100}, {u"g_sj"_s, 80},
                                               {u"kc_sl"_s, 80}};
  for (const auto& [column, width] : goodsWidths) gridGoods->setColumnWidth(column, width);
}

// The goods name takes the width the other columns leave, so the grid fits the till's screen
// without scrolling sideways.
void TF_PosMainForm::fitNameColumn(qui::DataGrid* grid) {
  QHeaderView* header = grid->horizontalHeader();
  header->setMinimumSectionSize(30);
  // The column is looked up anew after a query is opened; if the result has no g_name the widths
  // stay as they are.
  const int name = grid->columnOf(u"g_name"_s);
  if (name >= 0) header->setSectionResizeMode(name, QHeaderView::Stretch);
}

// ---- Start, activation and the sale ----

void TF_PosMainForm::formActivate() {
  // Start-up has two halves, each run at most once: FormShow with the login, then FormActivate
  // with the settings and the first sale. A failed login returns before the second half, so no
  // sale is begun.
  if (!shown_) {
    shown_ = true;
    FormShow();
    if (!loggedIn) return;
  }
  if (activated_) return;
  activated_ = true;
  FormActivate();
}

void TF_PosMainForm::activate() {
  qui::BaseForm::activate();
  // A window that is hidden or already closing doesn't ask for the keyboard.
  if (isVisible() && !closing_) activateWindow();
}

void TF_PosMainForm::FormShow() {
  // The window is made before the data module; its grids meet their queries at the first showing.
  gridLines->setQueryModel(&F_DataModule->D_Posxs);
  gridGoods->setQueryModel(&F_DataModule->D_PosGoods);
  RzStatusPane_Soft->setText(brandShort + u"软件"_s);
  applyShopSkin();
  showDatabaseLocation(RzStatusPane_Db);
  // Cleared before the dialog, so the till goes on just when this login sets it. dialogFlag is up
  // for the length of the dialog alone.
  loggedIn = false;
  dialogFlag = u"PosLogin"_s;
  qui::runModal(*F_Login());
  dialogFlag.clear();
  if (!loggedIn) {
    hide();  // the login has ended the program
    return;
  }
  // The login may have connected the workstation to its database.
  showDatabaseLocation(RzStatusPane_Db);
  writeLog(u"登录POS系统"_s);
  // The login ran before the window first came on screen, so no window was active to hand the
  // keyboard back to when it closed: the till asks for it now.
  activateWindow();
}

void TF_PosMainForm::FormActivate() {
  // Every date of the till is written and read as "yyyy-MM-dd" whatever the system's format.
  const QDate today = qos::Clock::today();
  if (today.toString(regionalFormat().shortDateFormat()) != today.toString(u"yyyy-MM-dd"_s))
    regionalFormat().setDateFormat(u"-"_s, u"yyyy-MM-dd"_s);
  // The settings are loaded before the steps below that depend on them, such as the test of csJhzk
  // for the discount columns.
  loadSysParams();
  addColumnsOfLaterVersions();
  ensureStockRows(today.toString(u"yyyy-MM"_s));
  showLegendKeys();
  RzStatusPane_Soft->setText(brandShort + u"软件"_s);
  shiftStartTime = qos::Clock::now().toString(kTimeFormat);
  compName->setText(ownCompany().shortName);
  setWindowTitle(brandShort + u"岱汀POS管理系统 "_s + editionLabel);
  // Old suspended sales are dealt with before the first sale is opened.
  runCommandAction(u"purgeSuspendedSales"_s);
  setPoscs();
  ComKxInit();
  startFirstSale();
  Image_Goods->hide();
  // The picture is 230 by 330, so this leaves 10 pixels at the right edge and 20 at the bottom.
  Image_Goods->move(width() - 240, height() - 350);
  const QList<QString> moneyColumns{u"ls_dj"_s, u"ls_dhdj"_s, u"ls_zje"_s};
  for (const QString& c : moneyColumns) gridLines->setColumnDecimals(c, moneyDecimals);
  gridLines->setColumnDecimals(u"ls_sl"_s, qtyDecimals);
  gridLines->setColumnDecimals(u"kc_sl"_s, qtyDecimals);
  gridLines->setColumnDecimals(u"ls_dzl"_s, 2);
  gridLines->addSum(u"ls_sl"_s, qtyDecimals);
  gridLines->addSum(u"ls_zje"_s, moneyDecimals);
  gridGoods->setColumnDecimals(u"g_sj"_s, moneyDecimals);
  gridGoods->setColumnDecimals(u"kc_sl"_s, qtyDecimals);
  // Without discounts the rate and the discounted price would be two idle columns, so both are
  // hidden.
  const bool discounts = strToBool(csJhzk);
  gridLines->setColumnHidden(u"ls_dzl"_s, !discounts);
  gridLines->setColumnHidden(u"ls_dhdj"_s, !discounts);
  RzClockStatus->setText(qos::Clock::now().toString(kTimeFormat));
  ClockTimer.start(1000);
}

// Decides how the till's first sale begins. With no payment left open, or one of another cashier,
// a new sale starts and that cashier's note stays untouched. The cashier's own payment is settled
// first: an unpaid sale comes back under its old number, and any other outcome leads to a new
// sale, with a message if the old one was saved.
void TF_PosMainForm::startFirstSale() {
  const std::optional<till::OpenPayment> left = till::paymentLeftOpen();
  // A payment another cashier left open waits for that cashier.
  if (!left || left->cashier != curOperatorName) {
    setInitValue({});
    return;
  }
  const till::PaymentOutcome outcome = till::settleLeftPayment(*left);
  // The note goes away once the outcome is known, so the next start doesn't settle the same
  // payment again.
  till::notePaymentDone();
  if (outcome.kind != till::PaymentOutcome::Kind::Unpaid) {
    setInitValue({});
    if (outcome.kind == till::PaymentOutcome::Kind::Saved)
      qui::info(till::savedSaleMessage(outcome.saleNo, outcome.amount));
    return;
  }
  setInitValue(outcome.saleNo);
  // The member is restored after setInitValue because that call clears passKey, by which
  // showBottomPanel tells that there is a member.
  if (!left->memberSn.isEmpty()) {
    showMember(left->memberSn);
    showBottomPanel();
  }
  qui::info(till::unpaidSaleMessage(outcome.saleNo, hjje->text()));
  focusEntry();
}

// Prepares the window for a sale. An empty number asks for a new one and forgets the member; a
// given number takes up a sale that already has lines. The steps end early when there is no
// salesperson or no warehouse, and then salesReady_ stays false.
void TF_PosMainForm::setInitValue(const QString& number) {
  unsureSave_.clear();
  setMoneyValue(u"0.00"_s);
  passKey.clear();
  QString n = number;
  if (n.isEmpty()) {
    n = till::newSaleNumber();
    clearMemberLabels();
  }
  gldjh->setText(n);
  showTotal(u"0"_s);
  RzPanel_Bottom->show();
  RzPanel_Bottom1->hide();
  RzPanel_Bottom2->show();
  btnHelp1->show();
  btnHelp2->hide();
  // Read at each sale, so a size saved by changeGridFont is found again here; a missing row or a
  // size of 0 falls back to 14 points.
  const int fontSize = queryValue(u"select font_size from jxc_posfont order by id limit 1"_s).toInt();
  QFont gridFont(u"Noto Serif CJK SC"_s);
  gridFont.setPointSize(fontSize > 0 ? fontSize : 14);
  gridLines->setFont(gridFont);
  QFont headerFont(u"Tahoma"_s);
  headerFont.setPixelSize(16);
  gridLines->horizontalHeader()->setFont(headerFont);
  gridLines->verticalHeader()->setFont(headerFont);
  pos_Status->setText(u"待销售状态"_s);
  // A refusal belongs to the sale it was told in: the next sale starts without it.
  lScanNotice->dismiss();
  pos_Name->setText(curOperatorName);
  focusEntry();
  gridGoods->hide();

  // Down while the lists and keys are being loaded: until it is set again below, Enter in the
  // entry box and the function keys do nothing.
  salesReady_ = false;
  // The name is taken before the list is filled again, so the salesperson of the last sale stays
  // chosen. If the name has gone from the list, the first entry is taken.
  const QString salesperson = comUser->currentText();
  fillStaffCombo(comUser, u"u_xs"_s, {});
  if (!salesperson.isEmpty() && comUser->findText(salesperson) >= 0) {
    comUser->setCurrentIndex(comUser->findText(salesperson));
  } else if (comUser->count() == 0) {
    qui::info(kNoSalesperson);
    return;
  } else {
    comUser->setCurrentIndex(0);
  }

  // With csCgyh set, an operator other than an administrator sees the warehouses that name him in
  // ck_asn. The commas make it a match of whole numbers: "3,12," becomes ",3,12,", which contains
  // ",12," but not ",2,". An entry counts only if a comma follows it, the last one included.
  if (csCgyh == u"1"_s && curRoleSn != kAdministratorRole)
    fillComboKeyedWhereAllLast(comCk, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                               u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(comCk, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, {});
  if (comCk->count() == 0) {
    qui::info(kNoWarehouse);
    return;
  }
  // The first warehouse marked for the till is preselected. If this operator's list doesn't hold
  // it, findText gives -1 and the first entry is used.
  const QString tillWarehouse = queryValue(u"select ck_name from jxc_ckxx where ck_pos <> 0 order by id limit 1"_s);
  const int at = tillWarehouse.isEmpty() ? -1 : comCk->findText(tillWarehouse);
  comCk->setCurrentIndex(at >= 0 ? at : 0);
  comCk->setEnabled(true);
  // Keys are read again for each sale, so a change in jxc_gnb takes effect without a restart.
  loadKey();
  salesReady_ = true;
  openGridViewData(n);
  // Lines a till of this workstation left unpaid came back: the total due is theirs.
  if (saleHasLines()) updateBottomHjje();
}

// Shows the lines that match the sale number, the cashier, this till window's mark and the chosen
// warehouse. A change in any of the four opens the query afresh.
void TF_PosMainForm::openGridViewData(const QString& number) {
  qdb::Query& lines = F_DataModule->Q_Posxs;
  const QVariantMap params{{u"n"_s, number},
                           {u"a"_s, curOperatorName},
                           {u"win"_s, till::saleWindow().mark()},
                           {u"w"_s, qui::currentKey(comCk)}};
  // The same sale read again tells the grid only the rows that came or changed.
  if (lines.isOpen() && lines.sql() == till::saleLinesSql() && lines.params() == params) {
    lines.reload();
    return;
  }
  openQuery(lines, till::saleLinesSql(), params);
  fitNameColumn(gridLines);
}

bool TF_PosMainForm::saleHasLines() const { return qui::gridHasRows(gridLines); }

// The full refresh after lines have changed: it shows the rounded total, sets the state text and
// passes the total on through setMoneyValue. The warehouse is locked while the sale has lines,
// since it is part of the query that finds them.
void TF_PosMainForm::updateBottomHjje() {
  showTotal(till::roundedSaleTotal(gldjh->text()));
  const bool lines = saleHasLines();
  pos_Status->setText(lines ? u"销售状态"_s : u"待销售状态"_s);
  comCk->setEnabled(!lines);
  setMoneyValue(total_);
}

// Shows the total without the rounding and leaves the state text, the warehouse and the money
// value as they are.
void TF_PosMainForm::updateBottomJe() { showTotal(till::plainSaleTotal(gldjh->text())); }

void TF_PosMainForm::showTotal(const QString& total) {
  // The unformatted total is kept as well, because updateBottomHjje passes that text on and not
  // the one made for display.
  total_ = total;
  hjje->setText(moneyText(total.toDouble()));
}

// Takes a code from the entry box to the goods. A code that names a single article is added at
// once; otherwise the pick query runs, and no hit gives a notice, one hit is added, and several
// open the pick grid.
void TF_PosMainForm::setFilterGoods(const QString& key) {
  // The box is emptied first so that the next scan starts clean whichever way this one ends. The
  // key is the caller's own copy of the text and isn't touched by it.
  tbh->clear();
  settleUnsureSave();
  lScanNotice->dismiss();
  if (comCk->count() == 0) {
    qui::info(kNoWarehouse);
    return;
  }
  const QString w = qui::currentKey(comCk);
  if (const QString sole = till::soleGoodsFor(key, w); !sole.isEmpty()) {
    addGoods(sole);
    return;
  }
  qdb::Query& q = F_DataModule->Q_PosGoods;
  till::openGoodsLookup(q, key, w);
  fitNameColumn(gridGoods);
  if (q.isEmpty()) {
    // The next scan follows at once: its keys go into the entry box, never into a message box.
    lScanNotice->refuse(*tbh, u"仓库里没有所查询的商品信息，请重新输入！"_s);
    return;
  }
  // One hit goes straight into the sale; the pick grid would only flash.
  if (q.recordCount() == 1) {
    selectGoods();
    return;
  }
  gridGoods->show();
  // With the first row chosen and the focus in the grid, Enter alone accepts it.
  gridGoods->selectRow(0);
  gridGoods->setFocus(Qt::OtherFocusReason);
}

void TF_PosMainForm::selectGoods() {
  qdb::Query& goods = F_DataModule->Q_PosGoods;
  // The query may be closed or empty when this is called by key or double click.
  if (!goods.isOpen() || goods.eof()) return;
  addGoods(goods.field("g_sn").asText());
}

// Adds one article at the chosen warehouse, with the member's card and discount as the labels show
// them, then refreshes lines and total and returns to the entry box.
void TF_PosMainForm::addGoods(const QString& goodsSn) {
  const QString w = qui::currentKey(comCk);
  const QString number = till::addGoodsToSale(gldjh->text(), goodsSn, w, {hy_bh->text(), hl_zk->text()});
  // The number that comes back counts from here on: lines, total and payment are read by the
  // label, so it must be set before the lines are opened.
  gldjh->setText(number);
  openGridViewData(number);
  gridGoods->hide();
  comCk->setEnabled(false);
  updateBottomHjje();
  // The last line becomes the current one, so that a quantity or delete key pressed next works on
  // it.
  if (saleHasLines()) gridLines->selectRow(F_DataModule->Q_Posxs.recordCount() - 1);
  focusEntry();
}

// ---- Keys ----

void TF_PosMainForm::loadKey() {
  // F5 stays a pay key whatever jxc_gnb holds; the assigned pay key works beside it.
  payKey2_ = till::kPayKeyCode;
  const auto& functions = till::posFunctions();
  // Position i in keyCodes_ is function i of posFunctions(). A function without a key gets 0,
  // which dispatchFunctionKey refuses to match.
  for (int i = 0; i < functions.size(); ++i) keyCodes_[i] = getKeyValue(QString::fromUtf8(functions[i].name));
}

int TF_PosMainForm::getKeyValue(const QString& functionName) const { return storedKeyCode(functionName); }

void TF_PosMainForm::showLegendKeys() {
  for (const till::PosFunction& f : till::posFunctions()) {
    auto* legend = RzPanel_Bottom2->findChild<QLabel*>(QString::fromLatin1(f.legendLabel));
    QString name = posFunctionKey(QString::fromUtf8(f.name));
    // Payment shows both its keys: with F8 assigned the label reads "F5  F8", with none just "F5".
    if (QLatin1String(f.legendLabel) == QLatin1String("fk")) name = name.isEmpty() ? u"F5"_s : u"F5  "_s + name;
    legend->setText(name);
  }
}

// The order of the tests decides what a key means: an open line panel comes first, then menu, help
// and Esc, then the pick grid and the arrows, and the assignable functions last. True tells the
// caller that the key has been used.
bool TF_PosMainForm::formKeyDown(QKeyEvent* event) {
  if (RzPanel_Line->isVisible()) return linePanelKey(event);
  // Apart from Ctrl+M, keys held with Ctrl or Alt are left alone, so they can't set off a till
  // function.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    if (event->key() == Qt::Key_M && (event->modifiers() & Qt::ControlModifier)) {
      showMenu();
      return true;
    }
    return false;
  }
  if (event->key() == Qt::Key_Menu) {
    showMenu();
    return true;
  }
  if (event->key() == Qt::Key_F1) {
    // F1 toggles the bottom panel while the legend is the inner panel chosen. When the member data
    // is chosen, F1 is taken without effect. isVisibleTo asks about the inner panel as if the
    // outer one were shown, so the test also works while the whole bottom is hidden.
    if (RzPanel_Bottom2->isVisibleTo(RzPanel_Bottom) || !RzPanel_Bottom1->isVisibleTo(RzPanel_Bottom)) {
      if (RzPanel_Bottom->isVisible())
        btnHelp1Click();
      else
        btnHelp2Click();
    }
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    // Esc puts the pick grid away first: the cashier goes on scanning, the till stays open.
    if (gridGoods->isVisible()) {
      focusEntry();
      // Focus coming into the entry box hides the grid already; this covers a box that had the
      // focus before and so gets no FocusIn.
      gridGoods->hide();
      return true;
    }
    // The same way out as closeTill.
    reject();
    return true;
  }
  if (gridGoods->isVisible() && takesKeys(gridGoods) && isEnter(event)) {
    selectGoods();
    return true;
  }
  // A code typed while the pick grid has the keys is the next scan: it goes into the entry box.
  if (gridGoods->isVisible() && takesKeys(gridGoods) && !event->text().isEmpty() && event->text().at(0).isPrint() &&
      !event->text().at(0).isSpace()) {
    focusEntry();
    gridGoods->hide();
    // The character was pressed in the grid, so it is put in by hand; without this the code would
    // lose its first character.
    tbh->insert(event->text());
    return true;
  }
  // In the entry box the up and down arrows choose the line.
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && takesKeys(tbh) && saleHasLines()) {
    const int rows = F_DataModule->Q_Posxs.recordCount();
    // With no current row the index is -1 and counts as 0. The clamp stops at the ends: with three
    // lines and the last one current, Down gives 3 and is brought back to 2.
    const int current = std::max(0, gridLines->currentIndex().row());
    const int next = std::clamp(current + (event->key() == Qt::Key_Up ? -1 : 1), 0, rows - 1);
    gridLines->selectRow(next);
    return true;
  }
  if (!salesReady_) return false;
  return dispatchFunctionKey(till::keyCodeOf(*event));
}

// Remembers the sale on screen as one whose saving is in doubt; settleUnsureSave clears that up
// before the next scan or till function.
void TF_PosMainForm::noteUnsureSave() { unsureSave_ = gldjh->text(); }

void TF_PosMainForm::settleUnsureSave() {
  if (unsureSave_.isEmpty()) return;
  // Still cut off, the lookup fails as the action would: the question stays open.
  // Saved, or its lines saved under a fresh number when others held the sale's.
  const bool saved = till::tillSaleCompleted(unsureSave_) || !till::hasSaleLines(unsureSave_);
  // Copied and cleared once the lookup has answered, so the question is asked once and not again
  // from the calls below.
  const QString saleNo = unsureSave_;
  unsureSave_.clear();
  // If the sale wasn't saved, it simply goes on. If another number is on the screen by now, there
  // is nothing to replace.
  if (!saved || gldjh->text() != saleNo) return;
  qui::info(u"本单已经结账保存！"_s);
  // The saved sale leaves the screen, so its lines can't be paid a second time; a new number, its
  // empty list and a fresh total take its place.
  setInitValue({});
  openGridViewData(gldjh->text());
  updateBottomHjje();
}

// Runs the till functions that hold this key code. True means that the key was one of theirs, even
// if the function had nothing to do because the sale has no lines.
bool TF_PosMainForm::dispatchFunctionKey(int code) {
  // A key without a code must stop here, because functions without a key also hold 0 and would
  // match it.
  if (code == 0) return false;
  // Other keys leave before settleUnsureSave, so ordinary typing doesn't cause a database lookup.
  if (code != payKey2_ && std::find(keyCodes_.begin(), keyCodes_.end(), code) == keyCodes_.end()) return false;
  settleUnsureSave();
  // Indexes keyCodes_, so the order is that of till::posFunctions(): Qty is 2, as 修改数量 is the
  // third entry there.
  enum Fn { Pay, Price, Qty, DelLine, DelAll, Member, Drawer, Suspend, Recall, Lock, Picture, Gift };
  auto is = [&](Fn f) { return keyCodes_[f] == code; };
  bool matched = false;
  // A function key also throws away a half-typed code, which would otherwise run into the next
  // scan.
  auto take = [&] {
    matched = true;
    tbh->clear();
  };
  if (is(DelLine)) {
    take();
    if (saleHasLines()) {
      delCurrRec();
      updateBottomHjje();
    }
  }
  if (is(DelAll)) {
    take();
    if (saleHasLines()) {
      delAllRec();
      updateBottomHjje();
    }
  }
  if (is(Suspend)) {
    take();
    if (saleHasLines()) posGD();
  }
  if (is(Recall)) {
    take();
    posJG();
  }
  if (is(Qty)) {
    take();
    if (saleHasLines()) {
      // "1" stands for the quantity and "2" for the price. The mode decides which field posYxsp
      // puts the cursor in; the panel is the same.
      lineEditMode = u"1"_s;
      posYxsp();
      // posYxsp returns as soon as the panel is on screen, so this runs while the cashier is still
      // typing. Saving works the total out again in btnSaveClick.
      updateBottomJe();
    }
  }
  if (is(Price)) {
    take();
    if (csPosdj == u"0"_s || csPosdj == u"False"_s) {
      // Where the shop allows it, for the cashier to ask for.
      qui::info(
          u"您不能修改商品单价！\r\n\r\n后台“系统设置”的“POS参数”中选中“POS销售时允许更改单价”后，收银时可以修改单价。"_s);
      return true;
    }
    if (saleHasLines()) {
      lineEditMode = u"2"_s;
      posYxsp();
      updateBottomJe();
    }
  }
  if (is(Member)) {
    take();
    posHy();
    tbh->clear();
  }
  // Either pay key will do, and both lead to one call even when they are the same key.
  if (is(Pay) || code == payKey2_) {
    take();
    if (saleHasLines()) posFk();
  }
  if (is(Lock)) {
    take();
    suoJi();
  }
  if (is(Drawer)) {
    take();
    openQx();
  }
  if (is(Picture)) {
    take();
    if (!saleHasLines()) return true;
    dispPic();
  }
  if (is(Gift)) {
    take();
    if (saleHasLines()) setZp();
  }
  return matched;
}

// Takes the keys while the line panel is open, so F5 saves the line here and doesn't start the
// payment.
bool TF_PosMainForm::linePanelKey(QKeyEvent* event) {
  // Taken without effect, so Ctrl+M can't open the menu over the panel.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return true;
  switch (event->key()) {
    case Qt::Key_Escape:
      btnExitClick();
      return true;
    case Qt::Key_F5:
      btnSaveClick();
      return true;
    case Qt::Key_F7:
      // F7 follows the box: where prices may not be changed it is disabled, and the key does
      // nothing.
      if (chkDj->isEnabled()) chkDj->toggle();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter walks from price to quantity and then saves; on a button it presses that button, and
      // from elsewhere it goes to the quantity.
      if (takesKeys(xsl)) {
        // The correction made on leaving the field is repeated here, because saving by Enter
        // happens while the cursor is still in it.
        if (xsl->text().toDouble() < 0) xsl->setText(u"1"_s);
        btnSaveClick();
      } else if (takesKeys(spyj)) {
        xsl->setFocus();
        xsl->selectAll();
      } else if (takesKeys(btnExit)) {
        btnExitClick();
      } else if (takesKeys(btnSave)) {
        btnSaveClick();
      } else {
        xsl->setFocus();
      }
      return true;
    default:
      // Every other function key rests while the panel is open; typing goes to its fields.
      return isFunctionKey(event);
  }
}

bool TF_PosMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tbh) {
    // The entry box and the two helpers exclude each other: once the cashier is back in the box,
    // the pick grid and the line panel close, and an unsaved line edit is dropped.
    if (event->type() == QEvent::FocusIn) {
      gridGoods->hide();
      RzPanel_Line->hide();
    } else if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter works when it is let go, and a held key's repeats are passed over, so one press
      // gives one lookup. An empty box is taken without a lookup, as when the Enter that chose
      // goods in the pick grid is let go here.
      if (isEnter(key) && !key->isAutoRepeat() && salesReady_) {
        const QString text = tbh->text().trimmed();
        if (!text.isEmpty()) setFilterGoods(text);
        return true;
      }
    }
  } else if (watched == Image_Goods && event->type() == QEvent::MouseButtonPress) {
    Image_Goods->hide();
    return true;
  }
  return qui::BaseForm::eventFilter(watched, event);
}

// ---- Line actions ----

qint64 TF_PosMainForm::currentLineId() const {
  // Goes by the current record of the lines query, not by the grid; 0 means that there is no line.
  const qdb::Query& q = F_DataModule->Q_Posxs;
  if (!q.isOpen() || q.eof()) return 0;
  return q.field("id").asInteger();
}

// Reads the lines again and goes back to the line with this id, since row numbers may have
// shifted. If the id is gone the last line is chosen; delCurrRec passes -1 to get just that.
void TF_PosMainForm::reopenLinesAt(qint64 lineId) {
  openGridViewData(gldjh->text());
  qdb::Query& q = F_DataModule->Q_Posxs;
  for (int r = 0; r < q.recordCount(); ++r) {
    if (q.value(r, u"id"_s).toLongLong() == lineId) {
      gridLines->selectRow(r);
      return;
    }
  }
  if (q.recordCount() > 0) gridLines->selectRow(q.recordCount() - 1);
}

void TF_PosMainForm::focusEntry() { tbh->setFocus(Qt::OtherFocusReason); }

void TF_PosMainForm::posYxsp() {
  const qdb::Query& q = F_DataModule->Q_Posxs;
  if (q.eof()) return;
  const int rowHeight = gridLines->verticalHeader()->defaultSectionSize();
  const QPoint labelAt = lCk->mapTo(this, QPoint(0, lCk->height()));
  RzPanel_Line->adjustSize();
  // Starts at the warehouse label but moves left as far as needed to keep the panel inside the
  // window.
  const int x = std::clamp(labelAt.x(), 0, std::max(0, width() - RzPanel_Line->width()));
  // The smallest of three limits. With the label ending at 70 and rows of 30 the first is 160; in
  // a window 768 high with a panel of 200 the last is 568, so the panel opens at 160.
  const int y = std::min({labelAt.y() + rowHeight + 60, 600, std::max(0, height() - RzPanel_Line->height())});
  RzPanel_Line->move(x, y);
  lGoodsName->setText(q.field("g_name").asText());
  spyj->setText(q.field("ls_dj").asText());
  lOldQty->setText(qtyText(q.field("ls_sl").asNumber()));
  xsl->setText(q.field("ls_sl").asText());
  chkDj->setChecked(false);
  // An empty setting locks the price as well. The price key still opens the panel then, but the
  // cursor goes to the quantity because spyj is disabled.
  const bool mayChangePrice = !(csPosdj == u"0"_s || csPosdj == u"False"_s || csPosdj.isEmpty());
  spyj->setEnabled(mayChangePrice);
  chkDj->setEnabled(mayChangePrice);
  RzPanel_Line->show();
  RzPanel_Line->raise();
  QLineEdit* first = lineEditMode == u"2"_s && spyj->isEnabled() ? spyj : xsl;
  first->setFocus(Qt::OtherFocusReason);
  first->selectAll();
}

// Checks the values, writes them to the current line and refreshes lines and total. A refusal
// leaves the panel open with the entry as typed.
void TF_PosMainForm::btnSaveClick() {
  // Empty text reads as 0: an empty price passes as 0, while an empty quantity is refused below.
  const double price = spyj->text().toDouble();
  const double quantity = xsl->text().toDouble();
  if (price < 0) {
    qui::info(u"单价不能为负数，请重新输入！"_s);
    return;
  }
  if (quantity <= 0) {
    qui::info(u"数量必须大于0，请重新输入！"_s);
    return;
  }
  // The id is taken before the lines are read again, so that the same line can be chosen
  // afterwards.
  const qint64 id = currentLineId();
  till::saveLinePriceAndQuantity(id, price, quantity, chkDj->isEnabled() && chkDj->isChecked());
  reopenLinesAt(id);
  updateBottomHjje();
  RzPanel_Line->hide();
  focusEntry();
}

void TF_PosMainForm::btnExitClick() {
  RzPanel_Line->hide();
  focusEntry();
}

void TF_PosMainForm::setZp() {
  const qint64 id = currentLineId();
  till::makeGiftLine(id);
  updateBottomHjje();
  reopenLinesAt(id);
  focusEntry();
}

void TF_PosMainForm::delCurrRec() {
  tbh->clear();
  till::deleteLine(currentLineId());
  reopenLinesAt(-1);
  updateBottomHjje();
  focusEntry();
}

void TF_PosMainForm::delAllRec() {
  tbh->clear();
  // Saying no still refreshes the total and goes back to the entry box; the lines are left alone.
  if (qui::question(u"您确定要删除所有信息吗！"_s)) {
    till::deleteSaleLines(gldjh->text());
    openGridViewData(gldjh->text());
  }
  updateBottomHjje();
  focusEntry();
}

// The picture key toggles: a second press hides the picture.
void TF_PosMainForm::dispPic() {
  if (Image_Goods->isVisible()) {
    Image_Goods->hide();
    return;
  }
  // The last picture is removed first, so goods without a file show an empty frame and not the
  // picture of other goods.
  Image_Goods->clear();
  const QString g = F_DataModule->Q_Posxs.eof() ? QString() : F_DataModule->Q_Posxs.field("g_sn").asText();
  const QString path = QDir(qos::dataSubDir(u"picture"_s)).filePath(g + u".jpg"_s);
  if (plainPictureName(g) && QFileInfo::exists(path)) {
    QPixmap picture(path);
    Image_Goods->setPixmap(picture.scaled(Image_Goods->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  Image_Goods->move(width() - 240, height() - 350);
  Image_Goods->show();
  Image_Goods->raise();
}

void TF_PosMainForm::suoJi() { qui::runModal(*F_Xtsd()); }

// Takes the sale to the payment form. A stock shortage stops it, or is put to the cashier as a
// question where csKc allows selling on; after that the drawer opens if it is set to open at
// payment, and the form runs.
void TF_PosMainForm::posFk() {
  const QString msg = stockShortageMessage(gldjh->text(), qui::currentKey(comCk), u"XS"_s);
  if (!msg.isEmpty()) {
    if (!strToBool(csKc)) {
      qui::info(msg);
      return;
    }
    if (!qui::question(msg)) return;
  }
  if (devices.drawerAtPayment()) openQx();
  // Until the sale is done with, a till that dies here tells at its next start what became of it.
  till::notePaymentOpen(
      {gldjh->text(), curOperatorName, till::memberSnOfCard(hy_bh->text()), qos::Clock::now().toString(kTimeFormat)});
  passValue = u"1"_s;
  showCommandForm(u"TF_Posxs_Fk"_s);
  passValue.clear();
  // Reached when the form has closed, paid or not: the till is still running, so there is nothing
  // left for the next start to settle.
  till::notePaymentDone();
  focusEntry();
}

// Member lookup, suspend and recall are the till's dialogs of their own; they register
// their actions by these keys.
void TF_PosMainForm::posHy() { runCommandAction(u"posHy"_s); }
void TF_PosMainForm::posGD() { runCommandAction(u"posGD"_s); }
void TF_PosMainForm::posJG() { runCommandAction(u"posJG"_s); }

// ---- Bottom panel ----

void TF_PosMainForm::showBottomPanel() {
  RzPanel_Bottom->show();
  // passKey holds the member's balance as text, and a text that isn't empty is the sign that a
  // member is chosen.
  const bool member = !passKey.isEmpty();
  RzPanel_Bottom1->setVisible(member);
  RzPanel_Bottom2->setVisible(!member);
  btnHelp1->setVisible(!member);
  btnHelp2->hide();
}

void TF_PosMainForm::clearMemberLabels() {
  for (QLabel* l : {hy_bh, hy_name, hl_name, hl_zk, hy_jf, hy_zhye}) l->clear();
}

// Fills the member labels and sets passKey to the balance. An unknown member leaves the labels
// empty and passKey as it was. The left join keeps a member whose level is missing; the level's
// name and discount are then empty.
void TF_PosMainForm::showMember(const QString& memberSn) {
  clearMemberLabels();
  if (memberSn.isEmpty()) return;
  QVariantMap params{{u"m"_s, memberSn}};
  bindMoneyDecimals(params);
  openSelect(u"select h.hy_bh, h.hy_name, h.hy_jf, "_s + roundedMoneySql(u"h.hy_zhje"_s) +
                 u" as hy_zhje, l.hl_name, l.hl_zk from jxc_hyxx h left join jxc_hyfl l on l.hl_sn = h.hl_sn "
                 "where h.hy_sn = :m order by h.id limit 1"_s,
             params);
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    passKey = q.field("hy_zhje").asText();
    hy_bh->setText(q.field("hy_bh").asText());
    hy_name->setText(q.field("hy_name").asText());
    hy_jf->setText(q.field("hy_jf").asText());
    hl_name->setText(q.field("hl_name").asText());
    hl_zk->setText(q.field("hl_zk").asText());
    hy_zhye->setText(moneyText(passKey.toDouble()));
  }
  // The query object belongs to the data module and is shared, so it is closed as soon as the
  // values are copied.
  q.close();
}

void TF_PosMainForm::btnHelp1Click() {
  RzPanel_Bottom->hide();
  btnHelp1->hide();
  btnHelp2->show();
}

void TF_PosMainForm::btnHelp2Click() {
  RzPanel_Bottom->show();
  btnHelp1->show();
  btnHelp2->hide();
}

void TF_PosMainForm::btnCloseClick() {
  // The lines were added with this member's card and discount, so the member can't be dropped
  // under them.
  if (saleHasLines()) {
    qui::info(u"正在销售商品，不能隐藏会员信息！"_s);
    return;
  }
  // Hides the whole bottom but leaves the legend chosen inside it, so that the up arrow or F1
  // brings the legend back.
  RzPanel_Bottom->hide();
  RzPanel_Bottom1->hide();
  RzPanel_Bottom2->show();
  passKey.clear();
  clearMemberLabels();
  btnHelp1->hide();
  btnHelp2->show();
}

// ---- Menu ----

void TF_PosMainForm::showMenu() { PopupMenu1->popup(btnMenu->mapToGlobal(QPoint(0, 25))); }

void TF_PosMainForm::runMenuForm(const QString& formName) {
  showCommandForm(formName);
  focusEntry();
}

void TF_PosMainForm::changeGridFont() {
  QFontDialog dialog(gridLines->font(), this);
  if (qui::runModal(dialog) != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  // A font set in pixels reports a point size of -1 and is stored as 14.
  const int size = chosen.pointSize() > 0 ? chosen.pointSize() : 14;
  // Deleting and inserting in one transaction keeps a single row; a failure between the two
  // doesn't lose the old size.
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(u"delete from jxc_posfont"_s);
  execSql(u"insert into jxc_posfont (font_size) values (:s)"_s, {{u"s"_s, QString::number(size)}});
  t.commit();
  QFont f = gridLines->font();
  f.setPointSize(size);
  gridLines->setFont(f);
}

void TF_PosMainForm::topUpMember() {
  if (hy_bh->text().isEmpty()) {
    qui::info(u"请先选中会员，然后才能充值！"_s);
    return;
  }
  // The member's internal number goes to the form through openMode, and "ok" in callerForm is its
  // answer. Both are cleared afterwards, so the next form doesn't find them.
  openMode = queryValue(u"select hy_sn from jxc_hyxx where hy_bh = :b order by id limit 1"_s,
                        {{u"b"_s, hy_bh->text()}});
  callerForm.clear();
  showCommandForm(u"TF_Hyxf"_s);
  openMode.clear();
  if (callerForm == u"ok"_s) {
    QVariantMap params{{u"b"_s, hy_bh->text()}};
    bindMoneyDecimals(params);
    // The new balance is read back from the database instead of being added up here, and both
    // passKey and the label follow it.
    passKey = queryValue(
        u"select "_s + roundedMoneySql(u"hy_zhje"_s) + u" from jxc_hyxx where hy_bh = :b order by id limit 1"_s,
        params);
    hy_zhye->setText(moneyText(passKey.toDouble()));
    qui::info(u"会员充值成功！"_s);
  }
  callerForm.clear();
}

// Opens a form that needs a supervisor. The dialog reports through authOperatorName; with an empty
// name the form doesn't open. The clearing beforehand shuts out an earlier approval, and the one
// afterwards ends this approval with the form.
void TF_PosMainForm::authorisedForm(const QString& title, const QString& formName) {
  QDialog* authorisation = commandForm(u"TF_Posxs_Login"_s);
  if (!authorisation) return;
  authOperatorName.clear();
  authRoleSn.clear();
  authorisation->setWindowTitle(title);
  qui::runModal(*authorisation);
  if (!authOperatorName.isEmpty()) showCommandForm(formName);
  authOperatorName.clear();
  authRoleSn.clear();
}

void TF_PosMainForm::shiftHandOver() {
  if (saleHasLines()) {
    qui::info(u"系统处于销售状态，不能换班！"_s);
    return;
  }
  // The form answers "1" when the shift has been handed over; another ending leaves the till as it
  // is. After a handover the till closes, so the next cashier logs in afresh.
  openParam.clear();
  showCommandForm(u"TF_Posxs_Hb"_s);
  if (openParam == u"1"_s) {
    openParam.clear();
    shiftStartTime = qos::Clock::now().toString(kTimeFormat);
    closeTill();
  }
}

// ---- Closing ----

void TF_PosMainForm::closeTill() { reject(); }

// Decides whether the window may close. Unsaved lines are asked about first: cancel stays, yes
// opens the payment, no deletes them. Then the cashier confirms leaving, and a no there keeps the
// till open even when the lines have just been deleted.
bool TF_PosMainForm::formCloseQuery() {
  // Without a login there is no sale to ask about, and a close that is already under way isn't
  // questioned again.
  if (closing_ || !loggedIn) return true;
  if (saleHasLines()) {
    switch (qui::questionWithCancel(u"所选商品还未保存，是否保存？"_s)) {
      case qui::Answer::Cancel:
        return false;
      case qui::Answer::Yes:
        try {
          posFk();
        } catch (...) {
          // Whatever the payment raised, the close goes on.
        }
        break;
      case qui::Answer::No:
        till::deleteSaleLines(gldjh->text());
        openGridViewData(gldjh->text());
        updateBottomHjje();
        break;
    }
  }
  if (!qui::question(u"是否要退出POS系统？"_s)) return false;
  try {
    // Lines still stored under this number are removed, so that leaving doesn't keep an unfinished
    // sale.
    till::deleteSaleLines(gldjh->text());
    passKey.clear();
    F_DataModule->Q_Posxs.close();
    F_DataModule->Q_PosGoods.close();
    writeLog(u"退出POS系统"_s);
  } catch (...) {
    // A broken database still lets the cashier leave.
  }
  // Set before terminateApplication, so a close query that follows from it is answered at once.
  closing_ = true;
  ClockTimer.stop();
  terminateApplication();
  return true;
}
