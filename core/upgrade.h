#pragma once
// The schema upgrade: brings a database file written by an older version of the programs up
// to the current schema, one version step at a time, at the back office's login.
#include <QString>
#include <QStringList>
#include <functional>

// The version a database reaches after the last step (jxc_xtcs.cs_employdate).
inline const QString currentSchemaVersion = QStringLiteral("2019-04-04");

// Runs, in date order, every version step dated after the file's version. Each step runs
// with the version date it writes in one transaction: a step that fails leaves the file at
// the version before it, and the next login tries it again.
void updateDatabase();

// The columns later versions of the programs gave their tables, which are no version step: a
// file at the current version gains those it lacks, in one transaction. updateDatabase ends
// with it; the till, which runs no upgrade, calls it at its start.
void addColumnsOfLaterVersions();

// The dates of the version steps, in the order they run.
QStringList schemaVersionSteps();

// Called inside each step's transaction after its changes and before its version is
// written; an exception it throws fails the step. Tests make a step fail with it.
void setUpgradeStepHook(std::function<void(const QString& stepDate)> hook);
