#pragma once
#include <QString>

namespace qui {

// Every file and folder chooser of the system goes through this service; tests install a
// scripted one. Filters are in Qt's form, e.g. "Excel 文件 (*.xlsx)". An empty result means
// the operator cancelled.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual QString openFile(const QString& caption, const QString& folder, const QString& filter) = 0;
  // `proposed` is the proposed path or file name.
  virtual QString saveFile(const QString& caption, const QString& proposed, const QString& filter) = 0;
  virtual QString folder(const QString& caption, const QString& folder) = 0;
};

FileChooser& fileChooser();

// The path with the extension of the filter's first pattern ("PDF 文件 (*.pdf)" gives ".pdf")
// when its file name has none; a filter of any name ("*", "*.*") or none adds nothing. The
// filter may list several ("A (*.a);;B (*.b)"): the first is used.
QString withFilterSuffix(const QString& path, const QString& filter);
// Installs a chooser (not owned); nullptr restores the file dialogs.
void setFileChooser(FileChooser* chooser);

QString chooseOpenFile(const QString& caption, const QString& folder = {}, const QString& filter = {});
// A chosen name without an extension gets the extension of the filter it was saved under (the
// first filter when the chooser does not say which).
QString chooseSaveFile(const QString& caption, const QString& proposed = {}, const QString& filter = {});
QString chooseFolder(const QString& caption, const QString& folder = {});

}  // namespace qui
