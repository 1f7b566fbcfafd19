#pragma once
// The lists of a stock-movement form (warehousing-in, goods issue), each opened on its
// data-module query: the entry's lines, the audited documents in three views, the sources
// with open lines and their open lines, and the picker's open source lines with the
// operator's staged rows. A MovementFormKind names what differs between the two: the
// movement's tables (a StockMovementKind), the header's column prefix, the party, the
// source's own columns, the queries and the words of the captions. Typed keys are matched as
// bound patterns.
#include <QString>

#include "core/datamodule.h"
#include "documents/stockmovement.h"

namespace docs {

struct MovementFormKind {
  const StockMovementKind& movement;
  QString header;  // the movement document's header table, "jxc_rkd" / "jxc_ckd"
  // The movement document's header columns: prefix + "_rq", "_status", "_zsl", "_checker",
  // "_chkrq", "_note".
  QString headerPrefix;  // "rk" / "ck"
  // The party of source and movement alike.
  QString partyTable;   // "jxc_ghsxx" / "jxc_khxx"
  QString partyPrefix;  // "ghs" / "kh": ghs_sn, ghs_name, ghs_jm
  // The source's header columns: prefix + "_yfje", "_sfje", "_checker", "_chkrq", "_note",
  // "_kmmc", its date, and its lines' prefix for "_taxdj", "_zje".
  QString sourcePrefix;      // "j" / "ls"
  QString sourceDate;        // "j_jhrq" / "ls_xsrq"
  QString sourceLinePrefix;  // "jh" / "ls"
  // The data-module queries of the entry's lines, the sources with open lines and the open
  // lines of one.
  qdb::Query TF_DataModule::*entryLines;
  qdb::QueryModel TF_DataModule::*entryLinesModel;
  qdb::Query TF_DataModule::*openSources;
  qdb::QueryModel TF_DataModule::*openSourcesModel;
  qdb::Query TF_DataModule::*openLines;
  qdb::QueryModel TF_DataModule::*openLinesModel;
  // The words of the captions.
  QString moveWord;            // "入库" / "出库"
  QString sourceWord;          // "进货" / "销售"
  QString partyCaption;        // "供货商名称" / "客户名称"
  QString partyWord;           // "供货商" / "客户"
  QString listPartyCaption;    // the open-sources list's party column
  QString noBarcodeLine;       // the barcode's refusal when no open line has the goods
  QString pendingExplanation;  // beside the pending tab's commands; empty: the frame's own
  // The pending and audited document lists lead with the party (warehousing-in), or with the
  // number, date, warehouse and quantity, the party after them (the goods issue).
  bool partyLeadsLists = true;
  // Layouts of report/ the list prints use: the pending list's and the audited documents',
  // summary's and detail's; an empty one prints the grid's list.
  struct ListLayouts {
    QString pending, documents, summary, detail;
  } listLayouts{};

  QString headerColumn(const char* suffix) const { return headerPrefix + u'_' + QString::fromLatin1(suffix); }
  QString partyColumn(const char* suffix) const { return partyPrefix + u'_' + QString::fromLatin1(suffix); }
  QString sourceColumn(const char* suffix) const { return sourcePrefix + u'_' + QString::fromLatin1(suffix); }
  QString sourceLineColumn(const char* suffix) const { return sourceLinePrefix + u'_' + QString::fromLatin1(suffix); }
};

// Warehouse scope of the lists: with csCgyh "1" and a role other than the administrator's,
// only warehouses whose ck_asn lists the operator. The condition reads the warehouse table
// under the alias given.
QString movementWarehouseScope(const QString& alias);

// The criteria of the audited lists.
struct AuditedCriteria {
  QString from;       // "yyyy-MM-dd"
  QString toEnd;      // "yyyy-MM-dd 23:59:59"
  QString warehouse;  // "-1" or empty: all
  QString key;        // matched against the number and the party's name, short code and key
};

// The entry's lines of the operator under the number, into the kind's entry query.
void openMovementEntryLines(const MovementFormKind& k, const QString& number);
// Q_Rkd: audited documents, newest first.
void openAuditedDocuments(const MovementFormKind& k, const AuditedCriteria& c);
// Q_Rksp2: lines of one audited document.
void openAuditedLines(const MovementFormKind& k, const QString& docNo);
// Q_Rkhz: per goods, the moved quantity and the source lines' quantity (each source line once).
void openAuditedSummary(const MovementFormKind& k, const AuditedCriteria& c);
// Q_Rkhz2: the goods' movement lines under the criteria.
void openSummaryLines(const MovementFormKind& k, const AuditedCriteria& c, const QString& goodsSn);
// Q_Rklist: every line of the audited documents.
void openAuditedDetail(const MovementFormKind& k, const AuditedCriteria& c);

// Audited sources with open lines, dated from … to, whose number, note or party matches the key.
void openSourcesWithOpenLines(const MovementFormKind& k, const QString& from, const QString& toEnd, const QString& key);
// The open lines of one source.
void openSourceOpenLines(const MovementFormKind& k, const QString& sourceNo);

// Q_Thsp2: the open source lines the picker offers, of audited sources of the party in the
// warehouse, whose goods name, short code, number, specification or barcode contains the key
// (any letter case); with a class (gc_sn), only goods of that class, into Q_GoodsListTh.
void openPickableLines(const MovementFormKind& k, const QString& warehouseSn, const QString& partySn,
                       const QString& key, const QString* classSn = nullptr);
// Q_Tempspxf: the operator's staged rows, oldest first.
void openStagedMovementLines();

// True when the source line is staged already or a line of the document takes from it.
bool sourceLineTaken(const MovementFormKind& k, const QString& id2, const QString& sourceNo, const QString& docNo);
// Stages the source line for the operator with the quantity, delivered today.
void stageSourceLine(const QString& goodsSn, double quantity, const QString& id2, const QString& sourceNo);
// Writes the operator's staged rows as lines of the document (in staging order) under the
// operator, and empties the staging, in one transaction. Returns the lines written.
int confirmStagedLines(const MovementFormKind& k, const QString& docNo);
// The pending document's moved total (prefix + "_zsl"): its lines' quantities summed, the
// price-difference goods aside; the save writes it after the header.
void writeMovedTotal(const MovementFormKind& k, const QString& docNo);

}  // namespace docs
