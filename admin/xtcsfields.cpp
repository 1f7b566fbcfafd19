/*
 * Holds the fixed tables that tie the combo boxes and check boxes of the settings form to their
 * captions and parameter columns, split by tab into system and till lists. Each of the four lists
 * is built on the first call of its function and handed out by reference from then on, while the
 * two combined functions return a fresh list covering both tabs. An entry carries its own table
 * name, because the till tab mixes columns of jxc_xtcs and jxc_poscs.
 */
#include "admin/xtcsfields.h"

namespace {
const QString kXtcs = QStringLiteral("jxc_xtcs");
const QString kPoscs = QStringLiteral("jxc_poscs");

// Splits items at each '|', so an item text cannot contain that character, though commas are fine,
// as in "2,77". Positions count from 0: "预设售价|该客户上次售价" gives 0 and 1. Empty parts are kept, so a
// stray '|' would add a blank item and shift the positions after it.
SettingCombo combo(const char* control, const char* before, const char* after, const char* items, const QString& table,
                   const char* column) {
  return {QString::fromLatin1(control),
          QString::fromUtf8(before),
          QString::fromUtf8(after),
          QString::fromUtf8(items).split(QLatin1Char('|')),
          table,
          QString::fromLatin1(column)};
}
// onlyOne is off unless an entry passes true as its last argument to ask for the strict "1" test.
SettingCheck check(const char* control, const char* caption, const QString& table, const char* column,
                   bool onlyOne = false) {
  return {QString::fromLatin1(control), QString::fromUtf8(caption), table, QString::fromLatin1(column), onlyOne};
}
}  // namespace

const QList<SettingCombo>& systemCombos() {
  // Add new items at the end of an item string. Inserting or reordering gives saved indexes
  // another meaning: a stored 1 for comDbdj is 预设售价 now, and would turn into 成本均价 if an item were
  // put first.
  static const QList<SettingCombo> list{
      combo("comXsdj", "销售时默认销售价格显示为：", "", "预设售价|该客户上次售价", kXtcs, "cs_xsdj"),
      combo("comCgdj", "采购进货、采购退货的单价显示为：", "", "平均进价|最近进价|预设进价", kXtcs, "cs_cgdj"),
      combo("comXsjgts", "应收应付与实收实付之间的差额用", "平衡", "平摊法|优惠商品", kXtcs, "cs_xsjgts"),
      combo("comActivatets", "支付方式默认为", "", "实付结算|余额记帐", kXtcs, "cs_activatets"),
      combo("comCgje", "采购进货实付金额默认为", "", "应付金额|零", kXtcs, "cs_cgje"),
      combo("comXsje", "商品销售实收金额默认为", "", "应收金额|零", kXtcs, "cs_xsje"),
      combo("comDjsh", "运费、包装费默认由", "", "收货方支付|发货方支付", kXtcs, "cs_djsh"),
      combo("comDbdj", "库存调拨单价使用", "", "成本均价|预设售价|预设进价", kXtcs, "cs_dbdj"),
      combo("comDjrq", "采购、销售单据日期默认为", "", "系统日期|上单日期", kXtcs, "cs_djrq"),
      combo("comDysx", "采购单、销售单商品打印顺序", "", "默认顺序|商品编号顺序|商品名称顺序", kXtcs, "cs_dysx"),
  };
  return list;
}

