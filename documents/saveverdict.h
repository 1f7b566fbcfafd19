#pragma once
// A kind's checks of a document before it is saved, each answering refuse, ask or go on.
// The frame asks them in the kind's order after its own refusals, at "保存(F5)" and when the
// operator closes the form with Yes to saving: a refusal is shown and stops the save, a
// question stops it on No, and the confirmation of the save follows the last of them.
#include <QList>
#include <QString>

namespace docs {

struct SaveVerdict {
  enum class Answer { GoOn, Refuse, Ask };
  Answer answer = Answer::GoOn;
  QString text;

  static SaveVerdict goOn() { return {}; }
  static SaveVerdict refuse(const QString& text) { return {Answer::Refuse, text}; }
  static SaveVerdict ask(const QString& text) { return {Answer::Ask, text}; }
  // A shortage of stock: refused while negative stock is forbidden (csKc), asked while it is
  // allowed; no text goes on.
  static SaveVerdict shortage(const QString& text);
  // The same with the refusal's and the question's own wording.
  static SaveVerdict shortage(const QString& refusal, const QString& question);
  // A check that a setting turns into a question: asked while it is on, refused while off.
  static SaveVerdict askWhile(const QString& setting, const QString& text);
};

using SaveVerdicts = QList<SaveVerdict>;

// Asks the verdicts in order through the prompt service; false when one refused or the
// operator answered No.
bool passVerdicts(const SaveVerdicts& verdicts);

}  // namespace docs
