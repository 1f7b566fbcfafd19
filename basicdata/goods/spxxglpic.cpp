/*
 * Takes and shows the pictures that are stored under a base name. The capture dialog gets that
 * name in passValue, keeps a grabbed frame in memory until it is saved, and hands the file's path
 * back in returnValue. The viewer reads the same passValue, with or without the suffix, and only
 * displays. Both resolve names through picturePath, whose empty result they treat as no usable
 * file.
 */
#include "basicdata/goods/spxxglpic.h"
#include "basicdata/goods/goodswidgets.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "basicdata/goods/picturefiles.h"
#include "core/globals.h"
#include "platform/ui/cameraview.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

// The sales line dialogs open the viewer by name (查看图片(F4)).
QUARROW_COMMAND_FORM(TF_Spxxgl_Pic2, F_Spxxgl_Pic2)

TF_Spxxgl_Pic::TF_Spxxgl_Pic(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Pic"_s);
  setWindowTitle(u"采集照片"_s);
  auto* layout = new QVBoxLayout(this);
  auto* views = new QHBoxLayout;
  layout->addLayout(views, 1);
  camera_ = new qui::CameraView(this);
  camera_->setObjectName(u"dxCamera"_s);
  camera_->setMinimumSize(320, 240);
  views->addWidget(camera_, 1);
  image_ = new QLabel(this);
  image_->setObjectName(u"Image_Pic"_s);
  image_->setMinimumSize(320, 240);
  image_->setFrameShape(QFrame::Box);
  image_->setAlignment(Qt::AlignCenter);
  views->addWidget(image_, 1);
  auto* row = goodsui::addButtonRow(layout);
  take_ = goodsui::addButton(this, row, u"拍照"_s, u"btnTake"_s);
  connect(take_, &QPushButton::clicked, this, &TF_Spxxgl_Pic::takePhoto);
  connect(goodsui::addButton(this, row, u"保存"_s, u"btnSave"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Pic::saveClick);
  connect(goodsui::addButton(this, row, u"退出"_s, u"btnExit"_s), &QPushButton::clicked, this, &TF_Spxxgl_Pic::reject);
  resize(700, 340);
}

void TF_Spxxgl_Pic::showImage(const QImage& image) {
  if (image.isNull()) {
    image_->clear();
    return;
  }
  // Fits the label without distortion: a 640×360 frame in a 320×240 label becomes 320×180.
  image_->setPixmap(QPixmap::fromImage(image).scaled(image_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TF_Spxxgl_Pic::formActivate() {
  image_->clear();
  // Without this reset, a frame from an earlier showing could be saved under the next name.
  taken_ = false;
  photo_ = QImage();
  const QString path = picturePath(passValue);
  if (!path.isEmpty() && QFile::exists(path)) {
    // Saving without a new frame leaves returnValue alone, so the existing picture remains the
    // result.
    returnValue = path;
    showImage(QImage(path));
  }
  // start() is tried only when a camera is present; if either check fails, the button stays
  // disabled while the stored picture can still be seen.
  take_->setEnabled(qui::CameraView::cameraPresent() && camera_->start());
}

void TF_Spxxgl_Pic::formClose() { camera_->stop(); }

void TF_Spxxgl_Pic::takePhoto() {
  const QImage frame = camera_->grabFrame();
  // Returns before photo_ is touched, so a failed grab keeps the previous shot; a successful one
  // replaces it.
  if (frame.isNull()) {
    qui::info(u"不能拍照，请检查摄像头！"_s);
    return;
  }
  photo_ = frame;
  taken_ = true;
  showImage(photo_);
}

void TF_Spxxgl_Pic::saveClick() {
  if (taken_) {
    const QString path = picturePath(passValue);
    // The dialog stays open here and the frame is kept in photo_.
    if (path.isEmpty()) {
      qui::info(kPictureNameRefused);
      return;
    }
    // returnValue moves to the new path only once the file has been written.
    if (saveImageAsPicture(photo_, passValue)) returnValue = path;
  }
  accept();
}

TF_Spxxgl_Pic2::TF_Spxxgl_Pic2(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Pic2"_s);
  setWindowTitle(u"图片查看"_s);
  auto* layout = new QVBoxLayout(this);
  image_ = new QLabel(this);
  image_->setObjectName(u"Image_Pic"_s);
  image_->setMinimumSize(480, 360);
  image_->setAlignment(Qt::AlignCenter);
  layout->addWidget(image_, 1);
  auto* row = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, row, u"退出(Esc)"_s, u"btnExit"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Pic2::reject);
}

void TF_Spxxgl_Pic2::formActivate() {
  image_->clear();
  // The file name is a goods number + ".jpg" or "HY" + member number + ".jpg".
  const QString name = passValue.endsWith(u".jpg"_s) ? passValue.chopped(4) : passValue;
  // "A001.jpg" and "A001" both look up A001.
  const QString path = picturePath(name);
  QPixmap pixmap;
  // The order matters: load runs only for a path that exists, and a file that can't be decoded
  // gets the same message, leaving the label empty.
  if (path.isEmpty() || !QFile::exists(path) || !pixmap.load(path)) {
    qui::info(u"图片不存在！"_s);
    return;
  }
  // Scales to the fixed 480×360 minimum, so the result doesn't depend on the current layout:
  // 1200×600 becomes 480×240, and smaller pictures are enlarged.
  image_->setPixmap(pixmap.scaled(image_->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
