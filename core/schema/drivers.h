#pragma once
// The drivers that run the creation routines as a whole. Each runs in one transaction on the
// main connection (a savepoint when the caller already holds one): a failure midway leaves
// every table as it was.
// Each tells `progress` the rows of the tables made again, as they were, out of all of them.
#include <QStringList>

#include "platform/os/progress.h"

// Builds the complete schema of a new or wiped database: every table with its default rows.
void createAllTables(const qos::Progress& progress = {});
// Wipes the business records but keeps the master data: every goods keeps its record with
// total stock 0 and the built-in supplier; the per-warehouse stock rows are kept.
void clearBusinessData(const qos::Progress& progress = {});
// clearBusinessData, then wipes the stock rows, suppliers, customers, their types and
// regions and the members as well.
void clearAllData(const qos::Progress& progress = {});

// The tables that clearBusinessData recreates, in order.
const QStringList& businessDataTables();
// The tables that clearAllData recreates after clearBusinessData, in order.
const QStringList& partnerDataTables();
