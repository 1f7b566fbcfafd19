#pragma once
// The programs' error log: one line for each fault an administrator may want to look into
// later (a database file that could not be written, a device that did not answer), none of
// which the operator needs to be told more of than the program told him.
//
// An installed program keeps it in the user's state folder, $XDG_STATE_HOME/quarrow/ (by
// default ~/.local/state/quarrow/), and writes nothing beside its binaries; a program run from
// its build folder keeps it beside its data folder, as error.log in the folder that holds
// data/. The log is rotated by size: once it has grown past its limit, the next line starts a
// new one and the two before are kept as error.log.1 and error.log.2.
#include <QString>

namespace qos {

QString errorLogPath();

// Appends the line (its newline is added), rotating the log first when it is full; false when
// it could not be written (a full disk, a folder that may not be written), which the caller
// then tells on the standard error output.
bool appendErrorLog(const QString& line);

// The size past which the log is rotated: a megabyte, or what a test sets (0 restores it).
void setErrorLogLimit(qint64 bytes);

}  // namespace qos
