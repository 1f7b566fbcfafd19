#pragma once
// Statement parts over the till's documents (jxc_posxsd headers, jxc_posxssp lines) that the
// recall, the reprint and the return's sale picker read alike.
#include <QString>

namespace till {

// "select" list and joins of headers d with their member's card and name (empty without a
// member): id, gl_djh, pos_xsrq, hy_bh, hy_name, pos_yfje, a_name, hy_sn. The caller adds
// its "where" and order.
QString headersWithMemberSql();

// The lines of the document :n in entry order: id, gl_djh, g_sn, g_name (the goods name and
// the gift tag), pos_dj, pos_dzl, zhdj (the price after the discount), pos_sl, pos_zje.
QString documentLinesSql();

// The line columns of documentLinesSql after "select", over jxc_posxssp s joined with its goods
// g, for callers that pick their own lines.
QString lineColumnsSql();

}  // namespace till
