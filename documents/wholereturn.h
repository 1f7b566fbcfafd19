#pragma once
// A whole-document return: every line of an audited source document (a purchase receipt, a
// sale), or what earlier returns left of it, copied into a return being entered, and the source's marks (returned = 1,
// link = the return's number) that keep it from being returned whole twice. The marks are written by the return's save
// and released with the pending return. One descriptor per pair of kinds.
#include <QList>
#include <QString>
#include <utility>

#include "documents/linecopy.h"

namespace docs {

struct DocumentKind;
struct PartyPanel;

struct WholeReturnKind {
  QString sourcePrefix{};  // "CJ": only these numbers can be returned whole
  QString sourceHeader{};  // "jxc_jhd"
  QString sourceNumber{};  // number column of the source header: "j_sn"
  QString sourceStatus{};  // "j_status" (1: audited)
  QString returnedMark{};  // "j_th": 1 once returned whole
  QString returnLink{};    // "j_dhdid": the number of the return that did it
  // The header's columns the return takes over: party, warehouse, handler, note, invoice
  // number, due, paid, invoiced amount.
  QString partyColumn{};  // "ghs_sn"
  QString partyTable{};   // "jxc_ghsxx"
  QString partyName{};    // "ghs_name"
  QString note{};
  QString invoiceNo{};
  QString due{};
  QString paid{};
  QString invoiced{};
  QString sourceLines{};       // "jxc_jhsp"
  QString sourceLineNumber{};  // "j_sn"
  QString returnLines{};       // "jxc_thsp"
  QString returnLineNumber{};  // "gl_djh"
  // The return's line columns with the expression each takes over the source line (plain
  // column names and constants written in code): {"th_dj", "jh_dj"} …
  QList<std::pair<QString, QString>> lineColumns{};
  // Where earlier returns of the source name its lines, what they left of each line: which
  // lines are copied and what they are joined to (over :source and :target), and the statement
  // of the due and paid amounts the earlier returns of :source took, positive. Empty: every
  // line is copied whole, with the source's amounts.
  LineSelection lineSelection{};
  QString earlierReturnsAmounts{};
};

// The descriptor of a whole return from the source kind into the return kind: the source's
// header columns come from its tables and prefix, the party's from its panel; the pair adds
// the source's link column ("_dhdid" after the header prefix) and the line columns.
WholeReturnKind wholeReturnBetween(const DocumentKind& source, const DocumentKind& target, const PartyPanel& party,
                                   const char* linkSuffix, QList<std::pair<QString, QString>> lineColumns);

// What the return's header takes over from the source document.
struct ReturnedSource {
  QString partySn, partyName, warehouseSn, handlerSn, note, invoiceNo;
  double due = 0, paid = 0, invoiced = 0;
};

// "该单据已经进行过整单退货，不能重复退货！"
QString wholeReturnRepeated();
// "只有已审核的单据才能整单退货！"
QString wholeReturnNotAudited();
// "该单据的商品已全部退货，不能再退货！"
QString wholeReturnNothingLeft();
// Why the document cannot be returned whole, else empty: it is not of the source kind, or it
// was returned whole already.
QString wholeReturnRefusal(const WholeReturnKind& kind, const QString& docNo);
bool returnedWhole(const WholeReturnKind& kind, const QString& sourceNo);

struct WholeReturnStart {
  QString refusal;
  ReturnedSource source;
};
// The source's header, its lines copied under the return number for the current operator
// (in one transaction): what earlier returns left of them, with the amounts they left, where the
// kind knows its earlier returns. Nothing is copied, and the refusal is given, when the source
// was returned whole already, is no audited document of the kind, or has nothing left.
WholeReturnStart copySourceIntoReturn(const WholeReturnKind& kind, const QString& sourceNo, const QString& returnNo);

// Called by the return's save, inside its transaction.
void markReturnedWhole(const WholeReturnKind& kind, const QString& sourceNo, const QString& returnNo);
// Releases the source that the return of that number returned whole, if any.
void releaseReturnedWhole(const WholeReturnKind& kind, const QString& returnNo);

}  // namespace docs
