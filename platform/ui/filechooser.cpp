#include "platform/ui/filechooser.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/activation.h"

namespace qui {
namespace {

class DialogChooser : public FileChooser {
 public:
  QString openFile(const QString& caption, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
  }
  QString saveFile(const QString& caption, const QString& proposed, const QString& filter) override {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, proposed, filter);
  }
  QString folder(const QString& caption, const QString& folder) override {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
  }
};

FileChooser*& installed() {
  static FileChooser* chooser = nullptr;
  return chooser;
}

}  // namespace

FileChooser& fileChooser() {
  static DialogChooser dialogs;
  return installed() ? *installed() : dialogs;
}

void setFileChooser(FileChooser* chooser) { installed() = chooser; }

// A chooser never counts as leaving the form it was opened from.
QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) {
  ActivationHold hold;
  return fileChooser().openFile(caption, folder, filter);
}

QString chooseSaveFile(const QString& caption, const QString& proposed, const QString& filter) {
  ActivationHold hold;
  return fileChooser().saveFile(caption, proposed, filter);
}

QString chooseFolder(const QString& caption, const QString& folder) {
  ActivationHold hold;
  return fileChooser().folder(caption, folder);
}

}  // namespace qui
