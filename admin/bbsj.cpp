/*
 * Turns one static table of print layouts into a grid of buttons and opens the template behind a
 * clicked button in the report designer. The table drives the form: an entry's position gives the
 * button's place, and its file name gives the object name, the "templateFile" property and the
 * click target. A click runs openTemplate, which resolves the paths and shows the designer
 * modally.
 */
#include "admin/bbsj.h"

#include <QGridLayout>
#include <QPushButton>

#include "platform/os/programdir.h"
#include "platform/report/designer.h"
#include "platform/report/reporterror.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

QUARROW_COMMAND_FORM(TF_Bbsj, F_Bbsj)

namespace {
constexpr int kColumns = 4;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers that keep it.
const QList<ReportLayoutFile>& TF_Bbsj::layouts() {
  static const QList<ReportLayoutFile> list = {
      {"采购进货单", "cgjh.fr3"},
      {"采购进货单(无进价)", "cgjh2.fr3"},
      {"采购退货单", "cgth.fr3"},
      {"采购退货单(无进价)", "cgth2.fr3"},
      {"采购订单", "cgd.fr3"},
      {"采购订单(无进价)", "cgd2.fr3"},
      {"销售单", "spxs.fr3"},
      {"销售单(含零售价)", "spxs2.fr3"},
      {"销售单(不含售价)", "spxs4.fr3"},
      {"销售换货单", "xshh.fr3"},
      {"销售退货单", "xsth.fr3"},
      {"销售退货单(含零售价)", "xsth2.fr3"},
      {"销售退货单(不含售价)", "xsth4.fr3"},
      {"销售订单", "xsd.fr3"},
      {"销售订单(不含售价)", "xsd2.fr3"},
      {"库存调拨单", "kcdbd.fr3"},
      {"库存调拨单(预设售价)", "kcdbd2.fr3"},
      {"库存盘点单", "kcpdd.fr3"},
      {"库存查询表", "kccx.fr3"},
      {"商品拆分单", "cfd.fr3"},
      {"商品拆分单(无进价)", "cfd2.fr3"},
      {"商品捆绑单", "kbd.fr3"},
      {"商品捆绑单(无进价)", "kbd2.fr3"},
      {"商品报损报溢单", "bsby.fr3"},
      {"商品报损报溢单(无进价)", "bsby2.fr3"},
      {"商品入库单", "cgrk.fr3"},
      {"商品出库单", "spck.fr3"},
      {"客户收款单", "ysyfskd.fr3"},
      {"供货商付款单", "ysyffkd.fr3"},
      {"应收款明细表", "yskmxb.fr3"},
      {"应付款明细表", "yfkmxb.fr3"},
      {"客户欠款单", "ysyfysk.fr3"},
      {"欠款单", "ysyfyfk.fr3"},
      {"进退货明细表", "jthmxb.fr3"},
      {"供货商对帐单", "ghsdzd.fr3"},
      {"销售退货明细表", "xsthmxb.fr3"},
      {"客户对帐单", "khdzd.fr3"},
      {"客户对帐明细表", "khdzmxb.fr3"},
      {"POS小票", "posxp.fr3"},
      {"POS小票(58)", "posxp58.fr3"},
      {"POS交班小票", "jbxp.fr3"},
      {"POS交班小票(58)", "jbxp58.fr3"},
      {"POS销售退货单", "posxsd.fr3"},
      {"商品标价签", "goodsprice.fr3"},
      {"进货发票明细表", "fpcgmxb.fr3"},
      {"销售发票明细表", "fpxsmxb.fr3"},
      {"费用、收入单", "fyd.fr3"},
      {"现金银行出入款单", "xjyhd.fr3"},
      {"维修单", "wxd.fr3"},
      {"客户借货单", "khjh.fr3"},
      {"客户借货单据表", "khjhdjb.fr3"},
      {"客户借货明细表", "khjhmxb.fr3"},
  };
  return list;
}

TF_Bbsj::TF_Bbsj(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(QStringLiteral("F_Bbsj"));
  setWindowTitle(QStringLiteral("报表设计"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  const QList<ReportLayoutFile>& all = layouts();
  for (int i = 0; i < all.size(); ++i) {
    const ReportLayoutFile& layout = all[i];
    auto* b = new QPushButton(layout.caption, this);
    // "cgjh.fr3" gives the object name "btn_cgjh". The file names must therefore stay distinct, or
    // two buttons would share a name.
    b->setObjectName(QStringLiteral("btn_") + QString(layout.file).remove(QStringLiteral(".fr3")));
    b->setProperty("templateFile", layout.file);
    b->setMinimumSize(170, 34);
    b->setAutoDefault(false);
    // The lambda holds its own copy of the file name, so a later click does not depend on the
    // loop's variables.
    connect(b, &QPushButton::clicked, this, [this, file = layout.file] { openTemplate(file); });
    // Fills row by row: with four columns, index 5 lands in row 1, column 1.
    grid->addWidget(b, i / kColumns, i % kColumns);
  }
}

QString TF_Bbsj::templatePath(const QString& file) { return qos::ownReportFile(file); }

// A ReportError from building or running the designer ends here as a warning, and the form stays
// usable. Exceptions of other types pass on to the caller.
void TF_Bbsj::openTemplate(const QString& file) {
  try {
    qreport::DesignerDialog designer(templatePath(file), this, qos::reportFile(file));
    qui::runModal(designer);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}
