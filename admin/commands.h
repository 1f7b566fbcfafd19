#pragma once
// The main window's commands: one table of every command with its caption, the rights that
// open it and the form it shows, and one registry through which the subsystems hand in their
// forms. A command runs as: rights check (any one of its rights, in the table's order;
// refusal through showRightRefusal), then the registered form's instance, the caption the
// table sets before showing, and a modal show. A command whose form is not registered yet
// still checks its rights and then opens nothing, so a later subsystem only registers.
//
// Registering a form (in the form's own .cpp; the programs link the subsystem libraries
// whole, so the registrar is kept):
//   QUARROW_COMMAND_FORM(TF_Admin, F_Admin)
// or by hand:
//   registerCommandForm("TF_Admin", [] { return static_cast<QDialog*>(F_Admin()); });
// The provider returns the form's one instance, created on first use; the dispatcher shows it.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

struct MainCommand {
  QString key;          // unique name of the command ("cgjh", "kccxCg" ...)
  QString caption;      // the button's caption
  QString module;       // rights module; empty: an unguarded command
  QList<int> rights;    // any one of them opens the command, checked in this order
  QString refusal;      // the name the refusal receives, ending in "！"
  QString form;         // class name of the form it opens; empty for the window's own actions
  QString formCaption;  // caption set on the form before it is shown, else empty
};

// Every command, in the order of the pages.
const QList<MainCommand>& mainCommands();
// The command of that key, else nullptr.
const MainCommand* findCommand(const QString& key);

using FormProvider = std::function<QDialog*()>;
// Hands in the form of that class name; a second registration replaces the first.
void registerCommandForm(const QString& formName, FormProvider provider);
bool hasCommandForm(const QString& formName);
// The registered form's instance (created on first use), else nullptr.
QDialog* commandForm(const QString& formName);
// Shows the registered form modally; false when none is registered.
bool showCommandForm(const QString& formName);

// The window's own commands (change operator, exit, the till-report menu) and routines that
// later subsystems supply (the backup, "backupDatabase"). A second registration replaces
// the first; an empty function removes it.
using CommandAction = std::function<void()>;
void registerCommandAction(const QString& key, CommandAction action);
bool hasCommandAction(const QString& key);
// Runs the action of that key; false when none is registered.
bool runCommandAction(const QString& key);

enum class CommandResult {
  Refused,   // no right granted: the refusal was shown
  Opened,    // the form was shown and has closed
  NoForm,    // granted, but no form is registered yet
  Ran,       // one of the window's own actions ran
  Unknown,   // no such command
};
// Runs a command of the table as described above.
CommandResult runCommand(const QString& key);
// True when the current operator holds one of the command's rights (unguarded: always).
bool commandAllowed(const MainCommand& command);

namespace detail {
struct CommandFormRegistrar {
  CommandFormRegistrar(const char* formName, FormProvider provider);
};
}  // namespace detail

#define QUARROW_COMMAND_FORM(FormClass, Accessor)                                      \
  static const ::detail::CommandFormRegistrar quarrowCommandForm_##FormClass{         \
      #FormClass, [] { return static_cast<QDialog*>(Accessor()); }};
