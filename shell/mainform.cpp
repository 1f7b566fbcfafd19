/*
 * Builds and runs the back office's main window: top bar, page column, one panel per page and
 * status bar, filled from the lists of mainpages. Controls are kept by name in controls_, and
 * clickButton turns a button's name into a command run through the command table. The first show
 * runs FormShow with the login and then FormActivate; coming back from another window of the
 * program runs FormActivate again, which reloads the parameters and reapplies the page rules. An
 * application-wide event filter feeds the window's keys to FormKeyDown and refits the status
 * panes.
 */
#include "shell/mainform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/company.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/para.h"
#include "core/regionalformat.h"
#include "core/rights.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "coreui/glyphicons.h"
#include "coreui/locationpane.h"
#include "coreui/login.h"
#include "coreui/rightrefusal.h"
#include "coreui/skin.h"
#include "coreui/xtsd.h"
#include "platform/os/clock.h"
#include "platform/os/desktop.h"
#include "platform/os/programdir.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/statusnote.h"
#include "shell/commands.h"
#include "shell/mainpages.h"

namespace {

const QString kFont = QStringLiteral("Noto Sans CJK SC");

// The client area: the background tile repeated over the whole window.
class TiledBackground : public QWidget {
 public:
  TiledBackground(const QPixmap& tile, QWidget* parent) : QWidget(parent), tile_(tile) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The steps are the tile's own size, so the tiles meet without gaps: a tile 200 wide in a
    // window of 1024 is drawn at 0, 200 and so on to 1000, the last one clipped. The tile must not
    // be empty, for with a height of 0 y would never advance.
    for (int y = 0; y < height(); y += tile_.height())
      for (int x = 0; x < width(); x += tile_.width()) p.drawPixmap(x, y, tile_);
  }

 private:
  // A reference, not a copy: the pixmap must live as long as this widget paints. The main window
  // passes its own background_ member.
  const QPixmap& tile_;
};

// The banner of the top bar.
class Banner : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x24, 0x5f, 0xa8));
    g.setColorAt(1, QColor(0x17, 0x42, 0x7a));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(0, height() - 1, width(), height() - 1);
  }
};

// A page's centre panel; its background picture is one of the page's variants
// ("img_Menu1_Center", "img_Menu1_Center1" ...), drawn as a soft card. Its buttons' icons
// grow with the card, so a large screen shows larger buttons rather than more blank.
class CentrePanel : public QWidget {
 public:
  using QWidget::QWidget;
  // The name is kept as a property only; paintEvent draws the same card whichever variant is set.
  void setBackground(const QString& name) {
    setProperty("background", name);
    update();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // A card of 1200 by 700 gives min(75, 77) = 75, so the buttons may grow to 225 by 187. One of
    // 800 by 450 gives 50, which is raised to 52.
    const int icon = std::clamp(std::min(width() / 16, height() / 9), 52, 84);
    // Only direct children are searched, so the page's command buttons must have the card itself
    // as their parent, as buildPages arranges.
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      button->setIconSize(QSize(icon, icon));
      button->setMaximumSize(icon * 3, icon * 5 / 2);
    }
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xd5, 0xe0, 0xee));
    p.setBrush(QColor(255, 255, 255, 225));
    // The inset of half a pixel puts the one-pixel outline on whole pixels; without it
    // antialiasing would smear the line and the widget's edge would cut it.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

// Makes either a large page button that grows with its card or a small shortcut button of fixed
// size. The caller still has to connect the click and enter the button in controls_ under the same
// name.
QToolButton* makeCommandButton(const PageButton& item, const QColor& tile, QWidget* parent, bool large) {
  auto* button = new QToolButton(parent);
  button->setObjectName(item.name);
  button->setText(item.caption);
  button->setIcon(glyphIcon(commandGlyph(item.command), tile));
  QFont f(kFont);
  f.setPointSize(large ? 11 : 10);
  button->setFont(f);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoRaise(true);
  if (large) {
    // Page buttons grow with the window, from what a 1024-pixel screen leaves them.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A starting value: CentrePanel::resizeEvent sets the icon size and the maximum size anew,
    // while the minimum size given below stays.
    button->setIconSize(QSize(52, 52));
    // Never narrower than its caption: a squeezed button shows "销售…查询".
    button->setMinimumSize(std::max(86, QFontMetrics(f).horizontalAdvance(item.caption) + 16), 96);
    button->setMaximumSize(152, 132);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  } else {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(30, 30));
    button->setFixedSize(150, 44);
  }
  // A tool button takes the focus by Tab alone unless told otherwise; this lets a click give it
  // too.
  button->setFocusPolicy(Qt::StrongFocus);
  button->setStyleSheet(QStringLiteral(
      "QToolButton { border: 1px solid transparent; border-radius: 8px; background: transparent; color: #1d2b3a; "
      "padding: 4px; text-align: left; }"
      "QToolButton:hover { background: rgba(47,125,200,0.10); border-color: rgba(47,125,200,0.35); }"
      "QToolButton:focus { border: 2px solid #e08a1e; background: rgba(224,138,30,0.10); }"
      "QToolButton:pressed { background: rgba(47,125,200,0.22); }"));
  return button;
}

