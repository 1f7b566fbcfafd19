/*
 * Runs libcurl's global initialisation exactly once, whichever thread asks for it first.
 */
#include "platform/net/curlinit.h"

#include <curl/curl.h>

#include <mutex>

namespace qnet {

void initCurlOnce() {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace qnet
