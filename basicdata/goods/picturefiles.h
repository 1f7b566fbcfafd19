#pragma once
// Goods pictures: JPEG files under picture/ beside the program, named after the goods number
// ("picture/" + number + ".jpg"). A name that would leave the folder (a separator, "..", a
// drive) has no picture file.
#include <QString>

class QImage;

// The picture file of the base name (a goods number, "HY" + member number, "jxc"); empty when
// the name would leave picture/.
QString picturePath(const QString& baseName);
// Writes the chosen file as the picture named destName ("number.jpg"): a .jpg is copied as it
// is, .bmp, .gif and .png are converted to JPEG at quality 90, other files write nothing.
// False when nothing was written.
bool savePic(const QString& sourcePath, const QString& destName);
// Writes the image (a photo) as the picture of the base name, JPEG at quality 90.
bool saveImageAsPicture(const QImage& image, const QString& baseName);
// Deletes the goods' picture file when it exists.
void removeGoodsPicture(const QString& goodsSn);
// The message for a number that can have no picture file.
inline const QString kPictureNameRefused = QStringLiteral("商品编号中含有路径字符，不能保存商品图片！");
