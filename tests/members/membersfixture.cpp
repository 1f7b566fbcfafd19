/*
 * Gives a member test its own settings folder, a fixed clock and a message sender under its
 * control, with helpers that fill the tables and read them back. SetUp installs a sender that
 * records into the fixture; sendThrough swaps it for the real gateway path. The sender and the
 * message settings live outside the fixture, so TearDown takes them back before the base class
 * cleans up.
 */
#include "tests/members/membersfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "members/cards/membermessage.h"
#include "members/cards/smsgateway.h"
#include "members/cards/storedvaluereceipt.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "tests/support/smsgateway.h"

using namespace Qt::StringLiterals;

void MembersTest::SetUp() {
  FormTest::SetUp();
  qputenv("XDG_CONFIG_HOME", (programDir() + u"/config"_s).toLocal8Bit());
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  loadSysParams();
  members::setSmsSender([this](const QString& text, const QString& mobile) {
    sentMessages.append({text, mobile});
    return members::SmsOutcome{members::SmsOutcome::Sent, {}};
  });
}

void MembersTest::TearDown() {
  // The recording sender captured this fixture and must be gone before the fixture is destroyed.
  members::setSmsSender({});
  members::setStoredValueReceiptPdfFile({});
  for (QString* g : {&csSms, &smsUser, &smsPwd, &smsSign, &smsTopupNote, &smsSaleNote}) g->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
  qunsetenv("XDG_CONFIG_HOME");
}

QStringList MembersTest::rows(const QString& sql, const QVariantMap& params) {
  QStringList out;
  openSelect(sql, params);
  // The shared QuerySelect is walked and then closed, so a caller must not be reading through it
  // meanwhile. A statement without rows gives an empty list.
  for (auto& q = F_DataModule->QuerySelect; !q.eof(); q.next()) {
    QStringList fields;
    for (int c = 0; c < q.columnCount(); ++c) fields << q.field(c).asText();
    out << fields.join(u'|');
  }
  F_DataModule->QuerySelect.close();
  return out;
}

void MembersTest::addMember(const QString& sn, const QString& cardNo, const QString& name, const QString& levelSn,
                            const QString& schemeSn) {
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_sj, hy_qx, hy_status) "
      "values (:sn, :bh, :name, :hl, :hh, 0, 0, 0, 0, 0, 1)"_s,
      {{u"sn"_s, sn}, {u"bh"_s, cardNo}, {u"name"_s, name}, {u"hl"_s, levelSn}, {u"hh"_s, schemeSn}});
}

void MembersTest::messagesOn(const QString& topUpTemplate) {
  csSms = u"True"_s;
  smsUser = u"shop"_s;
  smsPwd = u"p&ss word"_s;
  smsSign = u"小店"_s;
  smsTopupNote = topUpTemplate;
}

void MembersTest::sendThrough(const SmsGateway& gateway) {
  // From here on sentMessages gets nothing more. Just the scheme and host are passed on, so the
  // gateway object must outlive the last send.
  members::setSmsSender(members::sendThroughGateway);
  members::setSmsGatewayScheme(gateway.scheme());
  members::setSmsGatewayHost(gateway.host());
}

void MembersTest::useLayout(const QString& file) {
  const QString report = programDir() + u"/report"_s;
  QDir().mkpath(report);
  // QFile::copy does not overwrite, so a layout already in place stays.
  QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, report + u"/"_s + file);
}

QString MembersTest::receiptsIntoPdf() {
  useLayout(u"hyxf.fr3"_s);
  const QString pdf = programDir() + u"/receipt.pdf"_s;
  members::setStoredValueReceiptPdfFile(pdf);
  return pdf;
}
