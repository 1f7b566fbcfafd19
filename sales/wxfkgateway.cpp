/*
 * Posts a request body to the payment gateway with time-outs shared by the whole program. Both
 * refusals before sending come back as an answer holding an error text, so the caller handles them
 * like a transport failure.
 */
#include "sales/wxfkgateway.h"

#include "core/workstation.h"

using namespace Qt::StringLiterals;

namespace wxfk {

namespace {

// The one shared copy, built with its defaults on first use. postToGateway reads it for each
// request, so a change applies from the next post on.
GatewayTimeouts& timeouts() {
  static GatewayTimeouts t;
  return t;
}

}  // namespace

GatewayTimeouts gatewayTimeouts() { return timeouts(); }
void setGatewayTimeouts(const GatewayTimeouts& t) { timeouts() = t; }

qnet::HttpAnswer postToGateway(const QByteArray& body) {
  qnet::HttpAnswer none;
  // A request that could not be built is never sent.
  if (body.isEmpty()) {
    none.error = u"请求内容无效，未发送"_s;
    return none;
  }
  qnet::HttpPost request;
  request.url = payGatewayUrl();
  if (request.url.isEmpty()) {
    none.error = u"没有设置支付网关地址"_s;
    return none;
  }
  request.body = body;
  request.contentType = "text/xml; charset=UTF-8";
  request.connectTimeoutMs = timeouts().connectMs;
  request.readTimeoutMs = timeouts().readMs;
  return qnet::postWhileEventsRun(request);
}

}  // namespace wxfk
