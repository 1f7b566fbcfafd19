/*
 * Turns a setting and a text into a verdict, then walks a list of verdicts in order and prompts
 * until one stops the save.
 */
#include "documents/saveverdict.h"

#include "core/sysparams.h"
#include "platform/ui/prompt.h"

namespace docs {

SaveVerdict SaveVerdict::shortage(const QString& text) { return askWhile(csKc, text); }

// Empty texts are not let through here, unlike in askWhile.
SaveVerdict SaveVerdict::shortage(const QString& refusal, const QString& question) {
  return strToBool(csKc) ? ask(question) : refuse(refusal);
}

SaveVerdict SaveVerdict::askWhile(const QString& setting, const QString& text) {
  // Tested before the setting, so a check without findings passes even where the setting refuses.
  if (text.isEmpty()) return goOn();
  return strToBool(setting) ? ask(text) : refuse(text);
}

bool passVerdicts(const SaveVerdicts& verdicts) {
  for (const SaveVerdict& v : verdicts) {
    switch (v.answer) {
      case SaveVerdict::Answer::GoOn:
        break;
      case SaveVerdict::Answer::Refuse:
        qui::info(v.text);
        return false;
      case SaveVerdict::Answer::Ask:
        if (!qui::question(v.text)) return false;
        break;
    }
  }
  return true;
}

}  // namespace docs
