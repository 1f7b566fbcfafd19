/*
 * Holds the back office's command table and runs commands from it. Static initialisation installs
 * runMainCommand and a rights test by key in the form registry, while the table itself is built on
 * the first lookup. A run goes through findCommand and commandAllowed, then either to the action
 * registered under the key or to a modal form, and the CommandResult tells where it ended.
 */
#include "shell/commands.h"

#include "core/rights.h"
#include "coreui/rightrefusal.h"
#include "coreui/skin.h"
#include "platform/ui/modal.h"

namespace {

// The table is the program's command table from the start.
[[maybe_unused]] const bool tableInstalled = (setCommandTable(runMainCommand,
                                                              [](const QString& key) {
                                                                // An unknown key counts as not allowed, which also
                                                                // keeps the null pointer from being used.
                                                                const MainCommand* command = findCommand(key);
                                                                return command && commandAllowed(*command);
                                                              }),
                                              true);

// Lists the rows page by page through two helpers, c for guarded commands and open for unguarded
// ones. A key must not be repeated, since findCommand stops at the first match and a second row
// would never be reached. A form may be repeated: TF_Kccx stands under kccxCg, kccxXs, kccxKc,
// kccxTj and kccxRc, each with rights of its own.
QList<MainCommand> buildTable() {
  auto c = [](const char* key, const QString& caption, const char* module, QList<int> rights, const QString& refusal,
              const char* form, const QString& formCaption = {}) {
    // A row without a formCaption gets an empty one, and runMainCommand then leaves the form's
    // title as it is.
    return MainCommand{QString::fromLatin1(key),  caption,    QString::fromLatin1(module), std::move(rights), refusal,
                       QString::fromLatin1(form), formCaption};
  };
  // The empty module is what makes commandAllowed pass the row. An empty form sends runMainCommand
  // to the action registered under the key, as for hbgl, tcxt and qtxscx.
  auto open = [](const char* key, const QString& caption, const char* form) {
    return MainCommand{QString::fromLatin1(key), caption, {}, {}, {}, QString::fromLatin1(form), {}};
  };
  // Right numbers count within their module: 1 under "cggl" and 1 under "xsgl" are different
  // rights.
  return {
      // 进货管理
      c("cgjh", "采购进货", "cggl", {1, 6, 10}, "采购进货！", "TF_Cgjh"),
      c("cgth", "采购退货", "cggl", {2, 7, 11}, "采购退货！", "TF_Cgth"),
      c("wlzwGhs", "往来账务", "cggl", {3}, "往来账务！", "TF_WlzwGhs", "往来账务(供货商)"),
      c("jthcx", "进退货查询", "cggl", {4}, "进退货查询！", "TF_Jthcx"),
      c("kccxCg", "库存查询", "cggl", {5}, "当前库存查询！", "TF_Kccx"),
      c("cgrk", "商品入库", "cggl", {8, 9, 12}, "商品入库！", "TF_Cgrk"),
      c("cgd", "采购订单", "cggl", {13, 14, 15}, "采购订单！", "TF_Cgd"),
      // 销售管理
      c("spxs", "商品销售", "xsgl", {1, 7, 11}, "商品销售！", "TF_Spxs"),
      c("xsth", "顾客退货", "xsgl", {2, 8, 12}, "顾客退货！", "TF_Xsth"),
      c("wlzwKh", "往来账务", "xsgl", {3}, "往来账务！", "TF_WlzwKh", "往来账务(客户)"),
      c("xsdjcx", "销售退货查询", "xsgl", {4}, "销售退货查询！", "TF_Xsdjcx"),
      c("kccxXs", "库存查询", "xsgl", {5}, "当前库存查询！", "TF_Kccx"),
      c("spck", "商品出库", "xsgl", {6, 9, 13}, "商品出库！", "TF_Spck"),
      c("kdddy", "快递打印", "xsgl", {10}, "快递打印！", "TF_Kdddy"),
      c("xshh", "销售换货", "xsgl", {14, 15, 16}, "商品换货！", "TF_Xshh"),
      c("spdd", "销售订单", "xsgl", {18, 19, 20}, "销售订单！", "TF_Spdd"),
      // 库存管理
      c("kcdb", "库存调拨", "kcgl", {1, 8, 12}, "库存调拨！", "TF_Kcdb"),
      c("cfkb", "拆分捆绑", "kcgl", {5, 11, 15}, "拆分、捆绑！", "TF_Cfkb"),
      c("bsby", "报损报溢", "kcgl", {3, 10, 14}, "报损报溢！", "TF_Bsby"),
      c("kcpd", "库存盘点", "kcgl", {2, 9, 13}, "库存盘点！", "TF_Kcpd"),
      c("kccxKc", "库存变动", "kcgl", {6}, "库存商品变动查询！", "TF_Kccx"),
      c("kcbj", "库存报警", "kcgl", {4}, "库存报警查询！", "TF_Kcbj"),
      c("kccbKc", "库存成本统计", "kcgl", {7}, "库存成本统计！", "TF_Kccb"),
      // 往来帐款
      c("yskdj", "应收登记", "wlzk", {1}, "应收登记！", "TF_Yskdj"),
      c("ysksk", "收款登记", "wlzk", {2}, "收款登记！", "TF_Ysksk"),
      c("yskgl", "应收帐表", "wlzk", {3}, "应收帐表！", "TF_Yskgl"),
      c("yfkdj", "应付登记", "wlzk", {4}, "应付登记！", "TF_Yfkdj"),
      c("yfkfk", "付款登记", "wlzk", {5}, "付款登记！", "TF_Yfkfk"),
      c("yfkgl", "应付帐表", "wlzk", {6}, "应付帐表！", "TF_Yfkgl"),
      c("fpcg", "进货发票", "wlzk", {12}, "进货发票！", "TF_Fpcg"),
      c("fpxs", "销售发票", "wlzk", {13}, "销售发票！", "TF_Fpxs"),
      // 统计报表
      c("rkrbyb", "进货月报", "tjgl", {1}, "进货月报！", "TF_Rkrbyb"),
      c("spcgtj", "商品采购统计", "tjgl", {2}, "商品采购统计！", "TF_Spcgtj"),
      c("ywycgtj", "业务员采购", "tjgl", {3}, "业务员采购统计！", "TF_Ywycgtj"),
      c("ckrbyb", "销售月报", "tjgl", {4}, "出库月报！", "TF_Ckrbyb"),
      c("spxstj", "商品销售统计", "tjgl", {5}, "商品销售统计！", "TF_Spxstj"),
      c("ywyxstj", "业务员销售", "tjgl", {6}, "业务员销售统计！", "TF_Ywyxstj"),
      c("kccxTj", "库存变动表", "tjgl", {7}, "库存商品变动查询！", "TF_Kccx"),
      c("kccbTj", "库存成本统计", "tjgl", {8}, "库存成本统计！", "TF_Kccb"),
      c("yyfx", "营业分析", "tjgl", {9}, "营业分析！", "TF_Yyfx"),
      c("spxsph", "商品销售排行", "tjgl", {10}, "商品销售排行！", "TF_Spxsph"),
      c("djcx", "单据查询", "tjgl", {11}, "单据查询！", "TF_Djcx"),
      c("jxctj", "进销存统计", "tjgl", {12}, "进销存统计！", "TF_Jxctj"),
      c("posLsz", "POS销售流水账", "tjgl", {13}, "POS销售流水账！", "TF_Posxs_Lsz"),
      c("posTj", "POS商品销售统计", "tjgl", {14}, "POS商品销售统计！", "TF_Posxs_Tj"),
      c("posPh", "POS销售排行", "tjgl", {15}, "POS销售排行！", "TF_Posxs_Ph"),
      c("posSytj", "收银员收银统计", "tjgl", {16}, "收银员收银统计！", "TF_Posxs_Sytj"),
      c("posCrk", "收银员出入款管理", "tjgl", {17}, "收银员出入款管理！", "TF_Posxs_Crk"),
      c("posHy", "会员消费统计", "tjgl", {18}, "会员消费统计！", "TF_Posxs_Hy"),
      c("wxcx", "微信支付宝", "tjgl", {18}, "微信支付宝查询！", "TF_Wxcx"),
      // 日常管理
      c("ghsZhgl", "供应商管理", "rcgl", {1}, "供货商管理！", "TF_GhsZhgl"),
      c("khzhgl", "客户综合管理", "rcgl", {2}, "客户综合管理！", "TF_Khzhgl"),
      c("htgl", "合同管理", "rcgl", {3}, "合同管理！", "TF_Htgl"),
      c("khjhgl", "客户借货管理", "rcgl", {4}, "客户借货管理！", "TF_Khjhgl"),
      c("ywygl", "业务员管理", "rcgl", {5}, "业务员管理！", "TF_Ywygl"),
      c("bjgl", "报价管理", "rcgl", {6}, "报价管理！", "TF_Bjgl"),
      c("fyjsr", "费用及收入", "rcgl", {7}, "费用及收入！", "TF_Fyjsr"),
      c("xjyh", "现金银行", "rcgl", {8}, "现金银行！", "TF_Xjyh"),
      c("gdzc", "固定资产", "rcgl", {9}, "固定资产！", "TF_Gdzc"),
      c("cwbb", "财务报表", "rcgl", {10}, "财务报表！", "TF_Cwbb"),
      c("kccxRc", "商品库存", "rcgl", {11}, "库存变动查询！", "TF_Kccx"),
      c("sjtx", "事件提醒管理", "rcgl", {12}, "事件提醒管理！", "TF_Sjtx"),
      c("wxgl", "维修管理", "rcgl", {15}, "维修管理！", "TF_Wxgl"),
      c("zpgl", "赠品管理", "rcgl", {16}, "赠品管理！", "TF_Zpgl"),
      // 系统设置
      c("spxxgl", "商品管理", "qtcz", {1}, "商品信息管理！", "TF_Spxxgl"),
      c("ghsgl", "供货商设置", "qtcz", {2}, "供货商管理！", "TF_Ghsgl"),
      c("khgl", "客户设置", "qtcz", {3}, "客户管理！", "TF_Khgl"),
      c("user", "员工设置", "qtcz", {4}, "员工管理！", "TF_User"),
      c("ckgl", "仓库设置", "qtcz", {5}, "仓库设置！", "TF_Ckgl"),
      c("admin", "操作员设置", "qtcz", {6}, "操作员设置！", "TF_Admin"),
      c("xtcs", "系统设置", "qtcz", {10}, "系统设置！", "TF_Xtcs"),
      c("hygl", "会员管理", "qtcz", {16}, "会员管理！", "TF_Hygl"),
      c("ztgl", "帐套管理", "qtcz", {16}, "帐套管理！", "TF_Ztgl"),
      // Unguarded
      open("xtwh", "系统维护", "TF_Xtwh"),
      open("skin", "更换皮肤", "TF_Skin"),
      open("bqjl", "便笺记录", "TF_Bqjl"),
      open("rjbz", "软件帮助", "TF_Rjbz"),
      open("hbgl", "换班管理", ""),
      open("tcxt", "退出系统", ""),
      open("qtxscx", "前台销售查询", ""),
  };
}

// The skin chooser lives in coreui/; it is registered here, beside the table.
const detail::CommandFormRegistrar skinChooser{"TF_Skin", [] { return static_cast<QDialog*>(&skinForm()); }};

}  // namespace

