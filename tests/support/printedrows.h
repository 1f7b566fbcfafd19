#pragma once
// The rows a statement reads, each printed through a pattern as SQLite's printf() prints its
// arguments: the row's cells fill the pattern's %s, %g and %d in turn (%% is a percent sign).
// %s shows a text as it is, a number as tableText() shows it and a null as nothing; %g a number
// as C's "%g" and %d a whole number (a null as 0, a fraction cut toward zero). The same text on
// the file and on a server, for statements that printed their rows with printf() and
// group_concat().
#include <QString>
#include <QVariantMap>

QString printedRows(const QString& pattern, const QString& sql, const QVariantMap& params = {},
                    const QString& rowSeparator = QStringLiteral(","));
