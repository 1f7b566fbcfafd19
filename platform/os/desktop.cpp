#include "platform/os/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace qos {

bool openWithDesktop(const QString& fileOrUrl) {
  const QUrl url = QFileInfo::exists(fileOrUrl) ? QUrl::fromLocalFile(fileOrUrl) : QUrl(fileOrUrl);
  return QDesktopServices::openUrl(url);
}

}  // namespace qos
