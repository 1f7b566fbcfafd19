#pragma once
// The back office's main window: top bar, page column, seven pages of command buttons with
// shortcut columns, status bar and the till-report menu. Every button runs one command of
// shell/commands.h. Life cycle: the first showing applies the skin and runs the login;
// every activation (also after a modal form opened from here closes) shows 进货管理,
// reloads the parameters, completes the month's stock rows, refreshes the title and
// re-applies the backup interval. F1 help, F2 lock screen, Esc exit with a question.
#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include "platform/ui/activation.h"
#include "platform/ui/formtimer.h"

class QLabel;
class QMenu;
class QToolButton;
class QWidget;

class TF_MainForm : public QMainWindow, public qui::Activatable {
  Q_OBJECT
 public:
  explicit TF_MainForm(QWidget* parent = nullptr);
  ~TF_MainForm() override;

  QWidget* RzPanel_Top;
  QWidget* RzPanel_Left;
  QLabel* homeUrl;
  QLabel* homeUrl_Left;
  QLabel* RzStatusPane_Rj;
  QLabel* RzStatusPane_Admin;
  QLabel* RzStatusPane_Db;  // where the database is
  QLabel* RzClockStatus1;
  QLabel* RzStatusPane_Note;
  QLabel* RzStatusPane_Help;
  QLabel* RzStatusPane_Btns;
  QMenu* PopupMenu_Pos;
  qui::FormTimer Timer1;  // the reminders a moment after the login
  qui::FormTimer TimerBackUp;

  // A control of the window by objectName, else nullptr.
  QWidget* controlNamed(const QString& name) const;
  QToolButton* button(const QString& name) const;

  void FormShow();
  void FormActivate();
  // Asks the exit question; true when the window may close (the exit path then ran).
  bool FormCloseQuery();
  void Timer1Timer();
  void TimerBackUpTimer();
  // F1, F2 and Esc; true when the key was taken.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void RzStatusPane_HelpClick();
  // The help pane's whole text where it fits, else its key alone.
  void fitHelpPane();
  // The status note whole where it fits, else its beginning ending in "…".
  void fitNotePane();

  // Shows page 1 to 7 of the page column (menu1_btnClick ... menu6_btnClick in column order).
  void showPage(const QString& pageButton);
  void menu1_btnClick() { showPage(QStringLiteral("menu1_btn")); }
  // The page shown now (its panel's objectName).
  QString currentPage() const;
  // The page button of the page shown now.
  QString currentPageButton() const;
  // Runs the command of a button (the button's click).
  void clickButton(const QString& name);
  // The refusal of a command.
  static void dispMsg(const QString& name);
  // Change operator (换班管理).
  void btn_HbglClick();
  // Pops up the till-report menu at its place beside the button.
  void btn_Menu4_BtnBClick();

  void activate() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildTopBar();
  void buildPageColumn();
  void buildPages(QWidget* host);
  void buildStatusBar();
  void applyPageRules(const QString& panel);
  void setVisibleNamed(const QString& name, bool visible);
  void applyBackupInterval();

  QHash<QString, QWidget*> controls_;
  QHash<QString, QWidget*> pagePanels_;  // page button -> panel
  QPixmap background_;
  bool shown_ = false;
  bool inFirstShow_ = false;
  bool activating_ = false;
  bool leftForOtherWindow_ = false;
  bool closing_ = false;
};

// The one main window, created on first use.
TF_MainForm* F_MainForm();
