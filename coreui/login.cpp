/*
 * Runs the operator login, and also keeps the request to end the program and finds the machine's
 * IPv4 address. FormActivate goes by whether the connection is open: it either loads the operators
 * into comAdmin or shows the connection fault and turns btnOK into the retry. btnOKClick makes the
 * same test first, so one button serves both states. The operator reads share
 * F_DataModule->QuerySelect, so one must be finished before another starts. loggedIn links the
 * ways out: FormClose ends the program while it is still false.
 */
#include "coreui/login.h"

#include <QScopeGuard>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/operatorsatwork.h"
#include "core/para.h"
#include "core/password.h"
#include "core/sysparams.h"
#include "core/upgrade.h"
#include "coreui/sjkfwqsz.h"
#include "coreui/skin.h"
#include "platform/ui/combokey.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built at the first call, so the hook can be used whatever order the
// program's globals are initialised in.
std::function<void()>& terminateHook() {
  static std::function<void()> hook;
  return hook;
}
bool& terminationFlag() {
  static bool flag = false;
  return flag;
}

// The login's side picture: a warm gradient with a stack of goods boxes.
QPixmap sidePicture() {
  QPixmap pm(180, 240);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, pm.height());
  g.setColorAt(0, QColor(0x2f, 0x6d, 0xb5));
  g.setColorAt(1, QColor(0x1a, 0x3f, 0x73));
  p.fillRect(pm.rect(), g);
  const QColor box(0xf2, 0xc1, 0x6b), edge(0xb8, 0x86, 0x3b);
  auto drawBox = [&](QRectF r) {
    p.setPen(QPen(edge, 2));
    p.setBrush(box);
    p.drawRoundedRect(r, 3, 3);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + r.height() * 0.35));
  };
  // The lower boxes span x 30 to 90 and 92 to 152. The upper one is centred on 91, the middle of
  // the gap, and ends at y 148, two pixels above them.
  drawBox(QRectF(30, 150, 60, 50));
  drawBox(QRectF(92, 150, 60, 50));
  drawBox(QRectF(61, 98, 60, 50));
  p.setPen(Qt::white);
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 20, pm.width(), 40), Qt::AlignCenter, QStringLiteral("进销存"));
  return pm;
}

// The small round logo beside the fields.
QPixmap logoPicture() {
  QPixmap pm(48, 48);
  // A new pixmap's content is undefined; without this fill the corners outside the circle could
  // show anything.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2f, 0x6d, 0xb5));
  p.drawEllipse(2, 2, 44, 44);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // A person: head and shoulders.
  p.drawEllipse(QPointF(24, 18), 6, 6);
  QPainterPath shoulders;
  shoulders.moveTo(12, 38);
  // With both control points at y 26 the curve peaks at (38 + 3*26 + 3*26 + 38) / 8 = 29, which
  // keeps it below the head, whose outline ends at 24.
  shoulders.cubicTo(12, 26, 36, 26, 36, 38);
  p.drawPath(shoulders);
  return pm;
}

// The chosen operator's row: a_sn, a_name, r_sn, a_pwd; empty when none.
struct OperatorRow {
  QString sn, name, role, pwd;
  bool found = false;
};

// Reads one operator by number; if several rows share the number, the one with the lowest id
// counts. The texts are taken into the row before the query is closed. found tells a missing
// operator from one whose stored fields are empty, so callers must test it before using the rest.
OperatorRow operatorRow(const QString& sn) {
  OperatorRow row;
  openSelect(QStringLiteral("select a_sn, a_name, r_sn, a_pwd from jxc_admin where a_sn=:sn order by id limit 1"),
             {{QStringLiteral("sn"), sn}});
  auto& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    row.sn = q.field("a_sn").asText();
    row.name = q.field("a_name").asText();
    row.role = q.field("r_sn").asText();
    row.pwd = q.field("a_pwd").asText();
    row.found = true;
  }
  q.close();
  return row;
}

}  // namespace

