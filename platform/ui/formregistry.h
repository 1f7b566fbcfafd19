#pragma once
// Forms by class name and actions by key: a library hands in its forms here, and any code
// opens one by its class name without knowing the library that holds it (a program's
// command table, a form that opens a dialog of another library).
//
// Registering a form (in the form's own .cpp; the programs link the libraries that register
// whole, so the registrar is kept):
//   QUARROW_COMMAND_FORM(TF_Sample, F_Sample)
// or by hand:
//   registerCommandForm("TF_Sample", [] { return static_cast<QDialog*>(F_Sample()); });
// The provider returns the form's one instance, created on first use; showCommandForm shows
// it modally.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

using FormProvider = std::function<QDialog*()>;
// Hands in the form of that class name; a second registration replaces the first.
void registerCommandForm(const QString& formName, FormProvider provider);
bool hasCommandForm(const QString& formName);
// The class names of every registered form, sorted.
QStringList commandFormNames();
// The registered form's instance (created on first use), else nullptr.
QDialog* commandForm(const QString& formName);
// Shows the registered form modally; false when none is registered.
bool showCommandForm(const QString& formName);

// Actions by key: a program's own commands and the routines that one library supplies for
// another. A second registration replaces the first; an empty function removes it.
using CommandAction = std::function<void()>;
void registerCommandAction(const QString& key, CommandAction action);
bool hasCommandAction(const QString& key);
// Runs the action of that key; false when none is registered.
bool runCommandAction(const QString& key);

// Commands by key: the program's command table (rights, form, caption, modal show) installs
// how a command runs, and a form runs another command by its key without knowing the table.
enum class CommandResult {
  Refused,  // no right granted: the refusal was shown
  Opened,   // the form was shown and has closed
  NoForm,   // granted, but no form is registered yet
  Ran,      // one of the window's own actions ran
  Unknown,  // no such command, or no command table installed
};
using CommandRunner = std::function<CommandResult(const QString& key)>;
using CommandCheck = std::function<bool(const QString& key)>;
void setCommandTable(CommandRunner run, CommandCheck allowed);
// Runs the command of that key through the installed command table.
CommandResult runCommand(const QString& key);
// True when the operator may run the command of that key; false for an unknown one.
bool commandAllowed(const QString& key);

namespace detail {
struct CommandFormRegistrar {
  CommandFormRegistrar(const char* formName, FormProvider provider);
};
}  // namespace detail

#define QUARROW_COMMAND_FORM(FormClass, Accessor) \
  static const ::detail::CommandFormRegistrar quarrowCommandForm_##FormClass{ \
      #FormClass, [] { return static_cast<QDialog*>(Accessor()); }};
