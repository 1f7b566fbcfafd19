/*
 * Sets up and clears what a session test runs on: a database built from the schema template, the
 * skin files, scripted prompts and dialogs, and the login globals. SetUp runs the base fixture
 * first and TearDown runs it last, so the rest happens while the program folder exists. The
 * operator and parameter globals outlive a single test, which is why TearDown blanks them. The
 * helpers write and read jxc_admin, jxc_role and jxc_log directly, without going through a form.
 */
#include "tests/admin/sessionfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include "core/datamodule.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "coreui/login.h"
#include "platform/os/programdir.h"
#include "platform/ui/forminstance.h"
#include "tests/support/schematemplate.h"

void SessionFormTest::SetUp() {
  ProgramFolderTest::SetUp();
  createAllTablesFromTemplate();
  // The skins the build lays beside the test program: the login applies the operator's.
  const QDir shipped(QCoreApplication::applicationDirPath() + "/skinfiles");
  const QString skins = qos::shippedSubDir("skinfiles");
  QDir().mkpath(skins);
  // QFile::copy does not overwrite, so a skin already in the target folder stays as it is.
  for (const QString& f : shipped.entryList({"*.qss"}, QDir::Files))
    QFile::copy(shipped.filePath(f), QDir(skins).filePath(f));
  prompts = new ScriptedPrompts;
  runner = new ScriptedModalRunner;
  setTerminateHook([this] { ++terminations; });
  loggedIn = false;
  dialogFlag.clear();
  openMode.clear();
}

void SessionFormTest::TearDown() {
  delete runner;
  delete prompts;
  qui::destroyFormInstances();
  // The hook set in SetUp captures this fixture, so it is replaced before the object goes away.
  setTerminateHook({});
  logInAs("", "", "");
  loggedIn = false;
  csCgyh.clear();
  backAuto.clear();
  backExit.clear();
  backSj = 0;
  ProgramFolderTest::TearDown();
}

// The password goes into a_pwd exactly as given, and storedPassword reads that column back just as
// raw.
void SessionFormTest::addOperator(const QString& sn, const QString& name, const QString& role, const QString& pwd) {
  execSql("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd) values (:sn, :name, :role, :pwd)",
          {{"sn", sn}, {"name", name}, {"role", role}, {"pwd", pwd}});
}

void SessionFormTest::addRole(const QString& role, const QString& module, const QString& rights) {
  execSql("insert into jxc_role (r_sn, r_name) values (:r, :r)", {{"r", role}});
  // A column name cannot be a bound parameter, so it is spliced in from this fixed list while the
  // value stays bound. With module "cggl" that column gets the rights and the other six get 64
  // zeros; a module not in the list leaves all seven at zeros.
  for (const char* m : {"cggl", "xsgl", "kcgl", "wlzk", "tjgl", "rcgl", "qtcz"})
    execSql(QStringLiteral("update jxc_role set %1=:v where r_sn=:r").arg(QString::fromLatin1(m)),
            {{"v", QString::fromLatin1(m) == module ? rights : QString(64, u'0')}, {"r", role}});
}

void SessionFormTest::logInAs(const QString& sn, const QString& name, const QString& role) {
  curOperatorSn = sn;
  curOperatorName = name;
  curRoleSn = role;
}

QStringList SessionFormTest::logLines() {
  QStringList lines;
  openSelect("select log_note from jxc_log order by id");
  // This is the data module's shared query, so it is closed once the lines are copied out.
  auto& q = F_DataModule->QuerySelect;
  for (; !q.eof(); q.next()) lines << q.field("log_note").asText();
  q.close();
  return lines;
}

QString SessionFormTest::storedPassword(const QString& sn) {
  return queryValue("select a_pwd from jxc_admin where a_sn=:sn", {{"sn", sn}});
}