const QList<SettingCheck>& systemChecks() {
  // Go by the caption, not the column name: cs_barunique holds the switch 启用单据付款功能. Only chkXsyh
  // and chkCgyh pass true for onlyOne, so a stored 2 loads them unticked.
  static const QList<SettingCheck> list{
      check("chkXjyh", "启用现金银行功能", kXtcs, "cs_xjyh"),
      check("chkKc", "库存为零时允许采购退货、销售", kXtcs, "cs_kc"),
      check("chkCt", "采购退货时只能退该供货商供应的商品", kXtcs, "cs_ct"),
      check("chkXt", "销售退货时只能退向该客户销售过的商品", kXtcs, "cs_xt"),
      check("chkEmploy", "采购时显示当前供货商历史信息", kXtcs, "cs_employ"),
      check("chkShdj", "单据保存后直接审核(选中后审核权限将被忽略)", kXtcs, "cs_shdj"),
      check("chkKp", "启用发票记录功能", kXtcs, "cs_kp"),
      check("chkSprk", "启用商品入库功能", kXtcs, "cs_sprk"),
      check("chkJhzk", "启用商品折扣功能", kXtcs, "cs_jhzk"),
      check("chkSpck", "启用商品出库功能", kXtcs, "cs_spck"),
      check("chkLsj", "启用商品销售零售价", kXtcs, "cs_lsj"),
      check("chkActivate", "销售时显示当前客户历史信息", kXtcs, "cs_activate"),
      check("chkXsyh", "商品销售时业务员与客户绑定", kXtcs, "cs_xsyh", true),
      check("chkCgyh", "操作员与仓库绑定", kXtcs, "cs_cgyh", true),
      check("chkYsdh", "采购进货或销售时有原始单号", kXtcs, "cs_ysdh"),
      check("chkSpbh", "增加商品基本信息时商品自动编号", kXtcs, "cs_spbh"),
      check("chkXgdj", "销售时允许修改销售单价", kXtcs, "cs_xgdj"),
      check("chkTmzdsc", "选择商品时，双击商品可以自动选择", kXtcs, "cs_tmzdsc"),
      check("chkBarunique", "启用单据付款功能", kXtcs, "cs_barunique"),
      check("chkZerocost", "启用单据收款功能", kXtcs, "cs_zerocost"),
      check("chkHt", "启用采购销售合同功能", kXtcs, "cs_ht"),
      check("chkDjzddy", "采购、销售单据保存时自动打印", kXtcs, "cs_djzddy"),
      check("chkHs", "启用商品含税功能(采购、销售类单据)", kXtcs, "cs_hs"),
      check("chkKddy", "启用快递单打印功能(只打印销售单)", kXtcs, "cs_kddy"),
      check("chkHcj", "选择商品时，按回车键开始查询", kXtcs, "cs_hcj"),
      check("chkShtc", "操作员、供货商、客户、经办人与仓库绑定", kXtcs, "cs_shtc"),
      check("chkBcqdy", "单据保存之前不能打印", kXtcs, "cs_bcqdy"),
      check("chkKhyfk", "客户预付款不足时给出提醒", kXtcs, "cs_cs001"),
      check("chkXscbj", "销售时允许修改销售成本价", kXtcs, "cs_cs002"),
      check("chkXshbfh", "金额前面不显示货币符号", kXtcs, "cs_cs003"),
      check("chkCgdd", "启用采购订单功能", kXtcs, "cs_cs007"),
      check("chkXsdd", "启用销售订单功能", kXtcs, "cs_cs008"),
      check("chkGdcbj", "使用固定成本价--成本均价", kXtcs, "cs_cs009"),
      check("chkXsdgs", "打印销售单时选择打印格式", kXtcs, "cs_cs010"),
      check("chkCgdgs", "打印采购单时选择打印格式", kXtcs, "cs_cs011"),
      check("chkSms", "会员充值、消费时自动发短信", kXtcs, "cs_sms"),
      check("chkDjpfj", "启用商品等级批发价(1--5级)", kXtcs, "cs_cs013"),
      check("chkXstime", "销售单日期记录到分秒", kXtcs, "cs_cs014"),
  };
  return list;
}

const QList<SettingCombo>& posCombos() {
  // The tab does not decide the table: comKxsl is kept in jxc_xtcs, the others in jxc_poscs. A
  // reader of these columns gets a position, not the text shown: 3 in pos_kxjk means COM3, and 1
  // in cs_cs004 means 9600.
  static const QList<SettingCombo> list{
      combo("comKxsl", "客显速率：", "双行数字选择：9600", "2400|9600", kXtcs, "cs_cs004"),
      combo("comTmlx", "条码类型：", "",
            "无|数量(13位)|金额(13位)|数量+金额(18位)|数量+单价(18位)|金额+数量(18位)|单价+数量(18位)", kPoscs,
            "pos_tmlx"),
      combo("comQxjk", "钱箱接口：", "", "无|接小票机USB|接小票机LPT ", kPoscs, "pos_qxjk"),
      combo("comQxzl", "钱箱指令：", "", "无|2,77|27,112,0,128,128|7,28", kPoscs, "pos_jkzl"),
      combo("comKxjk", "客显接口：", "", "无|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8", kPoscs, "pos_kxjk"),
  };
  return list;
}

const QList<SettingCheck>& posChecks() {
  // chkDkqx is the one entry here kept in jxc_poscs; the others go to jxc_xtcs.
  static const QList<SettingCheck> list{
      check("chkPosdj", "POS销售时允许更改单价", kXtcs, "cs_posdj"),
      check("chkPoshooktoday", "POS前端仅保存当天挂单信息", kXtcs, "cs_poshooktoday"),
      check("chkPossk", "POS前端同一条码重复扫描时数量自动累加", kXtcs, "cs_possk"),
      check("chkDkqx", "结帐时自动打开钱箱", kPoscs, "pos_dkqx"),
      check("chkWxzf", "启用微信支付宝支付功能", kXtcs, "cs_wxzf"),
  };
  return list;
}

QList<SettingCheck> allSettingChecks() {
  // Appending to this copy leaves the static list behind systemChecks() unchanged, so repeated
  // calls do not pile up entries.
  QList<SettingCheck> all = systemChecks();
  // Added only here: in systemChecks() the box would count as part of the grid of check boxes.
  all.append(check("chkZjews", "合计金额保留", kXtcs, "cs_zjews"));
  all.append(posChecks());
  return all;
}

// Builds a new list with the system entries first, so positions differ from the source list:
// comKxsl is 0 in posCombos() but 10 here.
QList<SettingCombo> allSettingCombos() { return systemCombos() + posCombos(); }
