#pragma once
#include <QString>

namespace qdb {

// The record of the statement texts a process prepares, for checking them against another
// engine. It is on when the environment variable QUARROW_SQL_LOG names a folder at the first
// statement: each distinct text is then appended once to statements-<pid>.jsonl there, with
// the program, the context set last (a test's name) and the return addresses that prepared
// it as module and offset, which addr2line turns into files and lines afterwards. Off, a
// statement pays one test of a flag.
void logStatementText(const QString& sql);

// What the process is doing, written beside the statements it prepares from now on.
void setStatementLogContext(const QString& context);
bool statementLogIsOn();

// While the record is on, the dialect notes each fragment it gives with the server's fragment
// of the same arguments; a statement this thread prepares soon after is recorded a second time
// with the server's fragments in place of the file's it holds ("server").
void noteServerFragment(const QString& file, const QString& server);

}  // namespace qdb
