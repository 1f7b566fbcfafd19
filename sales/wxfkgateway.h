#pragma once
// Sending a request body to the mobile-payment gateway of this workstation (payGatewayUrl)
// as UTF-8 XML, while the program keeps painting.
#include <QByteArray>

#include "platform/net/httppost.h"

namespace wxfk {

struct GatewayTimeouts {
  int connectMs = 90000;
  int readMs = 90000;
};

GatewayTimeouts gatewayTimeouts();
// Tests shorten the time-outs to see a late answer given up.
void setGatewayTimeouts(const GatewayTimeouts& timeouts);

// The gateway's answer; a failure's error says why (an empty body, which is never sent; no
// address set; the transport's words).
qnet::HttpAnswer postToGateway(const QByteArray& body);

}  // namespace wxfk
