#pragma once
// Connecting to a database file that may not be there yet: a fresh install has none.
#include <QString>

// Connects the main connection to data/ + fileName. A file that is not there is made with
// the database password and given the whole schema; so is a file that holds no table at
// all (an empty file, or a first start that did not finish). A file that is not ours raises
// the file error of the connection.
void connectOrCreateDatabase(const QString& fileName);
