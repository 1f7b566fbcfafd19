/*
 * Binds the frame's whole-document return to one pair of documents, the purchase receipt and the
 * purchase return. A single kind object holds the column mapping, and the other functions hand it
 * to the docs functions with nothing added, so the refusal, the copy and the marks all work from
 * the same description. A change to what is carried over belongs in that mapping.
 */
#include "purchasing/wholereturn.h"

#include "documents/partypanel.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

// The lines come over without their link to the receipt's lines (id2 0): on a return that
// link means a remainder cancelled by cancel-inbound.
const docs::WholeReturnKind& wholeReceiptReturn() {
  // Built on the first call and kept, so the returned reference stays valid. In each pair the
  // return's column comes first and its source on the receipt second: th_sl is filled from jh_sl.
  // A source may also be a constant, like the 0 for id2. Amounts and taxes are copied, not worked
  // out again from price and quantity, so the receipt's rounding carries over.
  static const docs::WholeReturnKind kind = docs::wholeReturnBetween(receiptKind(), returnKind(), docs::supplierPanel(),
                                                                     "_dhdid",
                                                                     {{u"g_sn"_s, u"g_sn"_s},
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
                                                                      {u"g_xlh"_s, u"g_xlh"_s}});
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
