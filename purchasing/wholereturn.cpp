#include "purchasing/wholereturn.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

QString wholeReturnRefusal(const QString& docNo) {
  if (!docNo.startsWith(u"CJ"_s)) return u"单据"_s + docNo + u"不能退货，只有“CJ”开头的单据才能退货！"_s;
  if (queryValue(u"select ifnull(j_th, 0) from jxc_jhd where j_sn = :n"_s, {{u"n"_s, docNo}}).toDouble() == 1)
    return u"该单据已经进行过整单退货，不能重复退货！"_s;
  return {};
}

int copyReceiptLinesToReturn(const QString& receiptNo, const QString& returnNo) {
  const QVariantMap params{{u"r"_s, receiptNo}, {u"t"_s, returnNo}, {u"a"_s, curOperatorName}};
  const int lines = queryValue(u"select count(*) from jxc_jhsp where j_sn = :r"_s, params).toInt();
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"insert into jxc_thsp (gl_djh, g_sn, th_dj, th_sl, th_zje, a_name, th_je, th_tax, th_taxdj, th_taxje, "
          "th_dzl, th_bz) select :t, g_sn, jh_dj, jh_sl, jh_zje, :a, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_dzl, jh_bz "
          "from jxc_jhsp where j_sn = :r order by id"_s,
          params);
  transaction.commit();
  return lines;
}
