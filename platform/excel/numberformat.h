#pragma once
#include <QString>

namespace qexcel {

// True when a number format code shows a date or a time.
bool isDateFormatCode(const QString& code);
// True for the number formats every workbook knows by their number alone that show a date or
// a time (the locale's short date, "h:mm", the East Asian era dates ...).
bool isBuiltInDateFormat(int id);

}  // namespace qexcel
