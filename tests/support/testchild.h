#pragma once
// A part of a test that runs as a program of its own beside the test, for what two programs
// on one database file do at once. The test program started again with "--test-child NAME
// ARGS…" runs the entry registered under NAME instead of the tests and ends with its result;
// the child inherits the test's environment (the database key among it).
#include <QProcess>
#include <QStringList>
#include <functional>
#include <optional>

using TestChildEntry = std::function<int(const QStringList& args)>;

// Registers the entry under its name; meant for a file-scope initialiser of the test file.
bool registerTestChild(const QString& name, TestChildEntry entry);

// The exit code of the child the arguments ask for; nothing when they ask for the tests.
std::optional<int> runTestChildIfAsked(const QStringList& arguments);

// Starts this program as the child of the name with the arguments; its standard output is
// read through the process, its errors go to the test's.
void startTestChild(QProcess& process, const QString& name, const QStringList& args);
// Starts another test program of the build, beside this one, as its child of the name: for a
// part that the other program's libraries run (the till's sales beside a back office).
void startTestChildOf(QProcess& process, const QString& program, const QString& name, const QStringList& args);
