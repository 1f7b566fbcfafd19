/*
 * Builds SQL text only; documentLinesSql wraps the columns and joins of lineColumnsSql.
 */
#include "till/tilldocuments.h"

using namespace Qt::StringLiterals;

namespace till {

QString headersWithMemberSql() {
  // The second join condition keeps a header with an empty hy_sn from meeting a member row whose
  // key is empty too; the left join still lists it.
  return u"select d.id, d.gl_djh, d.pos_xsrq, ifnull(h.hy_bh, '') as hy_bh, ifnull(h.hy_name, '') as hy_name, "
         "d.pos_yfje, d.a_name, ifnull(d.hy_sn, '') as hy_sn from jxc_posxsd d "
         "left join jxc_hyxx h on h.hy_sn = d.hy_sn and ifnull(d.hy_sn, '') <> '' "_s;
}

QString lineColumnsSql() {
  return u"s.gl_djh, s.g_sn, ifnull(g.g_name, '') || ifnull(s.t_zp, '') as g_name, s.pos_dj, s.pos_dzl, "
         "s.pos_dj * s.pos_dzl as zhdj, s.pos_sl, s.pos_zje from jxc_posxssp s "
         "left join jxc_goods g on g.g_sn = s.g_sn "_s;
}

QString documentLinesSql() { return u"select s.id, "_s + lineColumnsSql() + u"where s.gl_djh = :n order by s.id"_s; }

}  // namespace till
