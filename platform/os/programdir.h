#pragma once
#include <QString>

namespace qos {

// The programs' files live in two folders, each taken from the executable's path, never the
// working directory:
// - the shipped folder holds what comes with the programs and is only read: report/ (the
//   layouts as shipped), skinfiles/, 模板文件/, readme.htm;
// - the data folder holds the shop's own files: data/ (the database, the account sets),
//   Layout/, picture/, tmp/, the contracts' folders, backup/, till.ini and the layouts edited
//   in the designer (report/). The error log is elsewhere (platform/os/errorlog.h).
// A program run from its build folder keeps both beside the executable. An installed program
// (its shipped files in <prefix>/share/quarrow/ and none beside it) reads them there and keeps
// its data in the folder named by QUARROW_DATA_DIR, else by the line "DataFolder=" of
// /etc/quarrow/quarrow.conf (a machine-wide folder for a shop whose operators share one
// computer), else in the user's data folder (~/.local/share/quarrow/).
// Every folder is returned with a trailing separator.

// The folder of the running executable.
QString programDir();
// True when the program runs from an installation rather than its build folder.
bool isInstalled();

QString shippedDir();
// A sub folder of the shipped folder, e.g. shippedSubDir("skinfiles").
QString shippedSubDir(const QString& name);

QString dataDir();
// A sub folder of the data folder, e.g. dataSubDir("data").
QString dataSubDir(const QString& name);

// The layout file the programs print with: the operator's own in the data folder's report/
// when he has edited it, else the shipped one.
QString reportFile(const QString& fileName);
// Where the designer writes the operator's own copy of a layout.
QString ownReportFile(const QString& fileName);

// Where the programs write the backups they take by themselves (before a settlement or a
// clearing), and where the backup form proposes to write: the data folder's backup/, in the
// build folder too, never beside the programs. Made when missing.
QString backupDir();

// A data folder that several operators share (its group may write it and passes to what is
// made in it: the set-group-ID bit, as `install -d -m 2775 -g users` makes it) must stay
// writable for each of them: from then on every file and folder the program makes gets the
// group's write permission (the database file, which SQLite makes for its owner alone, gets
// it from the database layer). Returns whether it did; a
// folder of one operator leaves the files as his mask makes them. An installed program asks
// it of its data folder when it first names it.
bool shareFilesWithFolderGroup(const QString& dir);

// Tests and tools point every folder at one place; an empty path restores the defaults.
void setProgramDir(const QString& dir);

}  // namespace qos
