#pragma once
// The export of members' mobile numbers: one line per member of the chosen group, card
// number, blank, name, blank, mobile number, each ended by CR LF and one more line break
// after the last, written in the shop's Windows code page (936, as GB18030 writes it).
#include <QString>

namespace members {

enum class MobileGroup {
  All,            // every member with a mobile number
  PointsAtLeast,  // whose current points reach the value
  NoPoints,       // whose current points are 0 or less
  BirthdayToday,  // whose birthday ("yyyy-MM-dd") falls on today's month and day
};

struct MobileExport {
  int members = 0;
  QString text;
};
// The members of the group that have a mobile number, in entry order, whatever their state.
MobileExport mobileExport(MobileGroup group, int points);

// Writes the text in code page 936 into the file, replaced whole; the error, empty when
// written.
QString writeMobileFile(const QString& path, const QString& text);

}  // namespace members
