/*
 * Turns a named period into two dates and offers the choice as a menu or a combo box. Both are
 * filled from allPeriods and end in setPeriodDates, which reads the text span of periodSpan back
 * with the same format. Today is asked of the clock at each choice, so a menu kept past midnight
 * still gives current dates. The date edits are only pointed at and must outlive the menu or
 * combo.
 */
#include "platform/ui/period.h"

#include <QDateEdit>
#include <QMenu>

#include "platform/os/clock.h"

namespace qui {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QDate firstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

// The order counts: it is the order of menu and combo, and periodMenuCaption pairs it by index
// with the accelerator letters.
const QList<Period>& allPeriods() {
  static const QList<Period> periods = {Period::Today,         Period::Yesterday, Period::DayBeforeYesterday,
                                        Period::LastSevenDays, Period::LastMonth, Period::ThisMonth,
                                        Period::PreviousMonth, Period::AllTime};
  return periods;
}

QString periodName(Period period) {
  switch (period) {
    case Period::Today:
      return QStringLiteral("今天");
    case Period::Yesterday:
      return QStringLiteral("昨天");
    case Period::DayBeforeYesterday:
      return QStringLiteral("前天");
    case Period::LastSevenDays:
      return QStringLiteral("最近七天");
    case Period::LastMonth:
      return QStringLiteral("最近一月");
    case Period::ThisMonth:
      return QStringLiteral("本月");
    case Period::PreviousMonth:
      return QStringLiteral("上月");
    case Period::AllTime:
      return QStringLiteral("所有时间");
  }
  return {};
}

QString periodMenuCaption(Period period) {
  static const QString accelerators = QStringLiteral("TUVWXYZA");
  // ThisMonth has index 5, so it gets the letter Y and the caption "本月(&Y)". A new period needs a
  // letter at its own index.
  return QStringLiteral("%1(&%2)").arg(periodName(period)).arg(accelerators.at(allPeriods().indexOf(period)));
}

DateSpan periodSpan(Period period) {
  const QDate today = qos::Clock::today();
  auto span = [](const QDate& from, const QDate& to) {
    return DateSpan{from.toString(kDateFormat), to.toString(kDateFormat)};
  };
  switch (period) {
    case Period::Today:
      return span(today, today);
    case Period::Yesterday:
      return span(today.addDays(-1), today.addDays(-1));
    case Period::DayBeforeYesterday:
      return span(today.addDays(-2), today.addDays(-2));
    case Period::LastSevenDays:
      return span(today.addDays(-7), today);
    case Period::LastMonth:
      // Going to the first before stepping back a month keeps short months out of it: on 31 March
      // this gives 1 February to 31 March.
      return span(firstOfMonth(today).addMonths(-1), today);
    case Period::ThisMonth:
      return span(firstOfMonth(today), today);
    case Period::PreviousMonth:
      // The day before this month's first is the last of the previous month, whatever its length:
      // on 15 March the span ends on 28 or 29 February.
      return span(firstOfMonth(today).addMonths(-1), firstOfMonth(today).addDays(-1));
    case Period::AllTime:
      // Both ends lie within QDateEdit's default range, so the edits take them unchanged.
      return {QStringLiteral("2000-01-01"), QStringLiteral("9999-12-31")};
  }
  return {};
}

void setPeriodDates(Period period, QDateEdit* from, QDateEdit* to) {
  const DateSpan span = periodSpan(period);
  from->setDate(QDate::fromString(span.from, kDateFormat));
  to->setDate(QDate::fromString(span.to, kDateFormat));
}

QMenu* makePeriodMenu(QWidget* parent, QDateEdit* from, QDateEdit* to, std::function<void()> then) {
  auto* menu = new QMenu(parent);
  for (Period period : allPeriods()) {
    QAction* item = menu->addAction(periodMenuCaption(period));
    // The lambda keeps copies of the period, the pointers and the callback. The dates are set
    // before the callback runs, so a search started there reads the new span.
    QObject::connect(item, &QAction::triggered, menu, [=] {
      setPeriodDates(period, from, to);
      if (then) then();
    });
    // Splits the menu into groups of three, two and three items.
    if (period == Period::DayBeforeYesterday || period == Period::LastMonth) menu->addSeparator();
  }
  return menu;
}

PeriodCombo::PeriodCombo(QDateEdit* from, QDateEdit* to, QWidget* parent) : QComboBox(parent), from_(from), to_(to) {
  for (Period period : allPeriods()) addItem(periodName(period), static_cast<int>(period));
  // Adding the first item selects it; -1 clears that, so the combo names no period before one is
  // chosen.
  setCurrentIndex(-1);
  // activated comes only from the user's choice, also when the same item is picked again, so
  // setting the index in code leaves the dates alone.
  connect(this, &QComboBox::activated, this, [this](int index) {
    const auto period = static_cast<Period>(itemData(index).toInt());
    setPeriodDates(period, from_, to_);
    emit periodChosen(period);
  });
}

QDateEdit* dateEdit(const QString& name, QWidget* parent) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(name);
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit->setCalendarPopup(true);
  return edit;
}

}  // namespace qui
