/*
 * Describes how a workbook row becomes a sale line and connects the import wizard to the open
 * sales form. The wizard asks for the entry through one callback and refreshes the form through
 * the other.
 */
#include "sales/spxsimport.h"

#include <QLabel>

#include "core/sysparams.h"
#include "platform/ui/formregistry.h"
#include "sales/spxs.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_Import, F_Spxs_Import)

namespace sales {

// Imported lines carry price, quantity, amount and discount; tax, retail price and costs stay
// empty.
const docs::LineImportKind& saleLineImport() {
  // Columns count from 0, so 5 is the sheet's F and 7 its H.
  static const docs::LineImportKind kind{
      .goodsColumn = 0,
      .nameColumn = 1,
      .priceColumn = 5,
      .quantityColumn = 7,
      .priceRequired = true,
      .line =
          [](const docs::StagedImportRow& r) {
            // csSpck is read for each row, not once when the descriptor is built.
            return QVariantMap{{u"g_sn"_s, r.goodsSn},   {u"ls_dj"_s, r.price},
                               {u"ls_sl"_s, r.quantity}, {u"ls_zje"_s, r.total},
                               {u"ls_dzl"_s, 1},         {u"ls_zhje"_s, r.total},
                               {u"t_zp"_s, QString()},   {u"ls_cksl"_s, strToBool(csSpck) ? QVariant(0) : r.quantity}};
          },
      .caption = u"销售单数据导入"_s,
      .templateFile = u"模板文件/商品销售单模板.xlsx"_s};
  return kind;
}

}  // namespace sales

TF_Spxs_Import::TF_Spxs_Import(QWidget* parent) : docs::LineImportWizard(sales::saleLineImport(), parent) {
  setObjectName(u"F_Spxs_Import"_s);
  entry = []() -> docs::EntryState& { return F_Spxs()->entry(); };
  // Number, grid and totals are refreshed together, as the import changes the lines behind the
  // form.
  imported = [] {
    TF_Spxs* sale = F_Spxs();
    sale->numberLabel->setText(sale->entry().number());
    sale->openGridViewData(sale->entry().number());
    sale->updateBottomJe();
  };
}
