/*
 * Plays the operator at message boxes, questions and password fields. The builder methods append
 * steps to one script; each prompt is recorded in shown_ and then compared with the first step
 * alone, by kind of prompt and by a fragment of its text. A step is removed only when it matches,
 * so after a failure the same step is still due. The destructor reports what is left and then
 * uninstalls the service.
 */
#include "tests/support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace {
std::string show(const QString& s) { return s.toStdString(); }
}  // namespace

ScriptedPrompts::ScriptedPrompts() { qui::setPromptService(this); }

ScriptedPrompts::~ScriptedPrompts() {
  verifyDone();
  qui::setPromptService(nullptr);
}

ScriptedPrompts& ScriptedPrompts::answer(const QString& fragment, bool yes, std::function<void()> whenAsked) {
  script_.append({true, fragment, yes, false, std::move(whenAsked)});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::cancel(const QString& fragment) {
  script_.append({true, fragment, false, true});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::expectMessage(const QString& fragment, std::function<void()> whenShown) {
  script_.append({false, fragment, false, false, std::move(whenShown)});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::typeSecret(const QString& fragment, std::optional<QString> value) {
  script_.append({true, fragment, false, false, {}, true, std::move(value)});
  return *this;
}

// A field that is not due is failed and returned as cancelled, so the calling code goes on instead
// of waiting for input. A scripted value of none gives the same result without a failure.
std::optional<QString> ScriptedPrompts::secret(const QString& text, const QString& title) {
  shown_.append({text, title, qui::Icon::Question, true});
  if (script_.isEmpty() || !script_.first().isSecret || !text.contains(script_.first().fragment)) {
    ADD_FAILURE() << "unexpected password field: " << show(text)
                  << (script_.isEmpty() ? std::string() : " (expected " + show(script_.first().fragment) + ")");
    return std::nullopt;
  }
  return script_.takeFirst().secret;
}

ScriptedPrompts& ScriptedPrompts::strict(bool on) {
  strict_ = on;
  return *this;
}

QStringList ScriptedPrompts::texts() const {
  QStringList out;
  for (const Shown& s : shown_) out.append(s.text);
  return out;
}

bool ScriptedPrompts::anyContains(const QString& fragment) const {
  for (const Shown& s : shown_)
    if (s.text.contains(fragment)) return true;
  return false;
}

void ScriptedPrompts::verifyDone() {
  for (const Step& step : script_)
    ADD_FAILURE() << (step.isQuestion ? "question never asked: " : "message never shown: ") << show(step.fragment);
  // Forgotten once reported, so the destructor does not fail the test a second time for the same
  // steps.
  script_.clear();
}

void ScriptedPrompts::message(const QString& text, const QString& title, qui::Icon icon) {
  shown_.append({text, title, icon, false});
  if (!script_.isEmpty() && !script_.first().isQuestion && text.contains(script_.first().fragment)) {
    // The step leaves the script before its callback runs, so a prompt raised inside the callback
    // is matched against the step after it.
    const std::function<void()> whenShown = script_.takeFirst().whenShown;
    if (whenShown) whenShown();
    return;
  }
  // A message that matched nothing is tolerated while a question is due or the script is empty,
  // unless strict. With a message step first, it fails even when not strict, since the expected
  // one should have come before it.
  if (strict_ || (!script_.isEmpty() && !script_.first().isQuestion))
    ADD_FAILURE() << "unexpected message: " << show(text)
                  << (script_.isEmpty() ? std::string() : " (expected " + show(script_.first().fragment) + ")");
}

// Only a matching cancel step is handled here; everything else goes to question(), which does its
// own recording and failing. The prompt is therefore recorded below only on the cancel path, and
// shown_ gets one entry either way.
qui::Answer ScriptedPrompts::questionWithCancel(const QString& text, const QString& title) {
  const bool cancelled = !script_.isEmpty() && script_.first().isQuestion && script_.first().cancel &&
                         text.contains(script_.first().fragment);
  if (!cancelled) return question(text, title) ? qui::Answer::Yes : qui::Answer::No;
  shown_.append({text, title, qui::Icon::Question, true});
  script_.removeFirst();
  return qui::Answer::Cancel;
}

// An unexpected question is answered no after the failure is noted, and the due step stays first
// in the script.
bool ScriptedPrompts::question(const QString& text, const QString& title) {
  shown_.append({text, title, qui::Icon::Question, true});
  if (script_.isEmpty() || !script_.first().isQuestion || !text.contains(script_.first().fragment)) {
    ADD_FAILURE() << "unexpected question: " << show(text)
                  << (script_.isEmpty() ? std::string() : " (expected " + show(script_.first().fragment) + ")");
    return false;
  }
  // Taken out as a copy before the callback, which may itself raise prompts or add steps to the
  // script.
  const Step step = script_.takeFirst();
  if (step.whenShown) step.whenShown();
  return step.yes;
}
