/*
 * Lets a test program start itself or a neighbour as a second process that runs one named
 * function. Entries are registered by name, the parent passes a switch and the name on the command
 * line, and the child looks the name up at its start. An entry must therefore be registered before
 * runTestChildIfAsked is called.
 */
#include "tests/support/testchild.h"

#include <QCoreApplication>
#include <QHash>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kTestChildSwitch = u"--test-child"_s;

QHash<QString, TestChildEntry>& testChildren() {
  // Built on first use, since another file's initialiser may register an entry before this file's
  // own globals exist.
  static QHash<QString, TestChildEntry> entries;
  return entries;
}

}  // namespace

bool registerTestChild(const QString& name, TestChildEntry entry) {
  testChildren().insert(name, std::move(entry));
  // The value lets a file-scope constant be initialised by the call.
  return true;
}

std::optional<int> runTestChildIfAsked(const QStringList& arguments) {
  if (arguments.size() < 3 || arguments.at(1) != kTestChildSwitch) return std::nullopt;
  const auto entry = testChildren().constFind(arguments.at(2));
  if (entry == testChildren().constEnd()) {
    std::fprintf(stderr, "no test child %s\n", arguments.at(2).toUtf8().constData());
    // An exit code rather than nothing, so a child with an unknown name ends here instead of
    // running the tests.
    return 2;
  }
  return (*entry)(arguments.mid(3));
}

void startTestChild(QProcess& process, const QString& name, const QStringList& args) {
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QCoreApplication::applicationFilePath(), QStringList{kTestChildSwitch, name} + args);
}

void startTestChildOf(QProcess& process, const QString& program, const QString& name, const QStringList& args) {
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QCoreApplication::applicationDirPath() + u'/' + program, QStringList{kTestChildSwitch, name} + args);
}
