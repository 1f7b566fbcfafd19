#pragma once
// The lists of the warehousing-in form, each opened on its data-module query: the pending
// documents with their lines, the audited ones in three views, the receipts with open lines,
// and the picker's open receipt lines. Typed keys are matched as parameters.
#include <QString>

namespace purchasing {

// Warehouse scope of the lists: with csCgyh "1" and a role other than the administrator's,
// only warehouses whose ck_asn lists the operator. The condition reads the warehouse table
// under the alias given.
QString warehouseScope(const QString& alias);

// The criteria of the audited lists.
struct AuditedCriteria {
  QString from;       // "yyyy-MM-dd"
  QString toEnd;      // "yyyy-MM-dd 23:59:59"
  QString warehouse;  // "-1" or empty: all
  QString key;        // matched against the number and the supplier's name, short code and key
};
// Q_Rkd: audited documents, newest first.
void openAuditedDocuments(const AuditedCriteria& c);
// Q_Rksp2: lines of one audited document.
void openAuditedLines(const QString& docNo);
// Q_Rkhz: per goods, the warehoused quantity and the received quantity of its receipt lines
// (each receipt line once).
void openAuditedSummary(const AuditedCriteria& c);
// Q_Rkhz2: the goods' warehousing-in lines under the criteria.
void openSummaryLines(const AuditedCriteria& c, const QString& goodsSn);
// Q_Rklist: every line of the audited documents.
void openAuditedDetail(const AuditedCriteria& c);

// Q_Jhd: audited receipts with open lines, dated from … to, whose number, note or supplier
// matches the key.
void openReceiptsWithOpenLines(const QString& from, const QString& toEnd, const QString& key);
// Q_Jhsp2: the open lines of one receipt.
void openOpenLines(const QString& receiptNo);

// Q_Thsp2: the open receipt lines a warehousing-in document may take, from audited receipts
// of the supplier into the warehouse whose goods name, short code, number, specification or
// barcode contains the key (any letter case).
void openPickableLines(const QString& warehouseSn, const QString& supplierSn, const QString& key);
// The same lines of the goods of one class (gc_sn), into Q_GoodsListTh.
void openPickableClassLines(const QString& warehouseSn, const QString& supplierSn, const QString& key,
                            const QString& classSn);
// Q_Tempspxf: the operator's staged rows, oldest first.
void openStagedLines();

}  // namespace purchasing