void openLink() { qos::openWithDesktop(makerWebsite); }

}  // namespace

// Builds everything that needs neither an operator nor parameters. Login and parameter loading
// wait for the first show, so the window can be created before anybody is logged in.
TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("F_MainForm"));
  background_ = backgroundTile();  // the "bg" bitmap
  // Maximised; its normal size is the screen's free area, so it also fills the screen where
  // no window manager maximises it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  setWindowState(Qt::WindowMaximized);

  auto* client = new TiledBackground(background_, this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  auto* outer = new QVBoxLayout(client);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  RzPanel_Top = new Banner(client);
  RzPanel_Top->setObjectName(QStringLiteral("RzPanel_Top"));
  outer->addWidget(RzPanel_Top);
  buildTopBar();

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 14, 14);
  body->setSpacing(14);
  outer->addLayout(body, 1);
  RzPanel_Left = new QWidget(client);
  RzPanel_Left->setObjectName(QStringLiteral("RzPanel_Left"));
  body->addWidget(RzPanel_Left);
  buildPageColumn();
  auto* pageHost = new QWidget(client);
  pageHost->setObjectName(QStringLiteral("pageHost"));
  body->addWidget(pageHost, 1);
  buildPages(pageHost);
  buildStatusBar();

  PopupMenu_Pos = new QMenu(this);
  PopupMenu_Pos->setObjectName(QStringLiteral("PopupMenu_Pos"));
  for (const PageButton& item : tillReportItems()) {
    QAction* action = PopupMenu_Pos->addAction(item.caption);
    action->setObjectName(item.name);
    // The handler outlives the loop, so it captures its own copy of the key rather than a
    // reference to item.
    const QString key = item.command;
    connect(action, &QAction::triggered, this, [key] { runCommand(key); });
  }
  QAction* posDay = PopupMenu_Pos->addAction(QStringLiteral("POS日结管理(&Z)"));
  posDay->setObjectName(QStringLiteral("btn_Posrj"));
  posDay->setVisible(false);

  Timer1.setObjectName(QStringLiteral("Timer1"));
  TimerBackUp.setObjectName(QStringLiteral("TimerBackUp"));
  // Connected here but not running yet: FormShow starts Timer1 after the login, and
  // applyBackupInterval decides about TimerBackUp.
  connect(&Timer1, &QTimer::timeout, this, &TF_MainForm::Timer1Timer);
  connect(&TimerBackUp, &QTimer::timeout, this, &TF_MainForm::TimerBackUpTimer);

  // These three keys have no form in the command table, so runMainCommand looks for an action
  // registered under them. The actions hold this window's pointer and must be taken back in the
  // destructor.
  registerCommandAction(QStringLiteral("hbgl"), [this] { btn_HbglClick(); });
  registerCommandAction(QStringLiteral("tcxt"), [this] { close(); });
  registerCommandAction(QStringLiteral("qtxscx"), [this] { btn_Menu4_BtnBClick(); });
  // Installed on the application, so that F1, F2 and Escape work whichever control has the focus.
  // In return eventFilter is called for events of every object in the program and has to sort them
  // out quickly.
  qApp->installEventFilter(this);
  menu1_btnClick();
}

// Takes back what the constructor hooked up outside the window: the event filter, the status line
// callback and the three command actions. The callback and the actions capture this and would
// otherwise call into a destroyed window.
TF_MainForm::~TF_MainForm() {
  qApp->removeEventFilter(this);
  qui::setStatusLine({});
  for (const char* key : {"hbgl", "tcxt", "qtxscx"}) registerCommandAction(QString::fromLatin1(key), {});
}

// Puts title and link on the left and the topButtons() on the right, held apart by a stretch. The
// buttons enter controls_ under their item names, which is how clickButton and setVisibleNamed
// refer to them.
void TF_MainForm::buildTopBar() {
  RzPanel_Top->setFixedHeight(92);
  auto* row = new QHBoxLayout(RzPanel_Top);
  row->setContentsMargins(18, 6, 18, 6);
  auto* brand = new QVBoxLayout;
  auto* title = new QLabel(RzPanel_Top);
  title->setObjectName(QStringLiteral("img_top_left"));
  QFont tf(kFont);
  tf.setPointSize(18);
  tf.setBold(true);
  title->setFont(tf);
  title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  title->setText(QStringLiteral("进销存管理系统"));
  homeUrl = new QLabel(RzPanel_Top);
  homeUrl->setObjectName(QStringLiteral("homeUrl"));
  homeUrl->setStyleSheet(QStringLiteral("color: #cfe2ff; background: transparent;"));
  homeUrl->setCursor(Qt::PointingHandCursor);
  // A label has no clicked signal; eventFilter catches the mouse release and opens the link.
  homeUrl->installEventFilter(this);
  brand->addStretch();
  brand->addWidget(title);
  brand->addWidget(homeUrl);
  brand->addStretch();
  row->addLayout(brand);
  row->addStretch(1);
  auto* mid = new QWidget(RzPanel_Top);
  mid->setObjectName(QStringLiteral("img_top_mid"));
  row->addWidget(mid);
  for (const PageButton& item : topButtons()) {
    auto* button = new QToolButton(RzPanel_Top);
    button->setObjectName(item.name);
    button->setText(item.caption);
    button->setIcon(glyphIcon(commandGlyph(item.command), QColor(255, 255, 255, 50)));
    button->setIconSize(QSize(40, 40));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(84, 78);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont f(kFont);
    f.setPointSize(10);
    button->setFont(f);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; border: 2px solid transparent; border-radius: 8px; background: transparent; }"
        "QToolButton:hover { background: rgba(255,255,255,0.16); }"
        "QToolButton:focus { border-color: #ffc45c; background: rgba(255,255,255,0.12); }"));
    button->setFocusPolicy(Qt::StrongFocus);
    const QString name = item.name;
    // The name is captured, not the command: clickButton looks the command up when the click
    // comes.
    connect(button, &QToolButton::clicked, this, [this, name] { clickButton(name); });
    controls_.insert(item.name, button);
    row->addWidget(button);
  }
  auto* right = new QWidget(RzPanel_Top);
  right->setObjectName(QStringLiteral("img_top_right"));
  row->addWidget(right);
}

