#pragma once
// Where each kind of document lives and what taking back its audit asks: the prefix of its
// numbers, its header and line tables, the number, date, status, checker and check-date
// columns, the rights module with the un-audit right and its refusal, and the log line of an
// un-audit. The document forms' kinds (documents/documentkind.h) and the un-audits
// (core/posting) both read them from here, so a kind's tables are written once.
//
// Table and column names are plain names written here; they are placed into statements as
// names, never values.
#include <QList>
#include <QString>

enum class DocKind {
  Receipt,         // CJ
  PurchaseReturn,  // CT
  PurchaseOrder,   // CD
  Warehousing,     // RK
  Sale,            // XS
  SaleReturn,      // XT
  SalesOrder,      // XD
  Exchange,        // XH
  Issue,           // CK
  Loan,            // JH
  LoanReturn,      // HH: the loan's header and line tables, told apart by jh_flag
  Transfer,        // DB
  Stocktake,       // PD
  Split,           // CF
  Bundle,          // KB
  Loss,            // BS
  Overflow,        // BY
};

struct KindFacts {
  DocKind kind;
  QString prefix;        // of the kind's numbers: "CJ"
  QString header;        // "jxc_jhd"
  QString lines;         // "jxc_jhsp"
  QString number;        // number column of both tables: "j_sn", "gl_djh"
  QString date;          // document date "yyyy-MM-dd": "j_jhrq"
  QString headerPrefix;  // of the header's own columns: "j"
  // Named alike by the header prefix: j_status (0 pending, 1 audited), j_checker, j_chkrq, j_note.
  QString status;
  QString checker;
  QString checkDate;
  QString note;
  QString rightsModule;  // "cggl", "xsgl", "kcgl", "rcgl"
  int unauditRight = 0;  // 0: the kind is never taken back (an order)
  // The refusal of an un-audit without the right; empty where the form withholds the command
  // instead (warehousing-in, goods issue).
  QString noUnauditRight;
  QString unauditLog;  // the log text of an un-audit, followed by the number; empty: none
};

const KindFacts& kindFacts(DocKind kind);
// Every kind's, each kind once.
const QList<KindFacts>& everyKindFacts();
