/*
 * Builds and opens the loan and return lists. One set of conditions on header and warehouse serves
 * both the document list and the line list; each adds its own search columns and order. The
 * returns flag selects the rows by jh_flag and also the dataset that receives them, so loans and
 * returns can stay open side by side.
 */
#include "relations/loanqueries.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// The conditions every view shares over the header h and the warehouse c.
QString sharedConditions(const LoanCriteria& c, QVariantMap& p) {
  // Both ends of the period are included, and only headers with status 1 are listed.
  QString where = u"h.jh_status = 1 and h.jh_flag = :flag and h.jh_rq >= :d1 and h.jh_rq <= :d2"_s;
  p.insert(u"flag"_s, c.returns ? u"hh"_s : u"jh"_s);
  p.insert(u"d1"_s, c.from);
  p.insert(u"d2"_s, c.to);
  // The restriction applies when csCgyh is on and the role is not 100001. Commas around both the
  // list and the operator number force a whole match: operator 2 is not found in "12,3" but is in
  // "12,2". A header without a warehouse record yields null here and drops out.
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    where += u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  if (!c.customerSn.isEmpty()) {
    where += u" and h.kh_sn = :kh"_s;
    p.insert(u"kh"_s, c.customerSn);
  }
  // Only the pattern is bound here. Each caller adds the condition that uses :k, under the same
  // test for an empty key, so parameter and placeholder appear together.
  if (!c.key.isEmpty()) p.insert(u"k"_s, qdb::containsPattern(c.key));
  return where;
}

// The aliases k, c and u are fixed: the select lists use them, and the warehouse restriction needs
// c. Left joins keep a document whose customer, warehouse or user record is missing.
const QString kHeaderJoins =
    u"left join jxc_khxx k on k.kh_sn = h.kh_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
    "left join jxc_user u on u.u_sn = h.u_sn "_s;

}  // namespace

void openLoanDocuments(const LoanCriteria& c) {
  QVariantMap p;
  // sharedConditions fills p while the text is being put together, so p is complete only after
  // this statement.
  QString sql =
      u"select h.gl_djh, h.jh_rq, k.kh_name, c.ck_name, u.u_name, h.a_name, h.jh_checker, h.jh_chkrq, h.jh_note, "
      "h.kh_sn, h.ck_sn, h.id from jxc_khjh h "_s +
      kHeaderJoins + u"where "_s + sharedConditions(c, p);
  if (!c.key.isEmpty()) sql += u" and (h.gl_djh like :k escape '\\' or ifnull(h.jh_note, '') like :k escape '\\')"_s;
  sql += u" order by h.gl_djh desc"_s;
  openQuery(c.returns ? F_DataModule->Q_Thxs : F_DataModule->Q_Khjh5, sql, p);
}

void openLoanDocumentLines(const QString& docNo, bool returns) {
  // The document number alone selects the lines; the returns flag only chooses the dataset they go
  // to.
  openQuery(returns ? F_DataModule->Q_Dhxsd : F_DataModule->Q_Khjh6,
            u"select s.id, s.gl_djh, s.g_sn, g.g_name, g.gg_name, g.dw_name, s.jh_sl, s.jh_hhsl, s.jh_xssl, s.jh_zj, "
            "s.jh_yj, s.jh_kmmc, s.jh_flag, s.a_name, s.jh_ts, s.jh_zzj, s.jh_thyj from jxc_khjhsp s "
            "left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n order by s.id"_s,
            {{u"n"_s, docNo}});
}

void openLoanLines(const LoanCriteria& c) {
  QVariantMap p;
  QString sql =
      u"select s.id, s.gl_djh, h.jh_rq, s.g_sn, g.g_name, g.dw_name, g.gg_name, s.jh_flag, s.jh_sl, s.jh_hhsl, "
      "s.jh_xssl, s.jh_zj, s.jh_yj, s.jh_kmmc, s.jh_ts, s.jh_zzj, s.jh_thyj, k.kh_name, c.ck_name, h.jh_checker, "
      "h.jh_chkrq, u.u_name, s.a_name, h.jh_note, g.g_sj, g.g_lsj, g.g_jm, h.kh_sn, h.ck_sn "
      "from jxc_khjhsp s join jxc_khjh h on h.gl_djh = s.gl_djh left join jxc_goods g on g.g_sn = s.g_sn "_s +
      kHeaderJoins + u"where "_s + sharedConditions(c, p);
  if (!c.key.isEmpty())
    sql +=
        u" and (s.g_sn like :k escape '\\' or ifnull(g.g_name, '') like :k escape '\\' or ifnull(g.g_jm, '') like :k "
        "escape '\\')"_s;
  sql += u" order by s.gl_djh desc, s.id"_s;
  openQuery(c.returns ? F_DataModule->Q_Dhxssp : F_DataModule->Q_Khjh3, sql, p);
}

}  // namespace relations
