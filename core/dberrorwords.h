#pragma once
// The operator's words for a database error, in the program's own Chinese, on either engine:
// what went wrong and that the operation was not saved. The engine's or the server's text and
// the statement never appear in them; they go to the error log (TF_DataModule). A value the
// database refused (a text too long for its column or holding a NUL, a key another row holds,
// a value another rule of its column refuses) names its field: the caption the form on screen
// shows for the column, else the subject of its table ("商品资料").
#include <QString>
#include <functional>

#include "platform/db/dberror.h"

// The caption of the field the form on screen edits the column with; empty when it shows
// none. coreui installs the look-up of the windows on screen.
using FieldCaptionLookup = std::function<QString(const QString& table, const QString& column)>;
void setFieldCaptionLookup(FieldCaptionLookup lookup);

// The words for the error. Empty for a file error that has none (a file that is not ours or
// not with this password, which ends the program).
QString databaseErrorWords(const qdb::DbError& error);

// What was wrong with a value the database refused, without the words of the operation
// ("“商品条码”的内容太长，最多只能有64个字"): naming the field by the caption given, else as
// databaseErrorWords does. Empty for an error that is no refused value.
QString refusedValueWords(const qdb::DbError& error, const QString& caption = {});
