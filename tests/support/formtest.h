#pragma once
// The fixture of form tests: a fresh program folder with every table, logged in as the
// built-in admin, scripted prompts and dialogs, and the driver that opens forms as the
// program does.
#include <QAbstractButton>
#include <QLineEdit>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/schema/drivers.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "tests/support/formdriver.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"
#include "tests/support/scriptedmodalrunner.h"
#include "tests/support/scriptedprompts.h"

class FormTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    loginAs(QStringLiteral("100001"), QStringLiteral("admin"), QStringLiteral("100001"));
  }
  void TearDown() override {
    qui::destroyFormInstances();
    ProgramFolderTest::TearDown();
  }

  static void loginAs(const QString& sn, const QString& name, const QString& role) {
    curOperatorSn = sn;
    curOperatorName = name;
    curRoleSn = role;
    loggedIn = true;
  }
  static void setText(const qui::BaseForm& form, const char* control, const QString& text) {
    form.control<QLineEdit>(QString::fromLatin1(control))->setText(text);
  }
  static void click(const qui::BaseForm& form, const char* control) {
    form.control<QAbstractButton>(QString::fromLatin1(control))->click();
  }
  static QString value(const QString& sql, const QVariantMap& params = {}) { return queryValue(sql, params); }

  ScriptedPrompts prompts;
  ScriptedModalRunner runner;
  FormDriver drive{runner};
};
