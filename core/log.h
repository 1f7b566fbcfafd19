#pragma once
// The operation log (jxc_log).
#include <QString>

// Appends one log row for the current operator with the current date and time.
void writeLog(const QString& text);
