#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "platform/ui/prompt.h"

// A prompt service for tests: it records every message and question and answers questions
// from a script of steps, in order: (text fragment -> answer) for a question, a fragment for
// an expected message. A question that does not match the next step, a message shown while a
// scripted message is due that is not that one, or a step left over when the script is
// destroyed fails the test. Other messages are only recorded, unless the script is strict.
// Installed for its lifetime.
class ScriptedPrompts : public qui::PromptService {
 public:
  struct Shown {
    QString text;
    QString title;
    qui::Icon icon;
    bool isQuestion;
  };

  ScriptedPrompts();
  ~ScriptedPrompts() override;
  ScriptedPrompts(const ScriptedPrompts&) = delete;
  ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

  // The next question must contain the fragment; it is answered yes or no. whenAsked, if given,
  // runs while it stands (what another workstation does while the operator reads it).
  ScriptedPrompts& answer(const QString& fragment, bool yes, std::function<void()> whenAsked = {});
  // The next question must contain the fragment and offer cancel; it is cancelled.
  ScriptedPrompts& cancel(const QString& fragment);
  // The next prompt must be a message containing the fragment; whenShown, if given, runs while
  // it stands (to look at the form behind it).
  ScriptedPrompts& expectMessage(const QString& fragment, std::function<void()> whenShown = {});
  // The next prompt must be a password field whose text contains the fragment; it is given the
  // value, or cancelled for none.
  ScriptedPrompts& typeSecret(const QString& fragment, std::optional<QString> value);
  // Every prompt must then be scripted.
  ScriptedPrompts& strict(bool on = true);

  const QList<Shown>& shown() const { return shown_; }
  QStringList texts() const;
  bool anyContains(const QString& fragment) const;
  // Fails the test for steps not used yet and forgets them.
  void verifyDone();

  void message(const QString& text, const QString& title, qui::Icon icon) override;
  bool question(const QString& text, const QString& title) override;
  qui::Answer questionWithCancel(const QString& text, const QString& title) override;
  std::optional<QString> secret(const QString& text, const QString& title) override;

 private:
  struct Step {
    bool isQuestion;
    QString fragment;
    bool yes;
    bool cancel = false;
    std::function<void()> whenShown = {};
    bool isSecret = false;
    std::optional<QString> secret = {};
  };
  QList<Step> script_;
  QList<Shown> shown_;
  bool strict_ = false;
};
