#pragma once
// The back office's commands: one table of every command with its caption, the rights that
// open it and the form it shows. A command runs as: rights check (any one of its rights, in
// the table's order; refusal through showRightRefusal), then the form registered under the
// command's class name (platform/ui/formregistry.h), the caption the table sets before
// showing, and a modal show. A command whose form is not registered yet still checks its
// rights and then opens nothing, so a later subsystem only registers.
#include <QList>
#include <QString>

#include "platform/ui/formregistry.h"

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

// Runs a command of the table as described above; installed as the registry's command table
// (runCommand and commandAllowed by key in platform/ui/formregistry.h), through which every
// form runs a command.
CommandResult runMainCommand(const QString& key);
// True when the current operator holds one of the command's rights (unguarded: always).
bool commandAllowed(const MainCommand& command);
