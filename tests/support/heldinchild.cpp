/*
 * Lets a test keep a second process holding something open until told to stop. open() starts the
 * child and takes its first output line as the number, which the child sends through
 * holdUntilStopped(). The child then polls for the stop file that close() creates, and close()
 * returns what it wrote after the number.
 */
#include "tests/support/heldinchild.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <cstdio>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/sysparams.h"
#include "tests/support/testchild.h"

using namespace Qt::StringLiterals;

void HeldInChild::open(const QString& child, const QString& folder, const QStringList& args) {
  // The random part keeps children sharing a folder from stopping one another.
  stopFile_ = folder + u"/stop-"_s + QUuid::createUuid().toString(QUuid::Id128);
  startTestChild(process_, child, QStringList{folder, stopFile_} + args);
  if (!process_.waitForReadyRead(60000)) {
    ADD_FAILURE() << "the child said no number";
    return;
  }
  number_ = QString::fromUtf8(process_.readLine().trimmed());
}

QString HeldInChild::close() {
  // The file's existence is the signal; it stays empty.
  QFile(stopFile_).open(QIODevice::WriteOnly);
  if (!process_.waitForFinished(60000)) {
    ADD_FAILURE() << "the child did not end";
    return {};
  }
  return QString::fromUtf8(process_.readAll().trimmed());
}

void logInChild(const QString& operatorSn, const QString& operatorName) {
  connectDatabase(u"jxc.mdb"_s);
  loadSysParams();
  curOperatorSn = operatorSn;
  curOperatorName = operatorName;
  curRoleSn = operatorSn;
}

void sayInChild(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  // Output to a pipe is buffered; unflushed, the number would not reach the waiting test.
  std::fflush(stdout);
}

void holdUntilStopped(const QString& number, const QString& stopFile) {
  sayInChild(number);
  while (!QFile::exists(stopFile)) QThread::msleep(20);
}

QList<LeftLines> leftLinesCases() {
  return {
      {"an earlier run of this program", lineStation() + u"/00000000000000aa/1"_s, true},
      {"written before lines named their window", QVariant(), true},
      {"another workstation's program", kOtherWorkstationsWindow, false},
  };
}
