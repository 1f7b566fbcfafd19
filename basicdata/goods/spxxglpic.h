#pragma once
// The picture dialogs: the capture dialog 采集照片 (TF_Spxxgl_Pic) with its camera preview, and
// the viewer 图片查看 (TF_Spxxgl_Pic2). Hand-over: passValue is the picture's base name (the
// capture dialog) or file name (the viewer) under picture/; the capture dialog sets
// returnValue to the picture's path when the file existed at opening or a photo was saved.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QPushButton;
namespace qui {
class CameraView;
}

class TF_Spxxgl_Pic : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Pic(QWidget* parent = nullptr);
  void takePhoto();
  void saveClick();

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void showImage(const QImage& image);
  qui::CameraView* camera_;
  QLabel* image_;
  QPushButton* take_;
  QImage photo_;
  bool taken_ = false;
};

class TF_Spxxgl_Pic2 : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Pic2(QWidget* parent = nullptr);

 protected:
  void formActivate() override;

 private:
  QLabel* image_;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Pic, F_Spxxgl_Pic)
QUI_FORM_INSTANCE(TF_Spxxgl_Pic2, F_Spxxgl_Pic2)
