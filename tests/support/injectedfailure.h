#pragma once
// A failure injected into the database for a case: every write of one kind to a table fails
// with the message until the failure is taken away, as a full disk or a lock would make it
// fail, on the file and on a server alike.
#include <QString>

// Makes every `operation` ("insert", "update" or "delete") on the table fail with the message
// from now on; `name` names the failure for stopFailing(). With a condition on the row, in
// terms both engines' triggers read alike ("old.gl_djh = 'BS2404120001'"), only the writes of
// the rows it holds for fail.
void failWrites(const QString& name, const QString& operation, const QString& table, const QString& message,
                const QString& rowCondition = {});
// Takes the failure away.
void stopFailing(const QString& name, const QString& table);