TF_Login::TF_Login(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(QStringLiteral("F_Login"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(520, 240);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(sidePicture());
  Image1->setFixedWidth(170);
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setPixmap(logoPicture());

  auto* lName = new QLabel(QStringLiteral("用户名称："), this);
  auto* lPwd = new QLabel(QStringLiteral("用户密码："), this);
  lMsg = new QLabel(this);
  lMsg->setObjectName(QStringLiteral("lMsg"));
  lMsg->setStyleSheet(QStringLiteral("color: red;"));
  lMsg->setWordWrap(true);
  comAdmin = new QComboBox(this);
  comAdmin->setObjectName(QStringLiteral("comAdmin"));
  comAdmin->setEditable(false);
  tpwd = new QLineEdit(this);
  tpwd->setObjectName(QStringLiteral("tpwd"));
  tpwd->setEchoMode(QLineEdit::Password);
  btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnServer = new QPushButton(u"服务器设置(F8)"_s, this);
  btnServer->setObjectName(u"btnServer"_s);
  for (QPushButton* b : {btnOK, btnCancel, btnServer}) {
    // Enter is handled in formKeyDown; an auto-default button would take the key for itself.
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
  }

  auto* fields = new QGridLayout;
  fields->addWidget(Image2, 0, 0, 1, 2, Qt::AlignLeft);
  fields->addWidget(lName, 1, 0);
  fields->addWidget(comAdmin, 1, 1);
  fields->addWidget(lPwd, 2, 0);
  fields->addWidget(tpwd, 2, 1);
  fields->addWidget(lMsg, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnServer);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* right = new QVBoxLayout;
  // The margins go round the fields alone: the side picture reaches the window's edges.
  right->setContentsMargins(0, 0, 12, 12);
  right->addLayout(fields);
  right->addStretch();
  right->addLayout(buttons);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Image1);
  outer->addLayout(right);
  // The picture is drawn at 180 by 240 but the label is 170 wide and as high as the window, so it
  // is stretched to fit, also after fitHeight has made the window higher.
  Image1->setScaledContents(true);

  connect(btnOK, &QPushButton::clicked, this, &TF_Login::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TF_Login::btnCancelClick);
  connect(btnServer, &QPushButton::clicked, this, &TF_Login::btnServerClick);
  connect(comAdmin, &QComboBox::currentIndexChanged, this, &TF_Login::comAdminPropertiesChange);
}

// The text in lMsg wraps and can add to the height, so a caller sets or clears it before calling
// this. Rows needing 300 pixels give max(240, 300) = 300. The move comes after the resize because
// it centres by the new rect().
void TF_Login::fitHeight() {
  // 520 by 240, or as high as its rows need in the look now applied.
  setFixedHeight(std::max({240, layout()->totalMinimumSize().height(), layout()->totalHeightForWidth(width())}));
  if (screen()) move(screen()->availableGeometry().center() - rect().center());
}

void TF_Login::showConnectFault() {
  // Clearing a filled list changes the current index, which runs comAdminPropertiesChange and
  // empties lMsg. The fault text therefore has to be set after this.
  comAdmin->clear();
  tpwd->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{comAdmin, tpwd}) w->setEnabled(false);
  lMsg->setText(F_DataModule->connectFault());
  btnOK->setText(u"重新连接(F5)"_s);
  btnOK->setEnabled(true);
  fitHeight();
  btnOK->setFocus();
  loggedIn = false;
}

// Tries the connection once and leaves the outcome to FormActivate, which shows the operators or
// the fault again. The inner block ends the wait cursor before the form is rebuilt, and the guard
// restores it even if connecting throws.
void TF_Login::connectAgain() {
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    F_DataModule->connectWorkstation();
  }
  FormActivate();
}

void TF_Login::FormActivate() {
  setWindowTitle(brandShort + QStringLiteral("沧朴管理系统 ---- 操作员登录"));
  if (!F_DataModule->ADOConn.isOpen()) {
    showConnectFault();
    return;
  }
  btnOK->setText(QStringLiteral("确定(F5)"));
  for (QWidget* w : std::initializer_list<QWidget*>{comAdmin, tpwd}) w->setEnabled(true);
  lMsg->clear();
  fitHeight();
  btnOK->setEnabled(true);
  {
    // The first item added becomes the current one and would signal comAdminPropertiesChange. That
    // handler reads through QuerySelect, the very query this loop is walking, so the signals stay
    // blocked until the list is complete and the query closed.
    const QSignalBlocker block(comAdmin);
    comAdmin->clear();
    openSelect(QStringLiteral("select a_sn, a_name from jxc_admin order by id"));
    auto& q = F_DataModule->QuerySelect;
    for (; !q.eof(); q.next()) qui::addKeyedItem(comAdmin, q.field("a_name").asText(), q.field("a_sn").asText());
    q.close();
    comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
  }
  // Called by hand because the blocked signals did not report the first operator as chosen.
  comAdminPropertiesChange();
  tpwd->clear();
  tpwd->setFocus();
  loggedIn = false;
}

void TF_Login::comAdminPropertiesChange() {
  lMsg->clear();
  const QString sn = qui::currentKey(comAdmin);
  if (sn.isEmpty()) return;
  const OperatorRow row = operatorRow(sn);
  if (row.found && isEmptyPassword(row.pwd)) lMsg->setText(QStringLiteral("初始密码为空"));
}