void TF_MainForm::buildPageColumn() {
  RzPanel_Left->setFixedWidth(176);
  RzPanel_Left->setAttribute(Qt::WA_StyledBackground);
  RzPanel_Left->setStyleSheet(QStringLiteral("#RzPanel_Left { background: #1d3557; }"));
  auto* column = new QVBoxLayout(RzPanel_Left);
  column->setContentsMargins(10, 16, 10, 12);
  column->setSpacing(6);
  auto* group = new QButtonGroup(this);
  // Exclusive, so checking one page button releases the one before; showPage therefore only checks
  // the new one.
  group->setExclusive(true);
  for (const MainPage& page : mainPages()) {
    auto* button = new QToolButton(RzPanel_Left);
    button->setObjectName(page.pageButton);
    button->setText(page.caption);
    button->setIcon(glyphIcon(page.glyph, page.colour));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setFixedSize(156, 52);
    button->setCursor(Qt::PointingHandCursor);
    QFont f(kFont);
    f.setPointSize(12);
    f.setBold(true);
    button->setFont(f);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: #e6eef8; border: none; border-radius: 8px; background: transparent; "
                       "padding-left: 8px; text-align: left; }"
                       "QToolButton:hover { background: rgba(255,255,255,0.10); }"
                       "QToolButton:checked { background: #f4f7fb; color: #1d3557; }"
                       "QToolButton:focus { border: 2px solid #ffc45c; }"));
    button->setFocusPolicy(Qt::StrongFocus);
    group->addButton(button);
    const QString name = page.pageButton;
    connect(button, &QToolButton::clicked, this, [this, name] { showPage(name); });
    controls_.insert(page.pageButton, button);
    column->addWidget(button);
  }
  column->addStretch(1);
  auto* logo = new QLabel(RzPanel_Left);
  logo->setObjectName(QStringLiteral("img_Left_Logo"));
  logo->setPixmap(glyphPixmap(Glyph::Warehouse, QColor(0x2f, 0x7d, 0xc8), 44));
  logo->setAlignment(Qt::AlignCenter);
  column->addWidget(logo);
  homeUrl_Left = new QLabel(RzPanel_Left);
  homeUrl_Left->setObjectName(QStringLiteral("homeUrl_Left"));
  homeUrl_Left->setStyleSheet(QStringLiteral("color: #aac4e6; background: transparent;"));
  homeUrl_Left->setAlignment(Qt::AlignCenter);
  homeUrl_Left->setWordWrap(true);
  homeUrl_Left->setCursor(Qt::PointingHandCursor);
  homeUrl_Left->installEventFilter(this);
  column->addWidget(homeUrl_Left);
}

