#pragma once
// libcurl's global set-up, made once for every client of this library before its first call.
namespace qnet {
void initCurlOnce();
}
