/*
 * Opens file and folder choosers through a replaceable service. The choose functions keep an
 * ActivationHold for the length of the call and ask fileChooser, which returns the installed
 * chooser or, when none is set, the one built on Qt's dialogs. Saved names pass through
 * withFilterSuffix, which leaves empty and already suffixed paths as they are.
 */
#include "platform/ui/filechooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ui/activation.h"

namespace qui {

using namespace Qt::StringLiterals;

namespace {

class DialogChooser : public FileChooser {
 public:
  QString openFile(const QString& caption, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
  }
  QString saveFile(const QString& caption, const QString& proposed, const QString& filter) override {
    QString selected;
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, proposed, filter,
                                                      &selected);
    // Qt reports the filter chosen in the dialog; when it reports none, the whole filter list is
    // passed and its first entry decides.
    return path.isEmpty() ? path : withFilterSuffix(path, selected.isEmpty() ? filter : selected);
  }
  QString folder(const QString& caption, const QString& folder) override {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
  }
};

FileChooser*& installedChooser() {
  static FileChooser* chooser = nullptr;
  return chooser;
}

}  // namespace

FileChooser& fileChooser() {
  static DialogChooser dialogs;
  return installedChooser() ? *installedChooser() : dialogs;
}

void setFileChooser(FileChooser* chooser) { installedChooser() = chooser; }

QString withFilterSuffix(const QString& path, const QString& filter) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  // The first pattern of the first filter: inside its brackets when it has them.
  const QString first = filter.section(u";;"_s, 0, 0);
  const QRegularExpressionMatch inBrackets = QRegularExpression(u"\\(([^)]*)\\)"_s).match(first);
  const QString patterns = inBrackets.hasMatch() ? inBrackets.captured(1) : first;
  const QString pattern = patterns.simplified().section(u' ', 0, 0);
  // Only the plain form "*.xlsx" gives a suffix; "*", "*.*" and "*.tar.gz" do not match and leave
  // the path unchanged.
  static const QRegularExpression plainSuffix(u"^\\*\\.([A-Za-z0-9_]+)$"_s);
  const QRegularExpressionMatch suffix = plainSuffix.match(pattern);
  if (!suffix.hasMatch()) return path;
  QString result = path;
  // A name such as "report." has an empty suffix and gets this far; its dot is dropped so the
  // result is "report.xlsx", not "report..xlsx".
  if (result.endsWith(u'.')) result.chop(1);
  return result + u'.' + suffix.captured(1);
}

// A chooser never counts as leaving the form it was opened from.
QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) {
  ActivationHold hold;
  return fileChooser().openFile(caption, folder, filter);
}

QString chooseSaveFile(const QString& caption, const QString& proposed, const QString& filter) {
  ActivationHold hold;
  // Covers an installed chooser that returns a bare name; a path that already has an extension
  // passes through unchanged.
  return withFilterSuffix(fileChooser().saveFile(caption, proposed, filter), filter);
}

QString chooseFolder(const QString& caption, const QString& folder) {
  ActivationHold hold;
  return fileChooser().folder(caption, folder);
}

}  // namespace qui
