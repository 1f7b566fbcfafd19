#pragma once
// The fresh shop database of a test case without building it: createAllTables() runs some
// hundreds of statements, the largest fixed cost of a case, while its result is the same file
// for every case of a run. The first case that needs it builds it in its own database and keeps
// a copy; every later case, of any program of the run, copies that file over its own database
// and reopens it, and so still works on a fresh database of its own.
//
// The copy is named by what makes its content: the program (file, size and time), the key the
// database is opened with, and every table's statements and default rows as they would be
// written now (today's date and the product constants among them). A case that changes any of
// those before the call gets a file built for it. The copies live in the temporary folder
// (scripts/test.sh gives every run one of its own in memory).

// Gives the database connected to the main connection every table with its default rows, as
// createAllTables() does: copies the run's kept file over it, or builds it and keeps a copy.
void createAllTablesFromTemplate();
