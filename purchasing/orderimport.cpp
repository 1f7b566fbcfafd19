#include "purchasing/orderimport.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace purchasing {

void openOrderList(qdb::Query& list, const OrderFilter& f) {
  QString sql =
      u"select a.*, c.ck_name, d.u_name, b.ghs_name from jxc_cgd a left join jxc_ghsxx b on b.ghs_sn = a.ghs_sn "
      "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "
      "where a.j_status = 1 and a.j_jhrq >= :from and a.j_jhrq <= :to "_s;
  QVariantMap p{{u"from"_s, f.from}, {u"to"_s, f.to + u" 23:59:59"_s}};
  if (!f.showTaken) sql += u"and ifnull(a.j_qk, 0) = 0 "_s;
  if (!f.warehouseSn.isEmpty()) {
    sql += u"and a.ck_sn = :w "_s;
    p.insert(u"w"_s, f.warehouseSn);
  }
  const QString key = safeText(f.key.trimmed());
  if (!key.isEmpty()) {
    sql +=
        u"and (a.gl_djh like :k escape '\\' or b.ghs_name like :k escape '\\' or b.ghs_jm like :k escape '\\' "
        "or b.ghs_sn like :k escape '\\') "_s;
    p.insert(u"k"_s, qdb::containsPattern(key));
  }
  openQuery(list, sql + u"order by a.gl_djh desc, a.id desc"_s, p);
}

void openOrderLines(qdb::Query& lines, const QString& orderNo) {
  openQuery(lines,
            u"select s.*, g.g_name, g.dw_name, g.gg_name, g.color_name from jxc_cgsp s left join jxc_goods g on g.g_sn "
            u"= s.g_sn "
            "where s.gl_djh = :o order by s.id"_s,
            {{u"o"_s, orderNo}});
}

ImportedOrder importOrderIntoReceipt(const QString& orderNo, const QString& receiptNo) {
  ImportedOrder out;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(
      q,
      u"select a.ghs_sn, b.ghs_name, a.ck_sn, a.u_sn, a.j_kmmc, a.j_note, ifnull(a.j_yfje, 0), ifnull(a.j_sfje, 0), "
      "ifnull(a.j_jsfs, 0) from jxc_cgd a left join jxc_ghsxx b on b.ghs_sn = a.ghs_sn "
      "where a.gl_djh = :o and a.j_status = 1 limit 1"_s,
      {{u"o"_s, orderNo}});
  if (q.eof()) return out;
  out.supplierSn = q.field(0).value().toString();
  out.supplierName = q.field(1).value().toString();
  out.warehouseSn = q.field(2).value().toString();
  out.handlerSn = q.field(3).value().toString();
  out.account = q.field(4).value().toString();
  out.note = q.field(5).value().toString();
  out.due = q.field(6).value().toDouble();
  out.paid = q.field(7).value().toDouble();
  out.settleMode = q.field(8).value().toInt();
  q.close();

  qdb::Transaction tx(F_DataModule->ADOConn);
  out.receiptNo = receiptNo;
  // The order replaces whatever the operator had staged; other operators' lines stay theirs.
  execSql(u"delete from jxc_jhsp where j_sn = :n and a_name = :op"_s,
          {{u"n"_s, receiptNo}, {u"op"_s, curOperatorName}});
  execSql(
      u"insert into jxc_jhsp (j_sn, jh_dj, jh_sl, jh_zje, g_sn, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_dzl, jh_bz, "
      u"a_name, "
      "jh_rksl, jh_qxsl, gl_djh2, id3) select :n, jh_dj, jh_sl, jh_zje, g_sn, jh_je, jh_tax, jh_taxdj, jh_taxje, "
      "jh_dzl, "
      "jh_bz, :op, case when :sprk then 0 else jh_sl end, 0, gl_djh, id2 from jxc_cgsp where gl_djh = :o order by id"_s,
      {{u"n"_s, out.receiptNo}, {u"op"_s, curOperatorName}, {u"o"_s, orderNo}, {u"sprk"_s, strToBool(csSprk) ? 1 : 0}});
  tx.commit();
  return out;
}

void markOrderTaken(const QString& orderNo) {
  if (!orderNo.isEmpty()) execSql(u"update jxc_cgd set j_qk = 1 where gl_djh = :o"_s, {{u"o"_s, orderNo}});
}

}  // namespace purchasing
