#pragma once
#include <QStringList>

#include "core/datamodule.h"

#include "tests/support/programfolder.h"
#include "tests/support/scriptedmodalrunner.h"
#include "tests/support/scriptedprompts.h"

// A fresh database with every table, scripted prompts and dialogs, and a recorded end of
// the program in place of the real one.
class SessionFormTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a role with the given rights strings (module -> "0101...") and an operator in it.
  static void addOperator(const QString& sn, const QString& name, const QString& role, const QString& pwd);
  static void addRole(const QString& role, const QString& module, const QString& rights);
  static void logInAs(const QString& sn, const QString& name, const QString& role);
  static QStringList logLines();
  static QString storedPassword(const QString& sn);

  ScriptedPrompts* prompts = nullptr;
  ScriptedModalRunner* runner = nullptr;
  int terminations = 0;
};