// Makes one panel per page, each with a centre card of large buttons and a strip of shortcuts on
// the right. All panels lie in the same grid cell, and showPage switches between them by
// visibility. A panel is entered twice: in controls_ under its own name and in pagePanels_ under
// the name of its page button.
void TF_MainForm::buildPages(QWidget* host) {
  auto* stack = new QGridLayout(host);
  stack->setContentsMargins(0, 14, 0, 0);
  for (const MainPage& page : mainPages()) {
    auto* panel = new QWidget(host);
    panel->setObjectName(page.panel);
    // "RzPanel_Menu1" gives "Menu1", from which "Menu1_Center", "img_Menu1_Center" and
    // "RzPanel_Menu1_Right" are formed. applyPageRules finds the cards by these names, so both
    // places must agree.
    const QString stem = page.panel.mid(QStringLiteral("RzPanel_").size());  // "Menu1"
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* centre = new CentrePanel(panel);
    centre->setObjectName(stem + QStringLiteral("_Center"));
    centre->setBackground(QStringLiteral("img_") + stem + QStringLiteral("_Center"));
    controls_.insert(centre->objectName(), centre);
    auto* rows = new QVBoxLayout(centre);
    rows->setContentsMargins(16, 20, 16, 20);
    rows->setSpacing(14);
    auto* heading = new QLabel(page.caption, centre);
    QFont hf(kFont);
    hf.setPointSize(15);
    hf.setBold(true);
    heading->setFont(hf);
    heading->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(page.colour.name()));
    rows->addWidget(heading);
    // Each row of buttons in the middle of the card: the buttons share what the window adds
    // up to their largest size, the blanks at both ends and above and below take the rest.
    rows->addStretch(1);
    QList<QHBoxLayout*> rowLayouts;
    for (const PageButton& item : page.centre) {
      // Rows are made when first needed, item.row counting from 0. A button in row 2 while only
      // row 0 exists adds rows 1 and 2; the list order of the items then decides their order
      // within a row.
      while (rowLayouts.size() <= item.row) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addStretch(1);
        rows->addLayout(row);
        rowLayouts.append(row);
      }
      QToolButton* button = makeCommandButton(item, page.colour, centre, true);
      const QString name = item.name;
      connect(button, &QToolButton::clicked, this, [this, name] { clickButton(name); });
      controls_.insert(item.name, button);
      // Weight 2 against the 1 of the blank at either end: four buttons claim 8 parts of 10 of the
      // row, until their maximum size stops them.
      rowLayouts[item.row]->addWidget(button, 2);
    }
    // Added only when all buttons are placed; put in earlier, the blank would stand between
    // buttons instead of behind the last one.
    for (QHBoxLayout* row : rowLayouts) row->addStretch(1);
    rows->addStretch(2);
    layout->addWidget(centre, 1);

    auto* right = new QWidget(panel);
    right->setObjectName(QStringLiteral("RzPanel_") + stem + QStringLiteral("_Right"));
    right->setAttribute(Qt::WA_StyledBackground);
    // The rule names this one panel by its object name; without the selector the labels and
    // buttons inside would take over the border and background.
    right->setStyleSheet(QStringLiteral("#%1 { background: rgba(255,255,255,0.85); border: 1px solid #d5e0ee; "
                                        "border-radius: 10px; }")
                             .arg(right->objectName()));
    right->setFixedWidth(176);
    auto* shortcuts = new QVBoxLayout(right);
    shortcuts->setContentsMargins(12, 16, 12, 16);
    shortcuts->setSpacing(8);
    auto* shortcutTitle = new QLabel(QStringLiteral("快捷入口"), right);
    QFont sf(kFont);
    sf.setPointSize(11);
    sf.setBold(true);
    shortcutTitle->setFont(sf);
    shortcutTitle->setStyleSheet(QStringLiteral("color: #4f5f78; background: transparent; border: none;"));
    shortcuts->addWidget(shortcutTitle);
    for (const PageButton& item : page.right) {
      QToolButton* button = makeCommandButton(item, QColor(0x5b, 0x7d, 0xa6), right, false);
      const QString name = item.name;
      connect(button, &QToolButton::clicked, this, [this, name] { clickButton(name); });
      controls_.insert(item.name, button);
      shortcuts->addWidget(button);
    }
    shortcuts->addStretch(1);
    layout->addWidget(right);

    stack->addWidget(panel, 0, 0);
    controls_.insert(page.panel, panel);
    pagePanels_.insert(page.pageButton, panel);
  }
  // Hidden from the start and shown by nothing: 帐套管理 and the three spare buttons.
  for (const char* name : {"btn_Menu6_Right1", "btn_Menu6_Right2", "btn_Menu6_Right3", "btn_Menu6_Right4"})
    setVisibleNamed(QString::fromLatin1(name), false);
}

