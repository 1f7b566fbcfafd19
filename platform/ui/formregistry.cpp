/*
 * Keeps three registries behind plain functions: forms by class name, actions by key, and one
 * command table made of a run and a check function. Callers name what they want by a string, and a
 * lookup that finds nothing gives null, false or CommandResult::Unknown. showCommandForm gets its
 * form through commandForm and passes it to runModal.
 */
#include "platform/ui/formregistry.h"

#include <QHash>

#include "platform/ui/modal.h"

namespace {

// A function-local static is built on the first call: registrar objects in other sources register
// during static initialization, possibly before a namespace-scope hash here would exist.
QHash<QString, FormProvider>& forms() {
  static QHash<QString, FormProvider> registry;
  return registry;
}

QHash<QString, CommandAction>& actions() {
  static QHash<QString, CommandAction> registry;
  return registry;
}

}  // namespace

// QHash::emplace overwrites an existing entry, so the last registration wins; an empty provider
// removes the name.
void registerCommandForm(const QString& formName, FormProvider provider) {
  if (provider)
    forms().emplace(formName, std::move(provider));
  else
    forms().remove(formName);
}

bool hasCommandForm(const QString& formName) { return forms().contains(formName); }

QStringList commandFormNames() {
  QStringList names = forms().keys();
  names.sort();
  return names;
}

QDialog* commandForm(const QString& formName) {
  const auto it = forms().constFind(formName);
  return it == forms().constEnd() ? nullptr : (*it)();
}

bool showCommandForm(const QString& formName) {
  QDialog* form = commandForm(formName);
  if (!form) return false;
  qui::runModal(*form);
  return true;
}

void registerCommandAction(const QString& key, CommandAction action) {
  if (action)
    actions().emplace(key, std::move(action));
  else
    actions().remove(key);
}

bool hasCommandAction(const QString& key) { return actions().contains(key); }

bool runCommandAction(const QString& key) {
  const auto it = actions().constFind(key);
  if (it == actions().constEnd()) return false;
  const CommandAction action = *it;  // a copy: the action may register again
  action();
  return true;
}

detail::CommandFormRegistrar::CommandFormRegistrar(const char* formName, FormProvider provider) {
  registerCommandForm(QString::fromUtf8(formName), std::move(provider));
}

namespace {
struct CommandTable {
  CommandRunner run;
  CommandCheck allowed;
};
CommandTable& installedTable() {
  static CommandTable table;
  return table;
}
}  // namespace

void setCommandTable(CommandRunner run, CommandCheck allowed) {
  installedTable() = {std::move(run), std::move(allowed)};
}

CommandResult runCommand(const QString& key) {
  return installedTable().run ? installedTable().run(key) : CommandResult::Unknown;
}

// Without an installed check the left side is false, so nothing is allowed until setCommandTable
// has supplied one.
bool commandAllowed(const QString& key) { return installedTable().allowed && installedTable().allowed(key); }
