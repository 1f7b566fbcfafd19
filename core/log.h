#pragma once
// The operation log (jxc_log).
#include <QString>

// Appends one log row for the current operator with the current date and time; the text is
// cut to the width of the log's column, without NULs.
void writeLog(const QString& text);