// Adds the panes from left to right. Database, note and help panes ignore the width their text
// asks for and share the spare room by stretch; the other panes take the width of their text.
void TF_MainForm::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("RzPanel_Foot"));
  QFont f(kFont);
  f.setPointSize(10);
  // Makes a label, adds it to the bar and enters it in controls_, so panes can be reached by name
  // like the buttons.
  auto pane = [&](const char* name, int stretch) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(f);
    label->setContentsMargins(8, 2, 8, 2);
    bar->addWidget(label, stretch);
    controls_.insert(label->objectName(), label);
    return label;
  };
  RzStatusPane_Rj = pane("RzStatusPane_Rj", 0);
  RzStatusPane_Admin = pane("RzStatusPane_Admin", 0);
  // Where the database is: it yields its room to a note, down to the file's words.
  RzStatusPane_Db = pane("RzStatusPane_Db", 1);
  // Ignored lets the layout make the pane narrower than its text; eventFilter calls
  // fitDatabaseLocation at each resize to suit the text to the width.
  RzStatusPane_Db->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  RzStatusPane_Db->setContentsMargins(4, 2, 4, 2);
  RzStatusPane_Db->installEventFilter(this);
  RzClockStatus1 = pane("RzClockStatus1", 0);
  // What the last save, audit or export of a form did (platform/ui/statusnote.h).
  // The note and the help line share the room the fixed panes leave, the note the larger
  // part; neither widens the window, the whole note stands in its tooltip.
  RzStatusPane_Note = pane("RzStatusPane_Note", 4);
  RzStatusPane_Note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Until a form has something to tell, the help line has the room.
  RzStatusPane_Note->hide();
  qui::setStatusLine([this](const QString& note) {
    // The whole note is kept apart from the label's text, which fitNotePane may shorten; a wider
    // window can then bring the full wording back.
    RzStatusPane_Note->setProperty("fullText", note);
    RzStatusPane_Note->setToolTip(note);
    // An empty note hides the pane. If showing it changes its width, the resize event runs
    // fitNotePane once more with the final size.
    RzStatusPane_Note->setVisible(!note.isEmpty());
    fitNotePane();
  });
  RzStatusPane_Note->installEventFilter(this);
  RzStatusPane_Help = pane("RzStatusPane_Help", 1);
  RzStatusPane_Help->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  RzStatusPane_Btns = pane("RzStatusPane_Btns", 0);
  RzStatusPane_Btns->setText(QStringLiteral("按F2键锁定屏幕"));
  RzStatusPane_Help->setCursor(Qt::PointingHandCursor);
  RzStatusPane_Help->installEventFilter(this);
  RzStatusPane_Rj->setText(brandShort + QStringLiteral("软件"));
  auto* clock = new qui::FormTimer(this);
  clock->setObjectName(QStringLiteral("RzClockTimer"));
  auto tick = [this] { RzClockStatus1->setText(qos::Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); };
  connect(clock, &QTimer::timeout, this, tick);
  clock->start(1000);
  // The first tick is made by hand, or the pane would stay empty for the first second.
  tick();
}

QWidget* TF_MainForm::controlNamed(const QString& name) const { return controls_.value(name, nullptr); }

// Null for an unknown name and also for a name that belongs to something other than a tool button.
QToolButton* TF_MainForm::button(const QString& name) const { return qobject_cast<QToolButton*>(controlNamed(name)); }

// An unknown name is passed over without a message, so a misspelt name in a page rule simply has
// no effect.
void TF_MainForm::setVisibleNamed(const QString& name, bool visible) {
  if (QWidget* w = controlNamed(name)) w->setVisible(visible);
}

// Chooses a page's buttons from the system parameters just before the page is shown. Parameters
// may have changed since the last time, so the buttons that depend on them are set both ways,
// hidden as well as shown. Pages other than Menu1, Menu2, Menu4 and Menu8 have no rules and stay
// as built.
void TF_MainForm::applyPageRules(const QString& panel) {
  auto show = [this](std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names) setVisibleNamed(QString::fromLatin1(name), visible);
  };
  // The cast is unchecked: the name must be that of a CentrePanel entered by buildPages.
  auto centre = [this](const char* stem) { return static_cast<CentrePanel*>(controlNamed(QString::fromLatin1(stem))); };
  if (panel == QStringLiteral("RzPanel_Menu1")) {
    // Two switches give four cases. All the variable buttons are hidden first, so each case names
    // only its own: neither shows Btn1, stock-in alone Btn1 and Btn6, orders alone Btn8 and Btn7,
    // both together Btn8, Btn9 and BtnA. Btn2 is shown in every case.
    const bool stockIn = strToBool(csSprk), orders = strToBool(csCs007);
    show({"btn_Menu1_Btn1", "btn_Menu1_Btn6", "btn_Menu1_Btn7", "btn_Menu1_Btn8", "btn_Menu1_Btn9", "btn_Menu1_BtnA"},
         false);
    QString background = QStringLiteral("img_Menu1_Center1");
    if (!stockIn && !orders) {
      show({"btn_Menu1_Btn1"}, true);
      background = QStringLiteral("img_Menu1_Center");
    } else if (stockIn && !orders) {
      show({"btn_Menu1_Btn1", "btn_Menu1_Btn6"}, true);
    } else if (!stockIn && orders) {
      show({"btn_Menu1_Btn8", "btn_Menu1_Btn7"}, true);
    } else {
      show({"btn_Menu1_Btn8", "btn_Menu1_Btn9", "btn_Menu1_BtnA"}, true);
      background = QStringLiteral("img_Menu1_Center2");
    }
    show({"btn_Menu1_Btn2"}, true);
    centre("Menu1_Center")->setBackground(background);
  } else if (panel == QStringLiteral("RzPanel_Menu2")) {
    // With orders on, three buttons replace the two of the plain page; the sets share no button,
    // so one condition and its opposite cover both.
    const bool orders = strToBool(csCs008);
    show({"btn_Menu2_Btn1", "btn_Menu2_Btn8"}, !orders);
    show({"btn_Menu2_BtnB", "btn_Menu2_BtnA", "btn_Menu2_Btn9"}, orders);
    centre("Menu2_Center")
        ->setBackground(orders ? QStringLiteral("img_Menu2_Center") : QStringLiteral("img_Menu2_Center2"));
    show({"btn_Menu2_Btn3"}, strToBool(csSpck));
    const bool waybills = strToBool(csKddy);
    show({"btn_Menu2_Btn2"}, waybills);
    // Btn2 and Btn7 exclude each other; one of the two is always shown.
    show({"btn_Menu2_Btn7"}, !waybills);
  } else if (panel == QStringLiteral("RzPanel_Menu4")) {
    // The same exchange between BtnC and Btn5.
    const bool mobile = strToBool(csWxzf);
    show({"btn_Menu4_BtnC"}, mobile);
    show({"btn_Menu4_Btn5"}, !mobile);
  } else if (panel == QStringLiteral("RzPanel_Menu8")) {
    const bool invoices = strToBool(csKp);
    show({"btn_Menu8_Btn7", "btn_Menu8_Btn8"}, invoices);
    centre("Menu8_Center")
        ->setBackground(invoices ? QStringLiteral("img_Menu8_Center") : QStringLiteral("img_Menu8_Center2"));
  }
}

