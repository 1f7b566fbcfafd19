/*
 * Answers file dialogs from one queue of scripted paths. The three overrides pack their arguments
 * into an Asked record and pass it to answer(), which logs it and takes the head of the queue.
 * Open, save and folder answers share that queue, so their order relative to each other matters
 * too.
 */
#include "tests/support/scriptedfilechooser.h"

#include <gtest/gtest.h>

namespace {
const char* kindName(ScriptedFileChooser::Kind kind) {
  switch (kind) {
    case ScriptedFileChooser::Kind::Open:
      return "open file";
    case ScriptedFileChooser::Kind::Save:
      return "save file";
    case ScriptedFileChooser::Kind::Folder:
      return "folder";
  }
  return "";
}
}  // namespace

ScriptedFileChooser::ScriptedFileChooser() { qui::setFileChooser(this); }

ScriptedFileChooser::~ScriptedFileChooser() {
  verifyDone();
  qui::setFileChooser(nullptr);
}

ScriptedFileChooser& ScriptedFileChooser::queue(Kind kind, const QString& path) {
  answers_.append({kind, path});
  return *this;
}

void ScriptedFileChooser::verifyDone() {
  for (const auto& [kind, path] : answers_)
    ADD_FAILURE() << kindName(kind) << " chooser never shown (answer " << path.toStdString() << ")";
  // Cleared so that a check made in mid-test is not reported again by the destructor.
  answers_.clear();
}

// The request is logged before it is checked, so asked() holds unexpected ones as well. A mismatch
// leaves the queue as it was: with a Save queued, an Open fails and gets an empty path, and the
// Save that follows still finds its answer.
QString ScriptedFileChooser::answer(const Asked& asked) {
  asked_.append(asked);
  if (answers_.isEmpty() || answers_.first().first != asked.kind) {
    ADD_FAILURE() << "unexpected " << kindName(asked.kind) << " chooser: " << asked.caption.toStdString();
    return {};
  }
  return answers_.takeFirst().second;
}

QString ScriptedFileChooser::openFile(const QString& caption, const QString& folder, const QString& filter) {
  return answer({Kind::Open, caption, folder, filter});
}

QString ScriptedFileChooser::saveFile(const QString& caption, const QString& proposed, const QString& filter) {
  return answer({Kind::Save, caption, proposed, filter});
}

QString ScriptedFileChooser::folder(const QString& caption, const QString& folder) {
  return answer({Kind::Folder, caption, folder, {}});
}
