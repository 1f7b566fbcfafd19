/*
 * Maps names to files in the picture folder and writes or deletes them there. Paths are made by
 * pictureFile, which answers a refused name with an empty path that the writers and the remover
 * take as nothing to do. picturePath appends ".jpg" to a base name, while savePic expects the
 * extension in destName already.
 */
#include "basicdata/goods/picturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

namespace {

bool safeBaseName(const QString& name) {
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(u".."))
    return false;
  return true;
}

// Creates the folder when needed, so even asking for a path may create it.
QString pictureFolder() {
  const QString folder = qos::dataSubDir(u"picture"_s);
  QDir().mkpath(folder);
  return folder;
}

// The path of a file name under picture/, or empty when the name would leave the folder.
QString pictureFile(const QString& fileName) {
  if (!safeBaseName(fileName)) return {};
  const QString folder = pictureFolder();
  const QString path = QDir(folder).absoluteFilePath(fileName);
  if (!QFileInfo(path).absolutePath().startsWith(QFileInfo(folder).absolutePath())) return {};
  return path;
}

}  // namespace

QString picturePath(const QString& baseName) {
  const QString name = baseName.trimmed();
  return safeBaseName(name) ? pictureFile(name + u".jpg"_s) : QString();
}

bool savePic(const QString& sourcePath, const QString& destName) {
  const QString dest = pictureFile(destName);
  if (dest.isEmpty()) return false;
  const QString ext = QFileInfo(sourcePath).suffix().toLower();
  if (ext == u"jpg") {
    // Must come before the removal: choosing the goods' own picture would otherwise delete it.
    if (QFileInfo(sourcePath).absoluteFilePath() == QFileInfo(dest).absoluteFilePath()) return true;
    // QFile::copy does not overwrite an existing file.
    QFile::remove(dest);
    return QFile::copy(sourcePath, dest);
  }
  if (ext != u"bmp" && ext != u"gif" && ext != u"png") return false;
  QImage image(sourcePath);
  if (image.isNull()) return false;
  // PNG transparency is drawn on white, as a JPEG has no alpha.
  QImage flat(image.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  flat.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
  }
  return flat.save(dest, "JPG", 90);
}

bool saveImageAsPicture(const QImage& image, const QString& baseName) {
  const QString dest = picturePath(baseName);
  return !dest.isEmpty() && !image.isNull() && image.save(dest, "JPG", 90);
}

void removeGoodsPicture(const QString& goodsSn) {
  const QString path = picturePath(goodsSn);
  if (!path.isEmpty() && QFile::exists(path)) QFile::remove(path);
}