// Switches to the page of that button; an unknown name leaves the present page standing. The rules
// run while the panel is still hidden, so no button of an outdated setting appears for a moment.
void TF_MainForm::showPage(const QString& pageButton) {
  QWidget* target = pagePanels_.value(pageButton, nullptr);
  if (!target) return;
  applyPageRules(target->objectName());
  target->setVisible(true);
  // The old panels are hidden only after the new one is shown, so the area is never left without a
  // page. as_const keeps the loop from detaching the shared container.
  for (QWidget* panel : std::as_const(pagePanels_))
    if (panel != target) panel->setVisible(false);
  // A click has checked the button already; this is for pages chosen by code, as FormActivate
  // does.
  if (auto* b = button(pageButton)) b->setChecked(true);
}

QString TF_MainForm::currentPage() const {
  // isHidden asks about the panel itself. isVisible would be false for every panel while the main
  // window is hidden, and the current page would be lost.
  for (QWidget* panel : pagePanels_)
    if (!panel->isHidden()) return panel->objectName();
  return {};
}

// Like currentPage, but gives the key showPage expects. If no panel is shown it falls back to the
// first page's button, so FormActivate has a page to open.
QString TF_MainForm::currentPageButton() const {
  for (auto it = pagePanels_.cbegin(); it != pagePanels_.cend(); ++it)
    if (!it.value()->isHidden()) return it.key();
  return QStringLiteral("menu1_btn");
}

// Searches the top buttons, then each page's centre and right-hand lists, and takes the first item
// of that name. A name without an item, or an item without a command, does nothing; the rights are
// checked later, by the command itself.
void TF_MainForm::clickButton(const QString& name) {
  auto find = [&](const QList<PageButton>& list) -> const PageButton* {
    for (const PageButton& item : list)
      if (item.name == name) return &item;
    return nullptr;
  };
  const PageButton* item = find(topButtons());
  for (const MainPage& page : mainPages()) {
    if (item) break;
    item = find(page.centre);
    if (!item) item = find(page.right);
  }
  if (item && !item->command.isEmpty()) runCommand(item->command);
}

void TF_MainForm::dispMsg(const QString& name) { showRightRefusal(name); }

// Changes the operator without leaving the program. openMode is "hb" only while the login is open
// and is emptied right after, so it does not carry over to anything opened later. The panes and
// the parameters are then renewed for whoever is logged in now.
void TF_MainForm::btn_HbglClick() {
  openMode = QStringLiteral("hb");
  qui::runModal(*F_Login());
  openMode.clear();
  RzStatusPane_Admin->setText(QStringLiteral("操作员：") + curOperatorName);
  RzStatusPane_Rj->setText(QStringLiteral("当前帐套:") + productTitle);
  loadSysParams();
}

void TF_MainForm::btn_Menu4_BtnBClick() {
  QToolButton* anchor = button(QStringLiteral("btn_Menu4_BtnB"));
  // The offset is measured from the button's top left corner: a button at 500, 300 on the screen
  // gets its menu at 465, 378. Without the button the menu opens at the mouse pointer.
  const QPoint at = anchor ? anchor->mapToGlobal(QPoint(-35, 78)) : QCursor::pos();
  // popup returns at once; the chosen entry runs its command later, through its triggered signal.
  PopupMenu_Pos->popup(at);
}

// Runs the start sequence on the first show only; shown_ is set before it begins, so a show event
// arriving during the login cannot start it again.
void TF_MainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  inFirstShow_ = true;
  // Clears the flag on every way out, the early return and an exception included; otherwise
  // activate() would stay blocked for good.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inFirstShow_};
  FormShow();
  // Without a login FormShow has hidden the window already, and nothing that needs an operator or
  // parameters may follow.
  if (!loggedIn) return;
  // Cleared before the guard would do it, so activate() is open again from here; repeated calls
  // are now held off by activating_ in FormActivate.
  inFirstShow_ = false;
  FormActivate();
}

