#pragma once
// The text-message gateway's password at rest: jxc_smscs.sms_pwd holds it sealed with a key
// of this workstation's user (a random key in the user's configuration folder, readable by
// that user alone), so the database and its backups never carry it in the clear. It is
// unsealed only when the settings are loaded.
#include <QString>

namespace core {

// The sealed form of the password to store ("qs1:" and the sealed bytes in base64); an empty
// password stays empty. The key is made on first use.
QString sealSmsPassword(const QString& password);
// The password of a stored value: a sealed one unsealed, a value written before sealing (no
// "qs1:") as it stands; empty when it was sealed under another key or was altered.
QString unsealSmsPassword(const QString& stored);

// The key file, in the user's configuration folder.
QString smsKeyFile();

}  // namespace core
