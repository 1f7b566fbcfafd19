/*
 * Turns one HttpPost into a libcurl transfer and its outcome into an HttpAnswer. post() checks the
 * address, copies the name of the authorities file, sets up a handle of its own and performs it on
 * the calling thread; a bad address, a transport error or a status outside 2xx leaves through
 * failure(). postWhileEventsRun() passes the same post() to whileEventsRun(). The name of the
 * authorities file is the state that requests share here, and a mutex guards it.
 */
#include "platform/net/httppost.h"

#include "platform/net/curlinit.h"
#include "platform/net/eventsrun.h"

#include <curl/curl.h>

#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace qnet {

namespace {

QMutex& authoritiesMutex() {
  static QMutex mutex;
  return mutex;
}

QString& trustedAuthorities() {
  static QString file;
  return file;
}

// Returns a copy made under the lock, so a request keeps its file name even if
// setTrustedAuthorities() changes it meanwhile.
QString currentAuthorities() {
  QMutexLocker lock(&authoritiesMutex());
  return trustedAuthorities();
}

// libcurl may deliver one answer in many pieces, so each is appended. Returning any other number
// than size * count would make it abort the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* target) {
  static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
  return size * count;
}

// Owns one easy handle and its header list.
struct CurlCall {
  CURL* handle = curl_easy_init();
  curl_slist* headers = nullptr;
  ~CurlCall() {
    curl_slist_free_all(headers);
    if (handle) curl_easy_cleanup(handle);
  }
};

// What went wrong in the system's words, the transport's own after it for whoever looks into it.
QString transportFailure(CURLcode code, const char* detail) {
  QString what;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      what = u"找不到服务器"_s;
      break;
    case CURLE_COULDNT_CONNECT:
      what = u"无法连接服务器"_s;
      break;
    case CURLE_OPERATION_TIMEDOUT:
      what = u"服务器应答超时"_s;
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      what = u"服务器证书未通过验证"_s;
      break;
    case CURLE_SSL_CONNECT_ERROR:
      what = u"安全连接失败"_s;
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      what = u"与服务器的连接中断"_s;
      break;
    default:
      what = u"网络通讯失败"_s;
  }
  // The detail buffer stays empty when libcurl had nothing particular to say; its general text for
  // the code stands in then.
  return what + u"（"_s + QString::fromLocal8Bit(detail[0] ? detail : curl_easy_strerror(code)) + u"）"_s;
}

HttpAnswer failure(const QString& error, int status = 0) {
  HttpAnswer answer;
  answer.status = status;
  answer.error = error;
  return answer;
}

}  // namespace

HttpAnswer post(const HttpPost& request) {
  initCurlOnce();

  const QUrl url(request.url, QUrl::StrictMode);
  // True only for an http address the caller allowed. It also chooses the single protocol given to
  // libcurl below, so an https address stays https even when plain http is allowed.
  const bool plain = request.allowPlainHttp && url.scheme() == u"http"_s;
  if (!url.isValid() || (url.scheme() != u"https"_s && !plain) || url.host().isEmpty())
    return failure(request.allowPlainHttp ? u"不是有效的http或https地址"_s : u"不是有效的https地址"_s);

  CurlCall call;
  if (!call.handle) return failure(u"无法建立网络连接"_s);
  CURL* h = call.handle;
  const QByteArray address = url.toEncoded();
  const QByteArray authorities = currentAuthorities().toLocal8Bit();
  const QByteArray contentType = "Content-Type: " + request.contentType;
  char errorText[CURL_ERROR_SIZE] = {};
  QByteArray received;

  call.headers = curl_slist_append(call.headers, contentType.constData());
  // No "Expect: 100-continue" round trip before the body.
  call.headers = curl_slist_append(call.headers, "Expect:");
  for (const QByteArray& header : request.headers) call.headers = curl_slist_append(call.headers, header.constData());
  curl_easy_setopt(h, CURLOPT_URL, address.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!authorities.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, authorities.constData());
  // Keeps libcurl from using signals for its time-outs, which would not suit a process with
  // several threads; post() may run on a worker.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
  // This limit covers the whole transfer, connecting included, hence the sum: with the defaults
  // 90000 + 90000, so 180000 ms.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(request.connectTimeoutMs) + long(request.readTimeoutMs));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, call.headers);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  // libcurl keeps this pointer and does not copy the body, so the request must stay unchanged
  // until curl_easy_perform() returns. The size is given apart because a body may hold zero bytes.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) return failure(transportFailure(code, errorText));
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // Redirects are not followed, so a 302 ends here too, as "HTTP 302" with its status set and its
  // body dropped.
  if (status < 200 || status > 299) return failure(u"HTTP "_s + QString::number(status), int(status));
  HttpAnswer answer;
  answer.ok = true;
  answer.status = int(status);
  answer.body = received;
  return answer;
}

HttpAnswer postWhileEventsRun(const HttpPost& request) {
  return whileEventsRun([&request] { return post(request); });
}

void setTrustedAuthorities(const QString& pemFile) {
  QMutexLocker lock(&authoritiesMutex());
  trustedAuthorities() = pemFile;
}

}  // namespace qnet
