#pragma once
// A live camera preview and the current frame as an image, over Qt Multimedia. Without a
// camera the view stays empty and grabFrame() gives a null image.
#include <QImage>
#include <QWidget>
#include <memory>

namespace qui {

class CameraView : public QWidget {
  Q_OBJECT
 public:
  explicit CameraView(QWidget* parent = nullptr);
  ~CameraView() override;
  // True when the system offers a video input.
  static bool cameraPresent();
  // Starts the preview of the default camera; false when there is none or it fails.
  bool start();
  void stop();
  // The frame shown now; null when no frame has arrived.
  QImage grabFrame() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qui
