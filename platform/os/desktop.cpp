/*
 * Hands a file or an address to QDesktopServices, or to the hook alone while one is set.
 */
#include "platform/os/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace qos {

namespace {
DesktopOpenHook& openHook() {
  static DesktopOpenHook hook;
  return hook;
}
}  // namespace

bool openWithDesktop(const QString& fileOrUrl) {
  if (openHook()) return openHook()(fileOrUrl);
  // What exists on disk goes as a local file; anything else is read as an address.
  const QUrl url = QFileInfo::exists(fileOrUrl) ? QUrl::fromLocalFile(fileOrUrl) : QUrl(fileOrUrl);
  return QDesktopServices::openUrl(url);
}

void setDesktopOpenHook(DesktopOpenHook hook) { openHook() = std::move(hook); }

}  // namespace qos
