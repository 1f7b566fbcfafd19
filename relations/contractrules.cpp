/*
 * Saves and deletes contracts, handling the database row and the attachment file in a fixed order.
 * saveContract() first copies a new attachment into the side's folder, then tries the upload, and
 * writes the row last, since the row records where the file ended up. StoredAttachment carries the
 * names and places through these steps and tells the error path what to take back. Deleting goes
 * the other way round: the row goes first and the file after the commit.
 */
#include "relations/contractrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "core/textsafety.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/filecopy.h"
#include "platform/os/filename.h"
#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// Gives a file name of 17 digits: 14:07:09.042 on 2024-03-05 becomes 20240305140709042.
const QString kAttachmentStamp = u"yyyyMMddhhmmsszzz"_s;

// Just the part after the last dot counts: "scan.tar.gz" gives ".gz", and a name without a dot
// gives no extension at all.
QString attachmentExtension(const QString& sourceFile) {
  const QString suffix = QFileInfo(sourceFile).suffix();
  return suffix.isEmpty() ? QString() : u"."_s + suffix;
}

// The local copy of a new attachment, and where the contract says it is kept.
struct StoredAttachment {
  QString sourceName;  // ht_fjname
  QString storedName;  // ht_fujian
  QString localCopy;   // the file made in the side's folder
  QString path;        // ht_path
  bool uploaded = false;
};

// Copies the source into the side's folder under a stored name no file has yet (the next
// millisecond's when one has it); the refusal when it can't.
QString copyAttachment(const ContractSide& side, const QString& sourceFile, StoredAttachment& stored) {
  const QFileInfo source(sourceFile);
  stored.sourceName = source.fileName();
  if (!source.isFile() || !source.isReadable()) return u"合同附件不存在或不能读取！"_s;
  if (!qos::isPlainFileName(stored.sourceName)) return u"合同附件的文件名无效！"_s;
  const QString folder = qos::dataSubDir(side.folder);
  if (!QDir().mkpath(folder)) return u"不能建立合同附件文件夹："_s + folder;
  const QString extension = attachmentExtension(sourceFile);
  QDateTime at = qos::Clock::now();
  // Tries up to 1000 names, one second's worth: if the name ending in 042 is taken, the one ending
  // in 043 is next. A taken name moves the loop on, but a failed copy ends it at once.
  for (int attempt = 0; attempt < 1000; ++attempt, at = at.addMSecs(1)) {
    const QString name = at.toString(kAttachmentStamp) + extension;
    if (!qos::isPlainFileName(name)) return u"合同附件的文件名无效！"_s;
    if (QFileInfo::exists(folder + name)) continue;
    if (!qos::copyFileNoOverwrite(sourceFile, folder + name)) return u"合同附件复制失败，合同未保存！"_s;
    // Filled after the copy has succeeded, so a refusal leaves localCopy empty.
    stored.storedName = name;
    stored.localCopy = folder + name;
    stored.path = folder;
    return {};
  }
  return u"合同附件复制失败，合同未保存！"_s;
}

// ghs_sn takes the party of either side, and ht_type tells which partner table it belongs to.
// gl_djh starts empty, as a new contract is tied to no document.
void insertContract(const ContractSide& side, const ContractInput& input, const StoredAttachment& stored,
                    const QString& sn) {
  execSql(
      u"insert into jxc_htgl (ht_sn, ht_rq, ht_name, ht_fjname, ht_fujian, ht_path, u_sn, ht_jm, ghs_sn, "
      "ht_note, ht_type, gl_djh) values (:sn, :rq, :name, :fjname, :fujian, :path, :user, :jm, :party, :note, "
      ":type, '')"_s,
      {{u"sn"_s, sn},
       {u"rq"_s, input.date},
       {u"name"_s, safeName(input.name)},
       {u"fjname"_s, stored.sourceName},
       {u"fujian"_s, stored.storedName},
       {u"path"_s, stored.path},
       {u"user"_s, input.handlerSn},
       {u"jm"_s, getPyCode(input.name).left(32)},
       {u"party"_s, input.partySn},
       {u"note"_s, safeName(input.note.trimmed())},
       {u"type"_s, side.type}});
}

