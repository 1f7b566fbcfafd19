#pragma once
// Workbooks saved by LibreOffice Calc, for tests that must read what a spreadsheet program
// writes and not only what our own writers make: the rows go into a CSV file, which
// `soffice --headless --convert-to` turns into an .xlsx or .xls beside it.
#include <QList>
#include <QString>
#include <QStringList>

// Writes the rows as a UTF-8 CSV file (numbers as typed, so Calc takes them as numbers) and
// converts it to `extension` ("xlsx" or "xls") in the same folder. Returns the workbook's
// path; fails the running test and returns empty when soffice is missing or fails twice. The file
// Calc wrote for the same text is kept in the user's cache folder and copied on later calls.
QString workbookSavedByLibreOffice(const QString& csvPath, const QList<QStringList>& rows, const QString& extension);
