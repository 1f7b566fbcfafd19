#include "core/linewindow.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

struct OpenWindow {
  QString mark;
  QString table;  // lower case
  QString number;
};

struct Run {
  QString token;    // this start of the program
  QString station;  // this program on this workstation; the run's own until a lock names it
  int lastWindow = 0;
  QHash<int, OpenWindow> openWindows;
};

QString randomToken() {
  const quint64 value = QRandomGenerator::system()->generate64();
  return QString::number(value, 16).rightJustified(16, u'0');
}

Run& run() {
  static Run r = [] {
    Run made;
    made.token = randomToken();
    made.station = u"r"_s + made.token;
    return made;
  }();
  return r;
}

QString markOf(const QString& station, const QString& token, int window) {
  return station + u'/' + token + u'/' + QString::number(window);
}

}  // namespace

LineWindow::LineWindow() : id_(++run().lastWindow), mark_(markOf(run().station, run().token, id_)) {
  run().openWindows.insert(id_, {mark_, {}, {}});
}

LineWindow::~LineWindow() { run().openWindows.remove(id_); }

void LineWindow::holdNumber(const QString& table, const QString& number) {
  run().openWindows.insert(id_, {mark_, table.toLower(), number});
}

void setLineStation(const QString& lockIdentity) {
  // A hash keeps the mark short and free of the separator whatever the host and path hold.
  run().station = QString::fromLatin1(
      QCryptographicHash::hash(lockIdentity.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

QString lineStation() { return run().station; }

LineHolder lineHolder(const QString& mark, const LineWindow& window) {
  if (mark.isEmpty()) return LineHolder::Gone;
  if (mark.compare(window.mark(), Qt::CaseInsensitive) == 0) return LineHolder::ThisWindow;
  const QStringList parts = mark.split(u'/');
  if (parts.size() != 3) return LineHolder::OtherWindow;
  // A window of this run is gone once closed; an earlier run of this station is over, as this
  // run holds the station's lock.
  if (parts[1].compare(run().token, Qt::CaseInsensitive) == 0) {
    bool ok = false;
    const int id = parts[2].toInt(&ok);
    return ok && run().openWindows.contains(id) ? LineHolder::OtherWindow : LineHolder::Gone;
  }
  return parts[0].compare(run().station, Qt::CaseInsensitive) == 0 ? LineHolder::Gone : LineHolder::OtherWindow;
}

QVariant lineWindowOf(const QString& table, const QString& number) {
  const Run& r = run();
  for (auto it = r.openWindows.cbegin(); it != r.openWindows.cend(); ++it)
    if (it->number == number && it->table == table.toLower()) return it->mark;
  return {};
}
