/*
 * Describes how a row of the receipt workbook becomes a receipt line, for the frame's staging and
 * import.
 */
#include "purchasing/cgjhimportrows.h"

#include "core/sysparams.h"

using namespace Qt::StringLiterals;

namespace purchasing {

const docs::LineImportKind& receiptLineImport() {
  // Column indexes count from 0, so priceColumn 5 is sheet column F.
  static const docs::LineImportKind kind{
      .goodsColumn = 0,
      .nameColumn = 1,
      .priceColumn = 5,
      .quantityColumn = 6,
      .priceRequired = false,
      .line =
          [](const docs::StagedImportRow& r) {
            // Price 10, quantity 5 and total 50 give 50 in jh_je and jh_zje, 10 as taxed price and
            // no tax. jh_rksl is 5, or 0 when csSprk is on.
            return QVariantMap{{u"g_sn"_s, r.goodsSn},   {u"jh_dj"_s, r.price},
                               {u"jh_sl"_s, r.quantity}, {u"jh_zje"_s, r.total},
                               {u"jh_je"_s, r.total},    {u"jh_tax"_s, 0},
                               {u"jh_taxdj"_s, r.price}, {u"jh_taxje"_s, 0},
                               {u"jh_dzl"_s, 1},         {u"jh_rksl"_s, strToBool(csSprk) ? QVariant(0) : r.quantity},
                               {u"jh_qxsl"_s, 0}};
          },
      .caption = u"采购单据导入"_s,
      .templateFile = u"模板文件/采购进货单模板.xlsx"_s};
  return kind;
}

docs::StagedCount stageReceiptWorkbook(const QString& path) { return docs::stageWorkbook(receiptLineImport(), path); }

}  // namespace purchasing