void updateContract(const ContractInput& input, const StoredAttachment* stored) {
  QVariantMap params{{u"sn"_s, input.sn},
                     {u"rq"_s, input.date},
                     {u"name"_s, safeName(input.name)},
                     {u"user"_s, input.handlerSn},
                     {u"jm"_s, getPyCode(input.name).left(32)},
                     {u"party"_s, input.partySn},
                     {u"note"_s, safeName(input.note.trimmed())}};
  QString attachment;
  // Without a new attachment the three file columns stay out of the statement, so the stored ones
  // are kept.
  if (stored) {
    attachment = u", ht_fjname = :fjname, ht_fujian = :fujian, ht_path = :path"_s;
    params.insert(u"fjname"_s, stored->sourceName);
    params.insert(u"fujian"_s, stored->storedName);
    params.insert(u"path"_s, stored->path);
  }
  execSql(
      u"update jxc_htgl set ht_rq = :rq, ht_name = :name, u_sn = :user, ht_jm = :jm, ghs_sn = :party, "
      "ht_note = :note"_s +
          attachment + u" where ht_sn = :sn"_s,
      params);
}

}  // namespace

// A refusal is returned before the database is touched, whereas a failed write is thrown on after
// the new copies are dealt with.
ContractSaved saveContract(const ContractSide& side, const ContractInput& input, const FtpSettings& ftp) {
  ContractSaved saved;
  StoredAttachment stored;
  const bool newAttachment = !input.sourceFile.isEmpty();
  if (newAttachment) {
    saved.refusal = copyAttachment(side, input.sourceFile, stored);
    if (!saved.refusal.isEmpty()) return saved;
    if (ftp.serverSet()) {
      // The operator's file goes to the server; the contract points there only once it is in.
      stored.uploaded = uploadAttachment(ftp, input.sourceFile, stored.storedName);
      // A failed upload doesn't stop the saving: path still names the local folder, where the copy
      // lies.
      saved.uploadFailed = !stored.uploaded;
      if (stored.uploaded) stored.path = kRemoteContractFolder;
    }
  } else if (ftp.serverSet()) {
    // This matters for a new contract without an attachment; an update gets nullptr below and
    // keeps its own path.
    stored.path = kRemoteContractFolder;
  }
  try {
    qdb::Transaction tx(F_DataModule->ADOConn);
    if (input.sn.isEmpty()) {
      saved.sn = nextSn(u"jxc_htgl"_s, u"ht_sn"_s);
      insertContract(side, input, stored, saved.sn);
    } else {
      saved.sn = input.sn;
      updateContract(input, newAttachment ? &stored : nullptr);
    }
    tx.commit();
  } catch (...) {
    if (stored.uploaded) deleteRemoteAttachment(ftp, stored.storedName);
    if (!stored.localCopy.isEmpty()) QFile::remove(stored.localCopy);
    throw;
  }
  return saved;
}

void deleteListedContract(const QString& sn) {
  const QVariantMap contract{{u"sn"_s, sn}};
  // Declared outside the transaction's block so that the file is removed after the commit; a
  // failed delete then leaves both the row and its file.
  QString file;
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    openSelect(u"select gl_djh, ht_path, ht_fujian from jxc_htgl where ht_sn = :sn"_s, contract);
    qdb::Query& q = F_DataModule->QuerySelect;
    if (q.eof()) {
      q.close();
      return;
    }
    const QString docNo = q.field(0).asText();
    file = contractAttachmentPath(q.field(1).asText(), q.field(2).asText());
    q.close();
    const QVariantMap link{{u"doc"_s, docNo}, {u"sn"_s, sn}};
    // Only a document still tied to this contract loses its link.
    if (docNo.startsWith(u"CJ"_s)) execSql(u"update jxc_jhd set ht_sn = '' where j_sn = :doc and ht_sn = :sn"_s, link);
    // The prefix picks the table: CJ is looked up by j_sn in jxc_jhd, XS by gl_djh in jxc_lsxsd. A
    // number with neither prefix, or an empty one, changes no document.
    if (docNo.startsWith(u"XS"_s))
      execSql(u"update jxc_lsxsd set ht_sn = '' where gl_djh = :doc and ht_sn = :sn"_s, link);
    execSql(u"delete from jxc_htgl where ht_sn = :sn"_s, contract);
    tx.commit();
  }
  if (!file.isEmpty()) QFile::remove(file);
}

}  // namespace relations
