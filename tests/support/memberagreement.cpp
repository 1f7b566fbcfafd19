/*
 * Adds up a member's movements in one query; a null amount, or a member without any rows, counts
 * as zero.
 */
#include "tests/support/memberagreement.h"

#include "core/dbo.h"

using namespace Qt::StringLiterals;

double storedValueByMovements(const QString& memberSn) {
  return queryValue(
             u"select (select ifnull(sum(ifnull(xf_je, 0) + ifnull(xf_yhje, 0)), 0) from jxc_hyxf where hy_sn = :m) + "
             "(select ifnull(sum(ifnull(pos_jfye, 0) - ifnull(pos_czk, 0)), 0) from jxc_posxsd where hy_sn = :m)"_s,
             {{u"m"_s, memberSn}})
      .toDouble();
}
