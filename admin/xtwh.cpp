/*
 * Builds a window of icon buttons from constant tables and opens a form by name when one is
 * clicked. A click goes through runButton, which checks the guard of the table row and then either
 * shows a refusal or hands the form name to showCommandForm. The visible rows fill a three-column
 * grid, while the hidden ones and the branch drop-down are created outside it. The branch menu
 * makes its own administrator check, as it does not pass through runButton.
 */
#include "admin/xtwh.h"

#include <QGridLayout>
#include <QMenu>
#include <QToolButton>

#include "core/globals.h"
#include "core/rights.h"
#include "coreui/glyphicons.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

QUARROW_COMMAND_FORM(TF_Xtwh, F_Xtwh)

namespace {

enum class Guard { None, Right, Administrator };

// right and refusal are read only for Guard::Right. The administrator refusal has a fixed text, so
// those rows carry 0 and an empty string.
struct MaintenanceButton {
  const char* name;
  const char* caption;
  Guard guard;
  int right;            // of qtcz, for Guard::Right
  const char* refusal;  // the name dispMsg receives
  const char* form;     // empty: the button opens nothing
  Glyph glyph;
};

// The visible buttons, three rows of three from the top left.
const MaintenanceButton kButtons[] = {
    {"btnBackup", "备份/恢复数据", Guard::Right, 11, "备份/恢复数据库！", "TF_Backup", Glyph::Database},
    {"btnClear", "软件数据清理", Guard::Administrator, 0, "", "TF_Sjql", Glyph::Wrench},
    {"btnModi", "修改密码", Guard::None, 0, "", "TF_PwdModi", Glyph::Key},
    {"btnRole", "角色管理", Guard::Administrator, 0, "", "TF_Role", Glyph::People},
    {"btnReport", "报表设计", Guard::Right, 15, "报表设计！", "TF_Bbsj", Glyph::Report},
    {"btnJz", "期初建账", Guard::Right, 14, "期初建账！", "TF_Qcjz", Glyph::Ledger},
    {"btnGhpf", "更换皮肤", Guard::None, 0, "", "TF_Skin", Glyph::Palette},
    {"btnLog", "查看日志", Guard::Right, 12, "查看日志！", "TF_ViewLog", Glyph::Note},
    {"btnJs", "数据结算", Guard::Administrator, 0, "", "TF_Nzjs", Glyph::Coins},
};

// Held hidden from the start; nothing shows them.
const MaintenanceButton kHiddenButtons[] = {
    {"btnZt", "帐套管理", Guard::Right, 16, "帐套管理！", "TF_Ztgl", Glyph::Building},
    {"btnZpgl", "赠品管理", Guard::None, 0, "", "TF_Zpgl2", Glyph::Gift},
    {"btnJj", "商品均价修改", Guard::None, 0, "", "", Glyph::Coins},
};

const QColor kTile(0x4f, 0x5f, 0x78);

// Evaluated on each click, not when the window is built, so a change of curRoleSn counts from the
// next click.
bool isAdministrator() { return curRoleSn == kAdministratorRole; }

// Runs one button: its guard, then its form.
void runButton(const MaintenanceButton& b) {
  switch (b.guard) {
    case Guard::Right:
      if (!checkRight(QStringLiteral("qtcz"), b.right)) {
        TF_Xtwh::dispMsg(QString::fromUtf8(b.refusal));
        return;
      }
      break;
    case Guard::Administrator:
      if (!isAdministrator()) {
        TF_Xtwh::dispMsg2();
        return;
      }
      break;
    case Guard::None:
      break;
  }
  // Tests the first character, so a row that opens nothing must hold an empty string, not a null
  // pointer. btnJj is such a row.
  if (*b.form) showCommandForm(QString::fromLatin1(b.form));
}

QToolButton* makeButton(QWidget* parent, const MaintenanceButton& b) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(b.name));
  button->setText(QString::fromUtf8(b.caption));
  button->setIcon(glyphIcon(b.glyph, kTile));
  button->setIconSize(QSize(48, 48));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setFixedSize(132, 96);
  // The lambda keeps a reference to the row, not a copy. This works because both tables last as
  // long as the program; a row held in a local variable would be gone by the time of the click.
  QObject::connect(button, &QToolButton::clicked, parent, [&b] { runButton(b); });
  return button;
}

}  // namespace

void TF_Xtwh::dispMsg(const QString& name) { qui::info(QStringLiteral("您没有权限进行") + name); }

void TF_Xtwh::dispMsg2() { qui::info(QStringLiteral("只有系统管理员才能使用此功能！")); }

TF_Xtwh::TF_Xtwh(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(QStringLiteral("F_Xtwh"));
  setWindowTitle(QStringLiteral("系统维护"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(10);
  grid->setContentsMargins(16, 16, 16, 16);
  int i = 0;
  for (const MaintenanceButton& b : kButtons) {
    // The quotient is the row and the remainder the column: btnReport has i = 4 and lands in row
    // 1, column 1, the middle of the grid.
    grid->addWidget(makeButton(this, b), i / 3, i % 3);
    ++i;
  }
  // These stay out of the layout and take no space, but as children of the window they are deleted
  // with it.
  for (const MaintenanceButton& b : kHiddenButtons) makeButton(this, b)->hide();

  // 分店管理: a drop-down of the branch forms, administrator only; hidden as well.
  auto* branches = new QToolButton(this);
  branches->setObjectName(QStringLiteral("btnSub"));
  branches->setText(QStringLiteral("分店管理"));
  branches->setPopupMode(QToolButton::InstantPopup);
  // setMenu does not take ownership, so the button is made the parent to delete the menu along
  // with itself.
  PopupMenu_Fd = new QMenu(branches);
  PopupMenu_Fd->setObjectName(QStringLiteral("PopupMenu_Fd"));
  // Makes the handler for one menu action. The inner lambda copies the pointer, since the
  // parameter is gone once adminOnly returns, while the string literal it points to remains.
  auto adminOnly = [](const char* form) {
    return [form] {
      if (!isAdministrator())
        dispMsg2();
      else
        showCommandForm(QString::fromLatin1(form));
    };
  };
  connect(PopupMenu_Fd->addAction(QStringLiteral("分店名设置(&Y)")), &QAction::triggered, this, adminOnly("TF_Fdsz"));
  connect(PopupMenu_Fd->addAction(QStringLiteral("本店数据导出(&Z)")), &QAction::triggered, this,
          adminOnly("TF_FdExport"));
  branches->setMenu(PopupMenu_Fd);
  branches->hide();

  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // Ties the window to the size its layout asks for: the user cannot resize it, and another row of
  // buttons would enlarge it without further code.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}
