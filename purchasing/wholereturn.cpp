#include "purchasing/wholereturn.h"

using namespace Qt::StringLiterals;

namespace purchasing {

// The lines come over without their link to the receipt's lines (id2 0): on a return that
// link means a remainder cancelled by cancel-inbound.
const docs::WholeReturnKind& wholeReceiptReturn() {
  static const docs::WholeReturnKind kind{.sourcePrefix = u"CJ"_s,
                                          .sourceHeader = u"jxc_jhd"_s,
                                          .sourceNumber = u"j_sn"_s,
                                          .sourceStatus = u"j_status"_s,
                                          .returnedMark = u"j_th"_s,
                                          .returnLink = u"j_dhdid"_s,
                                          .partyColumn = u"ghs_sn"_s,
                                          .partyTable = u"jxc_ghsxx"_s,
                                          .partyName = u"ghs_name"_s,
                                          .note = u"j_note"_s,
                                          .invoiceNo = u"j_fpno"_s,
                                          .due = u"j_yfje"_s,
                                          .paid = u"j_sfje"_s,
                                          .invoiced = u"j_fpje"_s,
                                          .sourceLines = u"jxc_jhsp"_s,
                                          .sourceLineNumber = u"j_sn"_s,
                                          .returnLines = u"jxc_thsp"_s,
                                          .returnLineNumber = u"gl_djh"_s,
                                          .lineColumns = {{u"g_sn"_s, u"g_sn"_s},
                                                          {u"th_dj"_s, u"jh_dj"_s},
                                                          {u"th_sl"_s, u"jh_sl"_s},
                                                          {u"th_dzl"_s, u"jh_dzl"_s},
                                                          {u"th_bz"_s, u"jh_bz"_s},
                                                          {u"id2"_s, u"0"_s},
                                                          {u"th_je"_s, u"jh_je"_s},
                                                          {u"th_tax"_s, u"jh_tax"_s},
                                                          {u"th_taxdj"_s, u"jh_taxdj"_s},
                                                          {u"th_taxje"_s, u"jh_taxje"_s},
                                                          {u"th_zje"_s, u"jh_zje"_s},
                                                          {u"t_ph"_s, u"t_ph"_s},
                                                          {u"t_scrq"_s, u"t_scrq"_s},
                                                          {u"g_xlh"_s, u"g_xlh"_s}}};
  return kind;
}

QString wholeReturnRefusal(const QString& docNo) { return docs::wholeReturnRefusal(wholeReceiptReturn(), docNo); }

bool receiptReturnedWhole(const QString& receiptNo) { return docs::returnedWhole(wholeReceiptReturn(), receiptNo); }

WholeReturnStart copyReceiptIntoReturn(const QString& receiptNo, const QString& returnNo) {
  return docs::copySourceIntoReturn(wholeReceiptReturn(), receiptNo, returnNo);
}

void markReturnedWhole(const QString& receiptNo, const QString& returnNo) {
  docs::markReturnedWhole(wholeReceiptReturn(), receiptNo, returnNo);
}

void releaseReturnedWhole(const QString& returnNo) { docs::releaseReturnedWhole(wholeReceiptReturn(), returnNo); }

}  // namespace purchasing