void TF_Login::btnOKClick() {
  if (!F_DataModule->ADOConn.isOpen()) {
    connectAgain();
    return;
  }
  const QString sn = qui::currentKey(comAdmin);
  const QString entry = tpwd->text().trimmed();
  const OperatorRow row = sn.isEmpty() ? OperatorRow{} : operatorRow(sn);
  // No chosen operator, a number no longer in the table and a wrong password all end here with the
  // same message. The list is left as it is and only the password is cleared.
  if (!row.found || !verifyPassword(entry, row.pwd)) {
    qui::info(QStringLiteral("用户密码不正确，请重新输入！"));
    tpwd->clear();
    tpwd->setFocus();
    return;
  }
  // This also shuts out F5 and Enter, since formKeyDown asks whether the button is enabled.
  btnOK->setEnabled(false);
  // A login whose update or log fails has told why; the operator may try again.
  const auto mayTryAgain = qScopeGuard([this] {
    if (!loggedIn) btnOK->setEnabled(true);
  });
  localIp = localIpAddress();
  curOperatorName = row.name;
  curOperatorSn = row.sn;
  curRoleSn = row.role;
  curDbFile = QStringLiteral("jxc.mdb");
  markOperatorAtWork(F_DataModule->ADOConn, row.sn);
  // A stored password that is not yet a hash is replaced by the hash of the entry just verified
  // against it. This can only be done here, where the entered text is known to match.
  if (!isPasswordHash(row.pwd))
    execSql(QStringLiteral("update jxc_admin set a_pwd=:pwd where a_sn=:sn"),
            {{QStringLiteral("pwd"), hashPassword(entry)}, {QStringLiteral("sn"), row.sn}});
  if (dialogFlag != QStringLiteral("PosLogin")) {
    writeLog(QStringLiteral("登录系统"));
    loadSysParams();
    updateDatabase();
  }
  // Set only after the steps that may throw: the guard above enables the button again while this
  // is false, and FormClose would end the program.
  loggedIn = true;
  skinForm().setAdminSkin();
  accept();
}

void TF_Login::btnCancelClick() {
  // In an operator change somebody is already logged in. Setting the flag keeps FormClose from
  // ending the program; in the other modes it stays false.
  if (openMode == QStringLiteral("hb")) loggedIn = true;
  reject();
}

void TF_Login::btnServerClick() {
  // Without its database the workstation takes a saved setting at once; with one, at its next
  // start (what is open works on the database it has).
  const bool connected = F_DataModule->ADOConn.isOpen();
  F_Sjkfwqsz()->setAppliesAtOnce(!connected);
  const bool saved = qui::runModal(*F_Sjkfwqsz()) == QDialog::Accepted;
  if (saved && !connected) connectAgain();
}

void TF_Login::FormClose() {
  if (!loggedIn) terminateApplication();
}

bool TF_Login::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter does what F5 does, except when the focus is on btnServer, where it presses that
      // button.
      if (focusWidget() == btnServer) {
        btnServerClick();
        return true;
      }
      [[fallthrough]];
    case Qt::Key_F5:
      if (btnOK->isEnabled()) btnOKClick();
      return true;
    case Qt::Key_F8:
      btnServerClick();
      return true;
    case Qt::Key_Escape:
      btnCancelClick();
      return true;
    default:
      return false;
  }
}

void terminateApplication() {
  // Set before the hook is tried, so terminationRequested() answers true whether a hook or the
  // default ending runs.
  terminationFlag() = true;
  if (terminateHook()) {
    terminateHook()();
    return;
  }
  // exit() ends a running loop; the queued quit ends the main loop also when it has yet to
  // start (the login of the first showing runs before it).
  QCoreApplication::exit(0);
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool terminationRequested() { return terminationFlag(); }

void setTerminateHook(std::function<void()> hook) {
  terminateHook() = std::move(hook);
  terminationFlag() = false;
}

QString localIpAddress() {
  QString found = QStringLiteral("127.0.0.1");
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    // An interface without an address has a null ifa_addr, so that is tested before the family is
    // read. IPv6 and other families are passed over.
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
    if ((it->ifa_flags & IFF_UP) == 0 || (it->ifa_flags & IFF_LOOPBACK) != 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* addr = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
    if (inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text)) {
      found = QString::fromLatin1(text);
      // Leaves the loop instead of returning, so that the list is still freed below; the text has
      // been copied into found by then.
      break;
    }
  }
  freeifaddrs(list);
  return found;
}
