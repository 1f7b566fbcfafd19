#pragma once
#include <QString>

namespace qexcel {

// A stored number as the sheet shows it in the General format: at most 15 significant digits,
// never an exponent, no trailing zeros and no ".0" on whole numbers. So 12 reads "12",
// 12.5 "12.5" and a 13-digit barcode stored as a number reads as its digits.
QString numberText(double value);

// A number parsed from a workbook's XML text, or an empty text when it is not a number.
QString numberText(const QString& stored);

// A date serial number (days since 1899-12-30, or since 1904-01-01 for workbooks that use the
// 1904 date system) as "yyyy-MM-dd", with " HH:mm:ss" when it has a time of day; a serial
// below one day reads as the time "HH:mm:ss" alone.
QString dateText(double serial, bool date1904 = false);

}  // namespace qexcel
