#include "purchasing/wholereturn.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace purchasing {

QString wholeReturnRepeated() { return u"该单据已经进行过整单退货，不能重复退货！"_s; }

QString wholeReturnRefusal(const QString& docNo) {
  if (!docNo.startsWith(u"CJ"_s)) return u"单据"_s + docNo + u"不能退货，只有“CJ”开头的单据才能退货！"_s;
  if (receiptReturnedWhole(docNo)) return wholeReturnRepeated();
  return {};
}

bool receiptReturnedWhole(const QString& receiptNo) {
  return queryValue(u"select ifnull(j_th, 0) from jxc_jhd where j_sn = :r order by j_status desc limit 1"_s,
                    {{u"r"_s, receiptNo}}) == u"1";
}

WholeReturnStart copyReceiptIntoReturn(const QString& receiptNo, const QString& returnNo) {
  WholeReturnStart start;
  if (receiptReturnedWhole(receiptNo)) {
    start.refusal = wholeReturnRepeated();
    return start;
  }
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select h.ghs_sn, g.ghs_name, h.ck_sn, h.u_sn, h.j_note, h.j_fpno, ifnull(h.j_yfje, 0), "
            "ifnull(h.j_sfje, 0), ifnull(h.j_fpje, 0) from jxc_jhd h left join jxc_ghsxx g on g.ghs_sn = h.ghs_sn "
            "where h.j_sn = :r and h.j_status = 1 limit 1"_s,
            {{u"r"_s, receiptNo}});
  if (q.eof()) return start;
  ReturnedReceipt& r = start.receipt;
  r.supplierSn = q.field(0).value().toString();
  r.supplierName = q.field(1).value().toString();
  r.warehouseSn = q.field(2).value().toString();
  r.handlerSn = q.field(3).value().toString();
  r.note = q.field(4).value().toString();
  r.invoiceNo = q.field(5).value().toString();
  r.due = q.field(6).value().toDouble();
  r.paid = q.field(7).value().toDouble();
  r.invoiced = q.field(8).value().toDouble();
  q.close();

  // The lines come over without their link to the receipt's lines: on a return that link
  // means a remainder cancelled by cancel-inbound.
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_bz, id2, th_je, th_tax, th_taxdj, th_taxje, "
      "th_zje, a_name, t_ph, t_scrq, g_xlh) select :t, g_sn, jh_dj, jh_sl, jh_dzl, jh_bz, 0, jh_je, jh_tax, "
      "jh_taxdj, jh_taxje, jh_zje, :op, t_ph, t_scrq, g_xlh from jxc_jhsp where j_sn = :r order by id"_s,
      {{u"t"_s, returnNo}, {u"op"_s, curOperatorName}, {u"r"_s, receiptNo}});
  tx.commit();
  return start;
}

void markReturnedWhole(const QString& receiptNo, const QString& returnNo) {
  execSql(u"update jxc_jhd set j_th = 1, j_dhdid = :t where j_sn = :r"_s, {{u"t"_s, returnNo}, {u"r"_s, receiptNo}});
}

void releaseReturnedWhole(const QString& returnNo) {
  execSql(u"update jxc_jhd set j_th = 0, j_dhdid = '' where j_dhdid = :t"_s, {{u"t"_s, returnNo}});
}

}  // namespace purchasing
