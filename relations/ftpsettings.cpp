/*
 * Loads and stores the file server's settings and runs the attachment transfers. readFtpSettings()
 * and saveFtpSettings() move them between jxc_ftpcs and FtpSettings, where the password is in
 * clear. FtpSettings::server() turns the texts into the form the network code takes, and the three
 * transfer functions call it anew for each transfer. They report success as a plain bool, so the
 * reason for a failure is not passed on.
 */
#include "relations/ftpsettings.h"

#include <QFileInfo>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sealedsecret.h"
#include "core/serversettings.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/eventsrun.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {
// Sealing and unsealing pass the same purpose, so it must not change while sealed passwords are
// stored.
const QString kPasswordPurpose = u"jxc_ftpcs.ftp_pwd"_s;
}  // namespace

qnet::FtpServer FtpSettings::server() const {
  qnet::FtpServer s;
  s.host = ip.trimmed();
  bool number = false;
  const int value = port.trimmed().toInt(&number);
  // "2121" gives 2121, while "21a" or an empty text gives 0.
  s.port = number ? value : 0;
  s.user = user;
  s.password = password;
  s.folder = folder.trimmed();
  s.requireTls = requireTls;
  // The authority's file is set when the database is on a server and the file exists here;
  // otherwise caFile keeps its default.
  if (const core::ServerSettings setting = core::readServerSettings();
      setting.onServer && QFileInfo::exists(setting.address.caFile))
    s.caFile = setting.address.caFile;
  return s;
}

FtpSettings readFtpSettings() {
  openSelect(u"select ftp_ip, ftp_user, ftp_pwd, ftp_port, ftp_folder, ftp_tls from jxc_ftpcs order by id limit 1"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  FtpSettings s;
  if (!q.eof()) {
    const core::UnsealedSecret password = core::unsealSecret(q.field(2).asText(), kPasswordPurpose);
    // The braces cover the first five fields and reset the other two, so passwordRefused and
    // requireTls are set afterwards.
    s = {q.field(0).asText(), q.field(1).asText(), password.text, q.field(3).asText(), q.field(4).asText()};
    s.passwordRefused = password.refused;
    s.requireTls = q.field(5).asInteger() != 0;
  }
  q.close();
  return s;
}

void saveFtpSettings(const FtpSettings& settings) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  // One transaction holds both steps, so a failed insert brings the old row back.
  execSql(u"delete from jxc_ftpcs"_s);
  execSql(
      u"insert into jxc_ftpcs (ftp_ip, ftp_user, ftp_pwd, ftp_port, ftp_folder, ftp_tls) "
      "values (:ip, :user, :pwd, :port, :folder, :tls)"_s,
      {{u"ip"_s, settings.ip.trimmed()},
       {u"user"_s, settings.user.trimmed()},
       {u"pwd"_s, core::sealSecret(settings.password.trimmed(), kPasswordPurpose)},
       {u"port"_s, settings.port.trimmed()},
       {u"folder"_s, settings.folder.trimmed()},
       {u"tls"_s, settings.requireTls ? 1 : 0}});
  tx.commit();
}

bool uploadAttachment(const FtpSettings& settings, const QString& localFile, const QString& remoteName) {
  const qnet::FtpServer server = settings.server();
  return qnet::whileEventsRun([&] { return qnet::ftpPut(server, localFile, remoteName); }).ok;
}

bool downloadAttachment(const FtpSettings& settings, const QString& remoteName, const QString& localFile) {
  const qnet::FtpServer server = settings.server();
  return qnet::whileEventsRun([&] { return qnet::ftpGet(server, remoteName, localFile); }).ok;
}

bool deleteRemoteAttachment(const FtpSettings& settings, const QString& remoteName) {
  const qnet::FtpServer server = settings.server();
  return qnet::whileEventsRun([&] { return qnet::ftpDelete(server, remoteName); }).ok;
}

}  // namespace relations
