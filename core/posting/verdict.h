#pragma once
// What an un-audit tells its caller. The engine asks nothing itself: a routine that needs the
// operator's Yes before it writes returns the question, and its caller asks it and calls again
// with that answer in its consent. A caller acting for many documents ("全部取消", the cascade
// of a stocktaking) gives its consent up front and collects the verdicts without a dialog.
#include <QString>
#include <initializer_list>

namespace posting {

// The questions an un-audit may put before it writes, in the order it puts them.
enum class Question : unsigned {
  Confirmation = 1,   // "您的操作将取消…，确认吗？"
  StockShortage = 2,  // taking the goods back out would leave negative stock (csKc allows it)
};

// The questions answered Yes so far.
class Consent {
 public:
  constexpr Consent() = default;
  constexpr Consent(std::initializer_list<Question> questions) {
    for (Question q : questions) bits_ |= static_cast<unsigned>(q);
  }
  constexpr bool has(Question q) const { return (bits_ & static_cast<unsigned>(q)) != 0; }
  constexpr Consent with(Question q) const {
    Consent c = *this;
    c.bits_ |= static_cast<unsigned>(q);
    return c;
  }

 private:
  unsigned bits_ = 0;
};

struct Verdict {
  enum class Outcome {
    Done,       // written and committed
    Untouched,  // nothing to do: the document is not, or no longer, audited
    Refused,    // not allowed; `text` says why
    Asks,       // `question` needs a Yes first, put as `text`; nothing was written
  };
  Outcome outcome = Outcome::Untouched;
  QString docNo;
  QString text;
  Question question = Question::Confirmation;

  static Verdict done(const QString& docNo) { return {Outcome::Done, docNo, {}, {}}; }
  static Verdict untouched(const QString& docNo) { return {Outcome::Untouched, docNo, {}, {}}; }
  static Verdict refused(const QString& docNo, const QString& text) { return {Outcome::Refused, docNo, text, {}}; }
  static Verdict asks(const QString& docNo, Question question, const QString& text) {
    return {Outcome::Asks, docNo, text, question};
  }
  bool isDone() const { return outcome == Outcome::Done; }
  bool isRefused() const { return outcome == Outcome::Refused; }
  bool isQuestion() const { return outcome == Outcome::Asks; }
};

}  // namespace posting
