#pragma once
// Test-only certificate material of the loopback payment gateway (PEM text).
namespace paygatewaycerts {

extern const char* const kAuthority;
// For 127.0.0.1 and localhost.
extern const char* const kLocalCertificate;
extern const char* const kLocalKey;
// For gateway.invalid only.
extern const char* const kOtherCertificate;
extern const char* const kOtherKey;

}  // namespace paygatewaycerts
