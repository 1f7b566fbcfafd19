#pragma once
#include <QComboBox>
#include <QList>
#include <QString>
#include <functional>

class QDateEdit;
class QMenu;

namespace qui {

// The period quick-pick of the lists.
enum class Period { Today, Yesterday, DayBeforeYesterday, LastSevenDays, LastMonth, ThisMonth, PreviousMonth, AllTime };

struct DateSpan {
  QString from;  // "yyyy-MM-dd"
  QString to;
};

const QList<Period>& allPeriods();
// "今天" ... "所有时间".
QString periodName(Period period);
// The menu caption with its accelerator: "今天(&T)" ... "所有时间(&A)".
QString periodMenuCaption(Period period);

// The span of the period as of the clock's today: 最近七天 is today − 7 to today, 最近一月
// the first of the previous month to today, 所有时间 2000-01-01 to 9999-12-31.
DateSpan periodSpan(Period period);

// Sets both date edits to the period's span.
void setPeriodDates(Period period, QDateEdit* from, QDateEdit* to);
// A date field in the system's date format ("yyyy-MM-dd") with its calendar pop-up.
QDateEdit* dateEdit(const QString& name, QWidget* parent = nullptr);

// The period menu: each item sets both dates, then runs `then` (the list's search) when given.
// Owned by parent.
QMenu* makePeriodMenu(QWidget* parent, QDateEdit* from, QDateEdit* to, std::function<void()> then = {});

// A drop-down of the period names; choosing one sets both dates and emits periodChosen.
class PeriodCombo : public QComboBox {
  Q_OBJECT
 public:
  PeriodCombo(QDateEdit* from, QDateEdit* to, QWidget* parent = nullptr);

 signals:
  void periodChosen(qui::Period period);

 private:
  QDateEdit* from_;
  QDateEdit* to_;
};

}  // namespace qui
