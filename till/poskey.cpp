/*
 * Lets the user give each till function a shortcut key, one read-only box per function.
 * FormActivate() shows the present keys with the boxes disabled and btnStartClick() enables them.
 * From then on eventFilter() turns a key release in a box into a call of keyReleasedIn(), which
 * checks the key and stores it at once in jxc_gnb, so the OK and exit buttons only close the
 * dialog. keyBoxes is indexed by function number, not by row, and the methods pass that number
 * around.
 */
#include "till/poskey.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dbo.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "till/poskeys.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_PosKey, F_PosKey)

namespace {

// The dialog's rows: caption and the function (index into till::posFunctions()).
struct KeyRow {
  QString caption;
  int function;
};

// List order is the order on screen. It differs from the function numbers near the end: counted
// from 0, row 9 is function 10 and row 10 is function 9.
const QList<KeyRow>& keyRows() {
  static const QList<KeyRow> rows{
      {u"付款结账："_s, 0}, {u"修改折扣："_s, 1},  {u"修改数量："_s, 2}, {u"删除当前："_s, 3},
      {u"删除全部："_s, 4}, {u"选择会员："_s, 5},  {u"打开钱箱："_s, 6}, {u"挂单："_s, 7},
      {u"解挂："_s, 8},     {u"浏览图片："_s, 10}, {u"锁定屏幕："_s, 9}, {u"设为赠品："_s, 11},
  };
  return rows;
}

QString functionName(int index) { return QString::fromUtf8(till::posFunctions().at(index).name); }

// The function already on the key: F5 pays and F1 helps whatever jxc_gnb says.
QString functionOnKey(int code) {
  if (code == till::kPayKeyCode) return u"付款结账"_s;
  if (code == till::kHelpKeyCode) return u"帮助"_s;
  return queryValue(u"select gn_name from jxc_gnb where gn_jz = :k order by id limit 1"_s, {{u"k"_s, code}});
}

}  // namespace

TF_PosKey::TF_PosKey(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_PosKey"_s);
  setWindowTitle(u"快捷键设置"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(u"功能表："_s, this), 0, 0);
  grid->addWidget(new QLabel(u"快捷键："_s, this), 0, 1);
  // Twelve empty places are made first because the rows fill them by function number, out of
  // order. keyRows() must name each of 0 to 11 once: a place left null would be dereferenced in
  // FormActivate().
  for (int i = 0; i < 12; ++i) keyBoxes.append(nullptr);
  int r = 1;
  for (const KeyRow& row : keyRows()) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(till::posFunctions().at(row.function).keyBox));
    box->setReadOnly(true);
    box->installEventFilter(this);
    keyBoxes[row.function] = box;
    grid->addWidget(new QLabel(row.caption, this), r, 0, Qt::AlignRight);
    grid->addWidget(box, r, 1);
    ++r;
  }
  page->addLayout(grid);
  auto* note = new QLabel(
      u"快捷键不能设置成数字键或字母键，请选用各功能键！\n"
      "(默认F5为“付款”的快捷键，上下方向键为选择记录键！)"_s,
      this);
  note->setStyleSheet(u"color: red;"_s);
  page->addWidget(note);
  btnStart = new QPushButton(u"单击该按钮开始设置快捷键"_s, this);
  btnStart->setObjectName(u"btnStart"_s);
  btnOK = new QPushButton(u"确定"_s, this);
  btnOK->setObjectName(u"btnOK"_s);
  btnExit = new QPushButton(u"退出"_s, this);
  btnExit->setObjectName(u"btnExit"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnStart);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  page->addLayout(buttons);
  connect(btnStart, &QPushButton::clicked, this, &TF_PosKey::btnStartClick);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_PosKey::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_PosKey::FormActivate() {
  for (int i = 0; i < keyBoxes.size(); ++i) {
    keyBoxes[i]->setText(posFunctionKey(functionName(i)));
    // Keeps a key pressed by chance from being stored; eventFilter() ignores releases in a
    // disabled box.
    keyBoxes[i]->setEnabled(false);
  }
  btnStart->setFocus();
}

void TF_PosKey::btnStartClick() {
  for (QLineEdit* box : keyBoxes) box->setEnabled(true);
  keyBoxes.first()->setFocus(Qt::OtherFocusReason);
}

void TF_PosKey::keyReleasedIn(int functionIndex, int keyCode) {
  if (keyCode == 0) return;  // a modifier or a key the keyboard table does not know
  // A function's present key is refused too, since its own row in jxc_gnb holds it.
  const QString holder = functionOnKey(keyCode);
  if (!holder.isEmpty()) {
    qui::info(u"该键已设置为 “"_s + holder + u"” 的快捷键，\r\n\r\n请选择其它键！"_s);
    return;
  }
  const QString name = posKeyName(keyCode);
  if (name.isEmpty()) return;
  keyBoxes[functionIndex]->setText(name);
  const QString function = functionName(functionIndex);
  const QVariantMap params{{u"k"_s, keyCode}, {u"n"_s, function}};
  // A function without a row yet gets one; otherwise its row takes the new key, which frees the
  // old one.
  if (queryValue(u"select id from jxc_gnb where gn_name = :n limit 1"_s, params).isEmpty())
    execSql(u"insert into jxc_gnb (gn_name, gn_jz) values (:n, :k)"_s, params);
  else
    execSql(u"update jxc_gnb set gn_jz = :k where gn_name = :n"_s, params);
}

int TF_PosKey::boxIndexOf(const QObject* object) const {
  for (int i = 0; i < keyBoxes.size(); ++i)
    if (keyBoxes[i] == object) return i;
  return -1;
}

bool TF_PosKey::formKeyDown(QKeyEvent* event) {
  // In a key box every key is the key being chosen: F5 does not confirm, Enter does not move
  // on. Esc still closes, Tab and the arrows still move between the boxes.
  const int box = boxIndexOf(focusWidget());
  if (box < 0) return false;
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Turns the function number back into a row, as the arrows follow the screen: Down from
      // function 8 in row 8 goes to row 9, which is function 10.
      const int rowOf = [&] {
        for (int r = 0; r < keyRows().size(); ++r)
          if (keyRows()[r].function == box) return r;
        return 0;
      }();
      // The clamp stops at the ends: Up in row 0 and Down in row 11 stay where they are.
      const int next = std::clamp(rowOf + (event->key() == Qt::Key_Up ? -1 : 1), 0, int(keyRows().size()) - 1);
      keyBoxes[keyRows()[next].function]->setFocus(Qt::OtherFocusReason);
      return true;
    }
    default:
      return true;
  }
}

bool TF_PosKey::eventFilter(QObject* watched, QEvent* event) {
  const int box = boxIndexOf(watched);
  if (box >= 0 && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key sends repeated releases marked as auto-repeat; only the final one counts.
    if (!key->isAutoRepeat() && keyBoxes[box]->isEnabled()) keyReleasedIn(box, till::keyCodeOf(*key));
    // The release ends here whether or not it was stored, so the box itself does not get it.
    return true;
  }
  return qui::BaseForm::eventFilter(watched, event);
}
