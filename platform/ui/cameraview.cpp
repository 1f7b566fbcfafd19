/*
 * Wires the default camera through a capture session to a video widget, from whose sink single
 * frames are read.
 */
#include "platform/ui/cameraview.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace qui {

struct CameraView::Parts {
  // Declared before the session, so it is destroyed after it and the session does not outlive the
  // camera it was given.
  std::unique_ptr<QCamera> camera;
  QMediaCaptureSession session;
  QVideoWidget* video = nullptr;
};

CameraView::CameraView(QWidget* parent) : QWidget(parent), parts_(std::make_unique<Parts>()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  parts_->video = new QVideoWidget(this);
  layout->addWidget(parts_->video);
  parts_->session.setVideoOutput(parts_->video);
}

CameraView::~CameraView() { stop(); }

bool CameraView::cameraPresent() { return !QMediaDevices::videoInputs().isEmpty(); }

bool CameraView::start() {
  if (!cameraPresent()) return false;
  // The camera is made at the first start and kept through stop(), so a later start uses the same
  // device.
  if (!parts_->camera) {
    parts_->camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    parts_->session.setCamera(parts_->camera.get());
  }
  parts_->camera->start();
  // Tells only of errors known at this moment.
  return parts_->camera->error() == QCamera::NoError;
}

void CameraView::stop() {
  if (parts_->camera) parts_->camera->stop();
}

QImage CameraView::grabFrame() const {
  QVideoSink* sink = parts_->video->videoSink();
  return sink ? sink->videoFrame().toImage() : QImage();
}

}  // namespace qui