// A static inside the function rather than a global: a lookup made during another file's static
// initialisation still finds a finished table. The table never changes afterwards, so the pointers
// findCommand hands out stay valid.
const QList<MainCommand>& mainCommands() {
  static const QList<MainCommand> table = buildTable();
  return table;
}

// The match is exact, case included.
const MainCommand* findCommand(const QString& key) {
  for (const MainCommand& command : mainCommands())
    if (command.key == key) return &command;
  return nullptr;
}

// Stops at the first right held. For "xsth" with rights 2, 8 and 12 an operator holding only 8
// fails on 2 and passes on 8, and 12 is not asked. A guarded row with an empty rights list would
// be refused to everybody.
bool commandAllowed(const MainCommand& command) {
  if (command.module.isEmpty()) return true;
  for (int right : command.rights)
    if (checkRight(command.module, right)) return true;
  return false;
}

// Unknown means no such key, Refused that the operator has been told of the missing right, NoForm
// that neither action nor form was found, Ran that an action was carried out and Opened that a
// form was shown.
CommandResult runMainCommand(const QString& key) {
  const MainCommand* command = findCommand(key);
  if (!command) return CommandResult::Unknown;
  // Tested before the form is looked up, so a missing right is reported even where no form is
  // registered.
  if (!commandAllowed(*command)) {
    showRightRefusal(command->refusal);
    return CommandResult::Refused;
  }
  // These commands belong to a window that registers its action by key; while none is registered
  // the result is NoForm.
  if (command->form.isEmpty()) return runCommandAction(command->key) ? CommandResult::Ran : CommandResult::NoForm;
  QDialog* form = commandForm(command->form);
  if (!form) return CommandResult::NoForm;
  // Set at each opening, before the form shows, so the table's caption replaces whatever title the
  // form had.
  if (!command->formCaption.isEmpty()) form->setWindowTitle(command->formCaption);
  // Modal, so Opened is returned only after the form has been closed again.
  qui::runModal(*form);
  return CommandResult::Opened;
}
