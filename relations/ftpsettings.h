#pragma once
// The shop's file server for contract attachments (jxc_ftpcs, one row): address, user,
// password, port and folder, and whether its connection must be encrypted (FTPS; one the
// server offers is taken anyway, platform/net/ftp.h). The password is kept sealed (core/sealedsecret) in the shop's
// database, which every workstation reads; it is shown only masked and never logged or put
// into a message.
#include <QString>

#include "platform/net/ftp.h"

namespace relations {

struct FtpSettings {
  QString ip, user, password, port, folder;
  // The stored password is sealed but does not open (damaged, or of another database
  // password): it reads as empty.
  bool passwordRefused = false;
  bool requireTls = false;
  // An address is set: attachments go to the server too.
  bool serverSet() const { return !ip.trimmed().isEmpty(); }
  // The server as the transfers reach it; a port that is not a whole number gives port 0,
  // which every transfer refuses. Its certificate may be signed by the shop's own authority,
  // the one of this workstation's database server (core/serversettings).
  qnet::FtpServer server() const;
};

// The first row of jxc_ftpcs, the password unsealed (one stored in clear by an older version
// as it stands); empty settings when there is none.
FtpSettings readFtpSettings();
// Replaces every row by one of the trimmed values, the password sealed, in one transaction.
void saveFtpSettings(const FtpSettings& settings);

// The transfers of the contract forms, while the window keeps painting; true when done.
bool uploadAttachment(const FtpSettings& settings, const QString& localFile, const QString& remoteName);
bool downloadAttachment(const FtpSettings& settings, const QString& remoteName, const QString& localFile);
bool deleteRemoteAttachment(const FtpSettings& settings, const QString& remoteName);

}  // namespace relations
