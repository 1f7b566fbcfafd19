#include "documents/warehousegoods.h"

#include "core/posting/postingdb.h"
#include "core/sysparams.h"

using namespace Qt::StringLiterals;

namespace docs {

QString goodsOfBarcodeInWarehouse(const QString& barcode, const QString& warehouseSn) {
  // Every scan asks this: the statement is prepared once on the connection.
  const QString stocked = strToBool(csKc) ? QString() : u" and k.kc_sl > 0"_s;
  return posting::text(
      posting::value(u"select g.g_sn from jxc_goods g join jxc_kcsp k on k.g_sn = g.g_sn and k.ck_sn = :ck "
                     "where g.g_sptm = :code%1 order by g.g_sn limit 1"_s.arg(stocked),
                     {{u"code"_s, barcode}, {u"ck"_s, warehouseSn}}));
}

}  // namespace docs
