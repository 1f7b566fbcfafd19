// Test-only certificates of the loopback payment gateway: an authority the client is told
// to trust and two server certificates it signed, one for 127.0.0.1 and localhost, one for
// gateway.invalid (a name the client must refuse on 127.0.0.1). P-256 keys, valid from
// 2000-01-01 to 2099-12-31, made once with Python's cryptography package (an X.509 builder:
// the authority with basicConstraints CA, the servers with their subjectAltName and
// serverAuth). Nothing here is used outside the tests.
#include "tests/support/paygatewaycerts.h"

namespace paygatewaycerts {

const char* const kAuthority = R"pem(-----BEGIN CERTIFICATE-----
MIIBiTCCAS6gAwIBAgIBATAKBggqhkjOPQQDAjApMScwJQYDVQQDDB5xdWFycm93
IHRlc3QgZ2F0ZXdheSBhdXRob3JpdHkwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEy
MzEwMDAwMDBaMCkxJzAlBgNVBAMMHnF1YXJyb3cgdGVzdCBnYXRld2F5IGF1dGhv
cml0eTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABGV48rCrBlRciZF2ikxmsJ76
A1WwnmXSPx2xokvCAENjp/zkuy1QPa5qb0xob0ya6A5p9XYNN+oKs44CJfBasduj
RTBDMBIGA1UdEwEB/wQIMAYBAf8CAQAwDgYDVR0PAQH/BAQDAgEGMB0GA1UdDgQW
BBRWzYtGGrS7W9xCFS28sCf536sYYDAKBggqhkjOPQQDAgNJADBGAiEA6Y3Icl+i
y81dh1azrsudoV6J2is3xT2I/PYR405b+KsCIQDY4S3wiKO+mzR1UfUaFebc3pDG
KB3zQ24iwyLCb0tgZA==
-----END CERTIFICATE-----
)pem";

const char* const kLocalCertificate = R"pem(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIBAjAKBggqhkjOPQQDAjApMScwJQYDVQQDDB5xdWFycm93
IHRlc3QgZ2F0ZXdheSBhdXRob3JpdHkwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEy
MzEwMDAwMDBaMB8xHTAbBgNVBAMMFHF1YXJyb3cgdGVzdCBnYXRld2F5MFkwEwYH
KoZIzj0CAQYIKoZIzj0DAQcDQgAEDVJQISOPRW2k8tu0buEoF5u0kkylMrkxHOvl
AUKKcAYuX0OE6KEdZznGu8XdFIecIAnL7b6fsnFT6CqXNWnBGaNiMGAwGgYDVR0R
BBMwEYcEfwAAAYIJbG9jYWxob3N0MAwGA1UdEwEB/wQCMAAwEwYDVR0lBAwwCgYI
KwYBBQUHAwEwHwYDVR0jBBgwFoAUVs2LRhq0u1vcQhUtvLAn+d+rGGAwCgYIKoZI
zj0EAwIDSAAwRQIhANNWA0PIWC2ikFLsZE2ssDBQqRS4Kwwfpf1Azs3wuAP0AiBO
n57GdwQ+skLfEfIQODGm8pbBdOsC1hyX1RCCffSzbA==
-----END CERTIFICATE-----
)pem";

const char* const kLocalKey = R"pem(-----BEGIN EC PRIVATE KEY-----
MHcCAQEEIEc1Z8GY1Rjh2dc2MaZBVB4+DCCXHsJV1fDCm+oFJTbWoAoGCCqGSM49
AwEHoUQDQgAEDVJQISOPRW2k8tu0buEoF5u0kkylMrkxHOvlAUKKcAYuX0OE6KEd
ZznGu8XdFIecIAnL7b6fsnFT6CqXNWnBGQ==
-----END EC PRIVATE KEY-----
)pem";

const char* const kOtherCertificate = R"pem(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIBAzAKBggqhkjOPQQDAjApMScwJQYDVQQDDB5xdWFycm93
IHRlc3QgZ2F0ZXdheSBhdXRob3JpdHkwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEy
MzEwMDAwMDBaMB8xHTAbBgNVBAMMFHF1YXJyb3cgdGVzdCBnYXRld2F5MFkwEwYH
KoZIzj0CAQYIKoZIzj0DAQcDQgAElJjtaMDnRcdYliySfYeW2Qnx+Hcrr8Vnocs2
sDBIL+i4iQVZkpi/p2lUDzGJtERhP+Sd5lp/0PefXQ1nut8x+aNiMGAwGgYDVR0R
BBMwEYIPZ2F0ZXdheS5pbnZhbGlkMAwGA1UdEwEB/wQCMAAwEwYDVR0lBAwwCgYI
KwYBBQUHAwEwHwYDVR0jBBgwFoAUVs2LRhq0u1vcQhUtvLAn+d+rGGAwCgYIKoZI
zj0EAwIDSAAwRQIhAL1AJaxH1Kp4x5daivya1njTUwm/+rz4K4YlHBCD5nYNAiAu
Nwk/OPaW2RWpYpnUBuJ6VxSSf4fxhlfxCwp+jt+U9Q==
-----END CERTIFICATE-----
)pem";

const char* const kOtherKey = R"pem(-----BEGIN EC PRIVATE KEY-----
MHcCAQEEIDbL929kTllN8MsgzS4Qo8M3nyp2gnoZIIzNVjq3TpGxoAoGCCqGSM49
AwEHoUQDQgAElJjtaMDnRcdYliySfYeW2Qnx+Hcrr8Vnocs2sDBIL+i4iQVZkpi/
p2lUDzGJtERhP+Sd5lp/0PefXQ1nut8x+Q==
-----END EC PRIVATE KEY-----
)pem";

}  // namespace paygatewaycerts