// Sets the titles, applies the skin and then waits in the modal login. Texts naming the operator
// and the account set come after it, since only then are they known.
void TF_MainForm::FormShow() {
  setWindowTitle(brandShort + QStringLiteral("沧朴管理系统 ") + editionLabel);
  RzStatusPane_Rj->setText(brandShort + QStringLiteral("软件"));
  const QString link = QStringLiteral("管理软件  ") + brandShort + QStringLiteral("是专家");
  homeUrl->setText(link);
  homeUrl_Left->setText(link);

  applyShopSkin();
  showDatabaseLocation(RzStatusPane_Db);

  qui::runModal(*F_Login());
  if (!loggedIn) {
    hide();  // the login has ended the program
    return;
  }
  RzStatusPane_Admin->setText(QStringLiteral("操作员：") + curOperatorName);
  RzStatusPane_Rj->setText(QStringLiteral("当前帐套:") + productTitle);
  // The short delay lets the start sequence finish before the reminder forms open; Timer1Timer
  // stops the timer at its first tick.
  Timer1.start(200);
}

// Does nothing while the first show is still at the login. Clearing leftForOtherWindow_ keeps a
// WindowActivate event that follows from running FormActivate a second time.
void TF_MainForm::activate() {
  if (inFirstShow_) return;
  leftForOtherWindow_ = false;
  FormActivate();
}

// Brings the window up to date whenever it comes to the front: date format, parameters, page, help
// line, stock rows, titles and backup timer.
void TF_MainForm::FormActivate() {
  // Steps inside may activate the window again; such a nested call ends here. It returns before
  // the guard below exists and so cannot clear the flag of the outer call.
  if (activating_) return;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{activating_};
  activating_ = true;

  // The program keeps the date format it started with; here without a message.
  const QDate today = qos::Clock::today();
  // Compares today's date as written, not the format strings: a setting of yyyy/M/d writes
  // slashes, differs and is replaced.
  if (today.toString(regionalFormat().shortDateFormat()) != today.toString(QStringLiteral("yyyy-MM-dd")))
    regionalFormat().setDateFormat(QStringLiteral("-"), QStringLiteral("yyyy-MM-dd"));

  // Has to come before showPage, whose page rules read the parameters loaded here.
  loadSysParams();
  // Coming back from a form keeps the operator on the page it was opened from, shown under
  // the parameters as they are now.
  showPage(currentPageButton());
  homeUrl->setProperty("link", makerWebsite);
  homeUrl_Left->setProperty("link", makerWebsite);
  RzStatusPane_Help->setProperty(
      "fullText", QStringLiteral("按F1键查看帮助文档  ") + makerWebsite + QStringLiteral("        专注完美 近乎苛求"));
  fitHelpPane();
  // Whatever a form left in these two is dropped on each return to the main window, so the next
  // form does not start with it.
  openPage.clear();
  passReturnDjh.clear();
  // Asked at each activation, so a program left running over the end of a month comes to the new
  // month's rows when the window is next activated.
  ensureStockRows(today.toString(QStringLiteral("yyyy-MM")));
  // An account set of its own is a database of its own on the server.
  showDatabaseLocation(RzStatusPane_Db);
  const QString shortName = ownCompany().shortName;
  setWindowTitle(brandShort + QStringLiteral("沧朴管理系统 [") + shortName + QStringLiteral("] ") + editionLabel);
  applyBackupInterval();
  if (!isVisible()) show();
}

void TF_MainForm::applyBackupInterval() {
  if (backAuto != QStringLiteral("1")) {  // switched off in the backup form: no further backups
    TimerBackUp.stop();
    return;
  }
  // Whole hours from 1 to 24: a value outside (0 or a damaged row) never gives a timer
  // that fires without pause, nor one that overflows.
  const int hours = std::clamp(backSj, 1, 24);
  // The largest value, 24 hours, is 86400000 milliseconds and fits an int; from 597 hours on the
  // product would not.
  const int interval = hours * 3600000;
  // Setting the interval restarts a running timer's count, so only a change sets it.
  if (TimerBackUp.interval() != interval) TimerBackUp.setInterval(interval);
  // start() on a running timer begins its count again, and each activation would put the backup
  // off; so only a stopped timer is started.
  if (!TimerBackUp.isActive()) TimerBackUp.start();
}

// Opens up to two reminder forms once after the start. The timer is stopped first, since it would
// go on ticking every 200 milliseconds while a form is open.
void TF_MainForm::Timer1Timer() {
  Timer1.stop();
  if (!queryValue(QStringLiteral("select t_mryt from jxc_txdisp where t_mryt='1'")).isEmpty())
    showCommandForm(QStringLiteral("TF_Mryt"));
  // The values are opposite: a row with '0' opens this form, while the one above needs '1'.
  if (!queryValue(QStringLiteral("select t_sjtx from jxc_txdisp where t_sjtx='0'")).isEmpty())
    showCommandForm(QStringLiteral("TF_Sjtx"));
}

void TF_MainForm::TimerBackUpTimer() { runCommandAction(QStringLiteral("backupDatabase")); }

// Asks, logs the exit, makes the backup if backExit is "1" and ends the program. A "no" returns
// before anything has been done; the log entry is written before the backup begins.
bool TF_MainForm::FormCloseQuery() {
  if (!qui::question(QStringLiteral("是否要退出系统？"), qui::kReminderTitle)) return false;
  try {
    writeLog(QStringLiteral("退出系统"));
  } catch (...) {
    // A broken database still lets the operator leave.
  }
  if (backExit == QStringLiteral("1")) runCommandAction(QStringLiteral("backupDatabase"));
  terminateApplication();
  return true;
}

