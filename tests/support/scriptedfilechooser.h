#pragma once
#include <QList>
#include <QString>

#include "platform/ui/filechooser.h"

// A file chooser for tests: each choice is answered by the next scripted path of its kind,
// in order ("" = cancelled). A choice with no answer of its kind next fails the test, and so
// does an answer left over when the chooser is destroyed. Installed for its lifetime.
class ScriptedFileChooser : public qui::FileChooser {
 public:
  enum class Kind { Open, Save, Folder };
  struct Asked {
    Kind kind;
    QString caption;
    QString start;  // the folder or proposed path
    QString filter;
  };

  ScriptedFileChooser();
  ~ScriptedFileChooser() override;
  ScriptedFileChooser(const ScriptedFileChooser&) = delete;
  ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

  ScriptedFileChooser& answerOpen(const QString& path) { return queue(Kind::Open, path); }
  ScriptedFileChooser& answerSave(const QString& path) { return queue(Kind::Save, path); }
  ScriptedFileChooser& answerFolder(const QString& path) { return queue(Kind::Folder, path); }

  const QList<Asked>& asked() const { return asked_; }
  void verifyDone();

  QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
  QString saveFile(const QString& caption, const QString& proposed, const QString& filter) override;
  QString folder(const QString& caption, const QString& folder) override;

 private:
  ScriptedFileChooser& queue(Kind kind, const QString& path);
  QString answer(const Asked& asked);

  QList<QPair<Kind, QString>> answers_;
  QList<Asked> asked_;
};
