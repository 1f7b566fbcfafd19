/*
 * Uploads, downloads, deletes and lists files in one folder of an FTP server through libcurl. Each
 * public function first checks the server's fields and, where it takes one, the remote name, then
 * builds an FtpCall, adds the options of its own operation and performs it. An FtpCall serves a
 * single operation and releases its handle when it goes out of scope, so no connection is carried
 * from one call to the next. Failures come back as text in the result.
 */
#include "platform/net/ftp.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "platform/net/curlinit.h"

using namespace Qt::StringLiterals;

namespace qnet {

namespace {

// A line break ends an FTP command, so a value holding one would be sent as two commands. A NUL
// would cut the value short in the C strings passed to curl.
bool hasLineBreak(const QString& text) {
  return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// Only a bare name passes, so the file stays in the server's configured folder.
bool isRemoteFileName(const QString& name) {
  return !name.isEmpty() && !hasLineBreak(name) && !name.contains(u'/') && !name.contains(u'\\') && name != u"." &&
         name != u"..";
}

// "ftp://host:port/" with the folder's segments and the file name percent-encoded.
QByteArray addressOf(const FtpServer& server, const QString& fileName) {
  // Empty segments are skipped, so "/in/new/" and "in/new" give the same path, which curl takes
  // from the login folder. With the file "a b.txt" the path is "in/new/a%20b.txt"; an empty file
  // name leaves the closing slash, and the address then means the folder itself.
  QByteArray address = "ftp://" + QUrl::toAce(server.host) + ':' + QByteArray::number(server.port) + '/';
  for (const QString& segment : server.folder.split(u'/', Qt::SkipEmptyParts))
    address += QUrl::toPercentEncoding(segment) + '/';
  return address + QUrl::toPercentEncoding(fileName);
}

// Owns one easy handle set up for the server: the login, IPv4, the time-outs, no proxy.
struct FtpCall {
  CURL* handle = nullptr;
  curl_slist* commands = nullptr;
  // curl keeps a pointer to this buffer and writes into it during the transfer, so it must live as
  // long as the handle. That is also why an FtpCall cannot be copied.
  char errorText[CURL_ERROR_SIZE] = {};
  QByteArray user, password, address, authority;

  FtpCall(const FtpServer& server, const QString& fileName) {
    initCurlOnce();
    handle = curl_easy_init();
    // Leaves the handle null, which callers must test before they set options or call perform().
    if (!handle) return;
    user = server.user.toUtf8();
    password = server.password.toUtf8();
    address = addressOf(server, fileName);
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(handle, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    // The asterisk matches every host, so proxies set in the environment are ignored too.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    // Keeps curl from using signals for its time-outs, which is needed when calls run on worker
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(server.connectTimeoutMs));
    // This option takes whole seconds, so the milliseconds are rounded up: 1500 gives 2, and 200
    // gives 1 rather than 0, which would not set the limit asked for.
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((server.responseTimeoutMs + 999) / 1000));
    // Limits the whole operation, connecting included, hence the sum: 5000 and 60000 allow 65
    // seconds.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(server.connectTimeoutMs) + long(server.transferTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Explicit TLS on the control connection and on every data connection ("PROT P").
    curl_easy_setopt(handle, CURLOPT_USE_SSL, server.requireTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    curl_easy_setopt(handle, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // The certificate must lead to a known authority, and with the next option it must also name
    // the host.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // The authority's file in place of the system's bundle; the system's folder of
    // authorities is still searched.
    authority = QFile::encodeName(server.caFile);
    if (!authority.isEmpty()) curl_easy_setopt(handle, CURLOPT_CAINFO, authority.constData());
  }
  ~FtpCall() {
    // curl does not copy the command list, so it is freed only here, after the transfer.
    curl_slist_free_all(commands);
    if (handle) curl_easy_cleanup(handle);
  }
  FtpCall(const FtpCall&) = delete;
  FtpCall& operator=(const FtpCall&) = delete;

  FtpResult perform() {
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK) return {true, {}};
    // curl does not fill the buffer for every failure; the general text for the code stands in
    // when it is empty.
    return {false, QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(code))};
  }
};

FtpResult refused(const QString& why) { return {false, why}; }

// Whether the server's fields can go into a login and an address.
QString serverRefusal(const FtpServer& server) {
  // A slash would end the host part of the address and turn the rest into a path.
  if (server.host.trimmed().isEmpty() || hasLineBreak(server.host) || server.host.contains(u'/'))
    return u"没有有效的FTP服务器地址"_s;
  if (server.port <= 0 || server.port > 65535) return u"FTP端口号无效"_s;
  if (hasLineBreak(server.folder) || hasLineBreak(server.user) || hasLineBreak(server.password))
    return u"FTP参数含有换行符"_s;
  // An empty text means the server's fields are accepted.
  return {};
}

size_t readFromFile(char* buffer, size_t size, size_t count, void* file) {
  const qint64 read = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
  // Returning 0 means the end of the file, so a read error has to abort instead; otherwise a
  // partly read file would look complete.
  return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
  const qint64 written = static_cast<QSaveFile*>(file)->write(data, qint64(size * count));
  // curl treats a count other than the one it offered as a write error and stops the transfer, so
  // 0 reports the failure.
  return written < 0 ? 0 : size_t(written);
}

size_t collect(char* data, size_t size, size_t count, void* target) {
  static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
  return size * count;
}

}  // namespace

FtpResult ftpPut(const FtpServer& server, const QString& localFile, const QString& remoteName) {
  if (const QString why = serverRefusal(server); !why.isEmpty()) return refused(why);
  if (!isRemoteFileName(remoteName)) return refused(u"不是有效的文件名"_s);
  // Opened before the connection is set up, so an unreadable file costs no network traffic. It is
  // also declared before the call and therefore outlives the handle that points to it.
  QFile source(localFile);
  if (!source.open(QIODevice::ReadOnly)) return refused(source.errorString());
  FtpCall call(server, remoteName);
  if (!call.handle) return refused(u"无法建立网络连接"_s);
  curl_easy_setopt(call.handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(call.handle, CURLOPT_READFUNCTION, readFromFile);
  curl_easy_setopt(call.handle, CURLOPT_READDATA, &source);
  curl_easy_setopt(call.handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
  return call.perform();
}

FtpResult ftpGet(const FtpServer& server, const QString& remoteName, const QString& localFile) {
  if (const QString why = serverRefusal(server); !why.isEmpty()) return refused(why);
  if (!isRemoteFileName(remoteName)) return refused(u"不是有效的文件名"_s);
  // QSaveFile writes to a temporary file, so an existing local file stays as it was until commit()
  // succeeds.
  QSaveFile target(localFile);
  if (!target.open(QIODevice::WriteOnly)) return refused(target.errorString());
  FtpCall call(server, remoteName);
  if (!call.handle) return refused(u"无法建立网络连接"_s);
  curl_easy_setopt(call.handle, CURLOPT_WRITEFUNCTION, writeToFile);
  curl_easy_setopt(call.handle, CURLOPT_WRITEDATA, &target);
  const FtpResult result = call.perform();
  if (!result.ok) {
    // Drops the partial download.
    target.cancelWriting();
    return result;
  }
  if (!target.commit()) return refused(target.errorString());
  return result;
}

FtpResult ftpDelete(const FtpServer& server, const QString& remoteName) {
  if (const QString why = serverRefusal(server); !why.isEmpty()) return refused(why);
  if (!isRemoteFileName(remoteName)) return refused(u"不是有效的文件名"_s);
  // The folder's address: curl changes into it, then deletes the file there; no transfer.
  FtpCall call(server, QString());
  if (!call.handle) return refused(u"无法建立网络连接"_s);
  // The name goes into a command, not an address, so it is sent as UTF-8 without percent-encoding.
  const QByteArray command = "DELE " + remoteName.toUtf8();
  call.commands = curl_slist_append(call.commands, command.constData());
  // Without this, curl would list the folder before it runs the command.
  curl_easy_setopt(call.handle, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(call.handle, CURLOPT_POSTQUOTE, call.commands);
  return call.perform();
}

FtpListing ftpList(const FtpServer& server) {
  FtpListing listing;
  if (const QString why = serverRefusal(server); !why.isEmpty()) {
    listing.error = why;
    return listing;
  }
  FtpCall call(server, QString());
  if (!call.handle) {
    listing.error = u"无法建立网络连接"_s;
    return listing;
  }
  QByteArray received;
  // Asks for bare names, one per line, instead of a detailed listing whose layout differs between
  // servers.
  curl_easy_setopt(call.handle, CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(call.handle, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(call.handle, CURLOPT_WRITEDATA, &received);
  const FtpResult result = call.perform();
  listing.ok = result.ok;
  listing.error = result.error;
  // The names stay empty after a failure, even if part of the list arrived. Trimming removes the
  // carriage return of each line, and the last path segment is kept because some servers put the
  // folder in front: "in/a.txt" gives "a.txt".
  if (result.ok)
    for (const QByteArray& line : received.split('\n'))
      if (const QString name = QString::fromUtf8(line).trimmed(); !name.isEmpty())
        listing.names.append(name.section(u'/', -1));
  return listing;
}

}  // namespace qnet