// An accepted question sets closing_, so another close event during shutdown passes without asking
// again. A window without a login closes without a question too.
void TF_MainForm::closeEvent(QCloseEvent* event) {
  if (closing_ || !loggedIn) {  // confirmed already, or the login ended the program
    event->accept();
    return;
  }
  if (FormCloseQuery()) {
    closing_ = true;
    event->accept();
  } else {
    event->ignore();
  }
}

bool TF_MainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Combinations with Ctrl or Alt are left to others; Shift is not tested, so Shift+F2 acts like
  // F2.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (key) {
    case Qt::Key_F1:
      qos::openWithDesktop(qos::shippedDir() + QStringLiteral("readme.htm"));
      return true;
    case Qt::Key_F2:
      qui::runModal(*F_Xtsd());
      return true;
    case Qt::Key_Escape:
      // Goes through closeEvent, so Escape also asks before leaving.
      close();
      return true;
    default:
      return false;
  }
}

void TF_MainForm::RzStatusPane_HelpClick() { openLink(); }

// Shows the help line whole or, where it does not fit, only its key. It runs at each resize of the
// pane; the minimum width set here may cause another resize, but the repeated call sets the same
// value and the matter settles.
void TF_MainForm::fitHelpPane() {
  // The note of the last save takes most of a narrow status line: the help then says only its key.
  const QString full = RzStatusPane_Help->property("fullText").toString();
  const QString key = QStringLiteral("按F1键查看帮助");
  const QMargins m = RzStatusPane_Help->contentsMargins();
  // With the side margins of 8 from buildStatusBar and a label margin of 0 this is 16 + 0 + 8 = 24
  // pixels.
  const int frame = m.left() + m.right() + 2 * RzStatusPane_Help->margin() + 8;
  // The skin's font is known only once the window is styled: the room the key needs follows it.
  RzStatusPane_Help->setMinimumWidth(RzStatusPane_Help->fontMetrics().horizontalAdvance(key) + frame);
  const bool fits = RzStatusPane_Help->fontMetrics().horizontalAdvance(full) + frame <= RzStatusPane_Help->width();
  RzStatusPane_Help->setText(fits ? full : key);
}

void TF_MainForm::fitNotePane() {
  // A note longer than its room ends in "…": never a cut figure that reads as another one.
  const QString full = RzStatusPane_Note->property("fullText").toString();
  const QMargins m = RzStatusPane_Note->contentsMargins();
  // A pane 300 wide with side margins of 8 leaves 300 - 16 - 0 - 2 = 282 pixels for the text. A
  // pane not yet laid out can give a negative room, which the next line raises to 0.
  const int room = RzStatusPane_Note->width() - m.left() - m.right() - 2 * RzStatusPane_Note->margin() - 2;
  RzStatusPane_Note->setText(RzStatusPane_Note->fontMetrics().elidedText(full, Qt::ElideRight, std::max(room, 0)));
}

// Decides whether a return to this window needs a FormActivate. Both events still go on to the
// base class.
bool TF_MainForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowDeactivate:
      if (!qui::ActivationHold::held()) {
        // No active window means the operator went to another program; only another window of this
        // program sets the flag, so coming back from elsewhere reloads nothing. While an
        // ActivationHold is held the flag keeps its value.
        const QWidget* now = QApplication::activeWindow();
        leftForOtherWindow_ = now && now != this;
      }
      break;
    case QEvent::WindowActivate:
      if (leftForOtherWindow_ && isVisible() && loggedIn) {
        // Cleared before the call, so an activation event raised during FormActivate does not
        // start it again.
        leftForOtherWindow_ = false;
        FormActivate();
      }
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

bool TF_MainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Key events also reach objects that are not widgets; for those the cast gives null and the
    // keys pass on.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys of the main window itself, whatever control has the focus; not those of a
    // dialog or menu opened over it.
    if (widget && widget->window() == this && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget()) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A key that was used ends here and does not reach the focused control.
      if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
  } else if (event->type() == QEvent::Resize && watched == RzStatusPane_Help) {
    fitHelpPane();
  } else if (event->type() == QEvent::Resize && watched == RzStatusPane_Note) {
    fitNotePane();
  } else if (event->type() == QEvent::Resize && watched == RzStatusPane_Db) {
    fitDatabaseLocation(RzStatusPane_Db);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == RzStatusPane_Help) {
      RzStatusPane_HelpClick();
      return true;
    }
    // The two link labels act on release of any mouse button, and the event goes no further.
    if (watched == homeUrl || watched == homeUrl_Left) {
      openLink();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Creates the window on the first call and gives the same one ever after; this function never
// deletes it. The application object must exist before that call, since the constructor installs a
// filter on it.
TF_MainForm* F_MainForm() {
  static TF_MainForm* form = new TF_MainForm();
  return form;
}
