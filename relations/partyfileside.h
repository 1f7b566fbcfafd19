#pragma once
// The supplier file and the customer file are twins: one partner, its audited documents and
// returns with their lines, what is owed, a memo and a contact log. A PartyFileSide says what
// differs; one form (relations/partyfile) and one pair of contact dialogs serve both.
#include <QList>
#include <QString>
#include <QStringList>

#include "queries/partypicker.h"
#include "queries/queryview.h"

class TF_DataModule;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace relations {

// An audited document table of the partner: "select <number> djh … where <status> = 1".
struct FileDocuments {
  QString table;   // "jxc_jhd"
  QString number;  // "j_sn"
  QString prefix;  // the money and status columns': "j" gives j_yfje, j_sfje, j_status
  QString kind;    // the type shown: "进货单"
};

// Where a document's lines are read: the line table, its number column and the select list
// giving dj, sl, je, tax, taxdj, taxje and zje; an empty prefix serves every document.
struct FileLines {
  QString prefix;
  QString table;
  QString number;
  QString columns;
};

struct PartyFileSide {
  QString caption;      // "供货商管理"
  QString partyWord;    // "供货商"
  QString partyPrefix;  // the partner table's columns: "ghs" gives ghs_sn, ghs_name, ghs_note
  QString partyTable;
  QString ledgerKind;  // k_type of jxc_ysyfk: "ghs"
  const queries::PartyList* parties = nullptr;
  QString* handOver = nullptr;  // the partner shown: curGhsSn / passCustomerSn
  void (*openPartyList)() = nullptr;
  QString masterForm;                       // "TF_Ghsgl"
  QString accountsForm;                     // "TF_WlzwGhs"
  QString managerCaption, accountsCaption;  // "供货商管理", "供货商账务"
  QStringList infoCaptions;                 // name, contact, telephone, address
  QStringList amountCaptions;               // due, paid, owed
  QString documentsTab, documentsGroup;
  FileDocuments documents, returns;
  QString typeColumn;  // "zflx" / "fktype"
  QList<FileLines> lines;
  // Whose right the prices and amounts of the lines need; the tax columns need also taxShown.
  queries::Figure priceFigure = queries::Figure::Cost;
  QStringList pricedColumns;  // the columns priceFigure withholds
  bool (*taxShown)() = nullptr;
  QStringList printedPrefixes;  // "CJ", "CT"
  QString contactTable;         // "jxc_ghslx"
  QString contactCaption;       // "供货商联系记录"
  QString contactAddForm, contactModifyForm;
  qdb::Query TF_DataModule::*documentsQuery = nullptr;  // Q_Ghszh1
  qdb::QueryModel TF_DataModule::*documentsModel = nullptr;
  qdb::Query TF_DataModule::*linesQuery = nullptr;  // Q_Ghszh2
  qdb::QueryModel TF_DataModule::*linesModel = nullptr;
  qdb::Query TF_DataModule::*contactsQuery = nullptr;  // Q_Ghslx
  qdb::QueryModel TF_DataModule::*contactsModel = nullptr;

  QString column(const QString& suffix) const { return partyPrefix + u'_' + suffix; }
  const FileLines* linesOf(const QString& docNo) const;
};

const PartyFileSide& supplierFile();
const PartyFileSide& customerFile();

}  // namespace relations
