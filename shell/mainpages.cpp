/*
 * Holds the main window's button layout as fixed tables and maps command keys to icons. Pages, top
 * bar entries and till menu items are all built from the same small record, so a command key is
 * the one link between a button, what it runs and its picture. Each table is made on the first
 * call of its accessor and then handed out by const reference, so callers share one list and can't
 * alter it. The icon lookup is separate: the tables carry no glyph for a button, and a new key
 * needs its own entry there to get more than the default icon.
 */
#include "shell/mainpages.h"

#include <QHash>

namespace {

// Builds one record. The caption comes in as a QString because the literals passed for it hold
// Chinese text, which Qt's implicit conversion reads as UTF-8; the name and command must stay
// plain ASCII, since they are read as Latin-1. Leaving out the row puts the button in row 0, the
// first.
PageButton b(const char* name, const QString& caption, const char* command, int row = 0) {
  // Filled by position, so this order must match the fields of PageButton: name, caption and
  // command are all strings, and a swap would still compile.
  return {QString::fromLatin1(name), caption, QString::fromLatin1(command), row};
}

// Assembles the pages by value; mainPages() keeps the single copy. The place in the list sets the
// page order, not the number in the name: RzPanel_Menu8 stands fourth, between Menu3 and Menu4.
QList<MainPage> buildPages() {
  // The skin button is the same on six pages (RzPanel_Menu8 has none) apart from its object name,
  // which is left empty here and must be filled in through withName before use.
  const PageButton skin = b("", "更换皮肤", "skin");
  // Takes the button by value, so naming it for one page leaves the shared original unchanged for
  // the next.
  auto withName = [](PageButton button, const char* name) {
    button.name = QString::fromLatin1(name);
    return button;
  };
  // Each entry follows the field order of MainPage, ending with the centre and right lists. Within
  // a centre list the row numbers start at 0 and never fall, so a new button belongs beside the
  // others of its row. A command may sit behind several buttons, as cgjh does under
  // btn_Menu1_Btn1, Btn7 and Btn9, so only the object name tells them apart. On RzPanel_Menu6,
  // Right2 to Right4 have a name but neither caption nor command, and whoever reads the list must
  // cope with both being empty.
  return {
      {"RzPanel_Menu1",
       "menu1_btn",
       "进货管理",
       "cggl",
       QColor(0x2f, 0x7d, 0xc8),
       Glyph::Cart,
       {b("btn_Menu1_Btn8", "采购订单", "cgd"), b("btn_Menu1_Btn1", "采购进货", "cgjh"),
        b("btn_Menu1_Btn7", "采购进货", "cgjh"), b("btn_Menu1_Btn9", "采购进货", "cgjh"),
        b("btn_Menu1_Btn6", "商品入库", "cgrk"), b("btn_Menu1_BtnA", "商品入库", "cgrk"),
        b("btn_Menu1_Btn2", "采购退货", "cgth"), b("btn_Menu1_Btn3", "往来账务", "wlzwGhs", 1),
        b("btn_Menu1_Btn4", "进退货查询", "jthcx", 1), b("btn_Menu1_Btn5", "库存查询", "kccxCg", 1),
        b("img_Menu1_Cangku", "商品库存", "kccxCg", 1)},
       {b("btn_Menu1_Right1", "商品管理", "spxxgl"), b("btn_Menu1_Right2", "供货商设置", "ghsgl"),
        b("btn_Menu1_Right3", "仓库设置", "ckgl"), b("btn_Menu1_Right4", "员工设置", "user"),
        withName(skin, "btn_Menu1_Right5")}},
      {"RzPanel_Menu2",
       "menu2_btn",
       "销售管理",
       "xsgl",
       QColor(0x1f, 0x9d, 0x7a),
       Glyph::Sale,
       {b("btn_Menu2_BtnB", "销售订单", "spdd"), b("btn_Menu2_Btn1", "商品销售", "spxs"),
        b("btn_Menu2_BtnA", "商品销售", "spxs"), b("btn_Menu2_Btn3", "商品出库", "spck"),
        b("btn_Menu2_Btn8", "销售换货", "xshh"), b("btn_Menu2_Btn9", "销售换货", "xshh"),
        b("btn_Menu2_Btn4", "顾客退货", "xsth", 1), b("btn_Menu2_Btn5", "往来账务", "wlzwKh", 1),
        b("btn_Menu2_Btn6", "销售退货查询", "xsdjcx", 1), b("btn_Menu2_Btn2", "快递打印", "kdddy", 1),
        b("btn_Menu2_Btn7", "库存查询", "kccxXs", 1), b("img_Menu2_Cangku", "商品库存", "kccxXs", 1)},
       {b("btn_Menu2_Right1", "商品管理", "spxxgl"), b("btn_Menu2_Right2", "客户设置", "khgl"),
        b("btn_Menu2_Right3", "仓库设置", "ckgl"), b("btn_Menu2_Right4", "员工设置", "user"),
        withName(skin, "btn_Menu2_Right5")}},
      {"RzPanel_Menu3",
       "menu3_btn",
       "库存管理",
       "kcgl",
       QColor(0xc8, 0x7f, 0x1f),
       Glyph::Boxes,
       {b("btn_Menu3_Btn1", "库存调拨", "kcdb"), b("btn_Menu3_Btn2", "拆分捆绑", "cfkb"),
        b("btn_Menu3_Btn3", "报损报溢", "bsby"), b("btn_Menu3_Btn4", "库存盘点", "kcpd", 1),
        b("btn_Menu3_Btn5", "库存变动", "kccxKc", 1), b("btn_Menu3_Btn6", "库存报警", "kcbj", 1),
        b("img_Menu3_Cangku", "商品库存", "kccxKc", 1)},
       {b("btn_Menu3_Right1", "商品管理", "spxxgl"), b("btn_Menu3_Right2", "仓库设置", "ckgl"),
        b("btn_Menu3_Right3", "库存成本统计", "kccbKc"), withName(skin, "btn_Menu3_Right4")}},
      {"RzPanel_Menu8",
       "menu8_btn",
       "往来帐款",
       "wlzk",
       QColor(0x8a, 0x4f, 0xbf),
       Glyph::Coins,
       {b("btn_Menu8_Btn1", "应收登记", "yskdj"), b("btn_Menu8_Btn2", "收款登记", "ysksk"),
        b("btn_Menu8_Btn3", "应收帐表", "yskgl"), b("btn_Menu8_Btn4", "应付登记", "yfkdj", 1),
        b("btn_Menu8_Btn5", "付款登记", "yfkfk", 1), b("btn_Menu8_Btn6", "应付帐表", "yfkgl", 1),
        b("btn_Menu8_Btn7", "进货发票", "fpcg", 2), b("btn_Menu8_Btn8", "销售发票", "fpxs", 2),
        b("img_Menu8_Cangku", "商品库存", "kccxKc", 2)},
       {b("btn_Menu8_Right1", "费用及收入", "fyjsr"), b("btn_Menu8_Right2", "现金银行", "xjyh"),
        b("btn_Menu8_Right3", "固定资产", "gdzc"), b("btn_Menu8_Right4", "财务报表", "cwbb")}},
      {"RzPanel_Menu4",
       "menu4_btn",
       "统计报表",
       "tjgl",
       QColor(0xc0, 0x45, 0x45),
       Glyph::Chart,
       {b("btn_Menu4_Btn1", "进货月报", "rkrbyb"), b("btn_Menu4_Btn2", "商品采购统计", "spcgtj"),
        b("btn_Menu4_Btn3", "业务员采购", "ywycgtj"), b("btn_Menu4_Btn4", "库存成本统计", "kccbTj"),
        b("btn_Menu4_Btn5", "库存变动表", "kccxTj", 1), b("btn_Menu4_BtnC", "微信支付宝", "wxcx", 1),
        b("btn_Menu4_Btn6", "销售月报", "ckrbyb", 1), b("btn_Menu4_Btn7", "业务员销售", "ywyxstj", 1),
        b("btn_Menu4_Btn8", "商品销售统计", "spxstj", 1), b("btn_Menu4_Btn9", "商品销售排行", "spxsph", 2),
        b("btn_Menu4_BtnA", "销售营业分析", "yyfx", 2), b("btn_Menu4_BtnB", "前台销售查询", "qtxscx", 2),
        b("btn_Menu4_BtnJ", "进销存统计", "jxctj", 2), b("img_Menu4_Cangku", "商品库存", "kccxTj", 2)},
       {b("btn_Menu4_Right1", "商品管理", "spxxgl"), b("btn_Menu4_Right2", "供货商设置", "ghsgl"),
        b("btn_Menu4_Right3", "客户设置", "khgl"), withName(skin, "btn_Menu4_Right4")}},
      {"RzPanel_Menu5",
       "menu5_btn",
       "日常管理",
       "rcgl",
       QColor(0x2a, 0x8f, 0xa8),
       Glyph::Calendar,
       {b("btn_Menu5_Btn1", "供应商管理", "ghsZhgl"), b("btn_Menu5_Btn2", "合同管理", "htgl"),
        b("btn_Menu5_Btn3", "业务员管理", "ywygl"), b("btn_Menu5_Btn4", "报价管理", "bjgl"),
        b("btn_Menu5_Btn5", "客户综合管理", "khzhgl", 1), b("btn_Menu5_Btn6", "客户借货管理", "khjhgl", 1),
        b("btn_Menu5_Btn7", "维修管理", "wxgl", 1), b("btn_Menu5_Btn8", "事件提醒管理", "sjtx", 1),
        b("btn_Menu5_BtnA", "赠品管理", "zpgl", 2), b("img_Menu5_Cangku", "商品库存", "kccxRc", 2)},
       {b("btn_Menu5_Right1", "费用及收入", "fyjsr"), b("btn_Menu5_Right2", "现金银行", "xjyh"),
        b("btn_Menu5_Right3", "固定资产", "gdzc"), b("btn_Menu5_Right4", "财务报表", "cwbb"),
        withName(skin, "btn_Menu5_Right5")}},
      {"RzPanel_Menu6",
       "menu6_btn",
       "系统设置",
       "qtcz",
       QColor(0x4f, 0x5f, 0x78),
       Glyph::Gear,
       {b("btn_Menu6_Btn1", "商品管理", "spxxgl"), b("btn_Menu6_Btn2", "供货商设置", "ghsgl"),
        b("btn_Menu6_Btn6", "客户设置", "khgl"), b("btn_Menu6_Btn7", "员工设置", "user"),
        b("btn_Menu6_Btn5", "仓库设置", "ckgl", 1), b("btn_Menu6_Btn3", "操作员设置", "admin", 1),
        b("btn_Menu6_Btn4", "系统设置", "xtcs", 1), b("btn_Menu6_Btn8", "会员管理", "hygl", 2),
        b("btn_Menu6_Btn9", "系统维护", "xtwh", 2)},
       {b("btn_Menu6_Right1", "帐套管理", "ztgl"), b("btn_Menu6_Right2", "", ""), b("btn_Menu6_Right3", "", ""),
        b("btn_Menu6_Right4", "", ""), withName(skin, "btn_Menu6_Right5")}},
  };
}

}  // namespace

// The reference stays valid until the program's statics are destroyed, so callers may keep it or
// pointers to its entries.
const QList<MainPage>& mainPages() {
  // A function-local static: the list is built on the first call, not at program start, and C++
  // guarantees that happens once even if threads race.
  static const QList<MainPage> pages = buildPages();
  return pages;
}

// The rows are left at 0, as the bar is a single line. Go by the command rather than the object
// name to see what a button does: btn_Kcgl carries wxgl, the same key as btn_Menu5_Btn7, and
// btn_Xsfx shares yyfx with btn_Menu4_BtnA.
const QList<PageButton>& topButtons() {
  static const QList<PageButton> buttons = {
      b("btn_Bqjl", "便笺记录", "bqjl"), b("btn_Hbgl", "换班管理", "hbgl"), b("btn_Djcx", "单据查询", "djcx"),
      b("btn_Xsfx", "营业分析", "yyfx"), b("btn_Kcgl", "维修管理", "wxgl"), b("btn_Rjbz", "软件帮助", "rjbz"),
      b("btn_Tcxt", "退出系统", "tcxt"),
  };
  return buttons;
}

// Reuses PageButton for menu entries, with the row unused at 0. The "&" in a caption marks the
// next letter as its keyboard mnemonic in Qt; the letters run from T to Y, and a new item needs
// one not yet taken.
const QList<PageButton>& tillReportItems() {
  static const QList<PageButton> items = {
      b("N_PosLsz", "POS销售流水账(&T)", "posLsz"),    b("N_PosTj", "POS商品销售统计(&U)", "posTj"),
      b("N_PosPh", "POS销售排行(&V)", "posPh"),        b("N_PosHy", "会员消费统计(&W)", "posHy"),
      b("N_PosSytj", "收银员收银统计(&X)", "posSytj"), b("N_PosCrk", "收银员出入款管理(&Y)", "posCrk"),
  };
  return items;
}

// Looks the key up by exact, case-sensitive match. Variants of a command are separate keys:
// kccxCg, kccxXs, kccxKc, kccxTj and kccxRc each have an entry, though all give Glyph::Boxes.
Glyph commandGlyph(const QString& key) {
  static const QHash<QString, Glyph> glyphs = {
      {"cgjh", Glyph::Cart},      {"cgth", Glyph::Return},    {"wlzwGhs", Glyph::Ledger},  {"jthcx", Glyph::Search},
      {"kccxCg", Glyph::Boxes},   {"cgrk", Glyph::StockIn},   {"cgd", Glyph::Order},       {"spxs", Glyph::Sale},
      {"xsth", Glyph::Return},    {"wlzwKh", Glyph::Ledger},  {"xsdjcx", Glyph::Search},   {"kccxXs", Glyph::Boxes},
      {"spck", Glyph::Truck},     {"kdddy", Glyph::Truck},    {"xshh", Glyph::Exchange},   {"spdd", Glyph::Order},
      {"kcdb", Glyph::Transfer},  {"cfkb", Glyph::Split},     {"bsby", Glyph::Loss},       {"kcpd", Glyph::Count},
      {"kccxKc", Glyph::Boxes},   {"kcbj", Glyph::Bell},      {"kccbKc", Glyph::Coins},    {"yskdj", Glyph::Ledger},
      {"ysksk", Glyph::Receive},  {"yskgl", Glyph::Report},   {"yfkdj", Glyph::Ledger},    {"yfkfk", Glyph::Pay},
      {"yfkgl", Glyph::Report},   {"fpcg", Glyph::Invoice},   {"fpxs", Glyph::Invoice},    {"rkrbyb", Glyph::Calendar},
      {"spcgtj", Glyph::Chart},   {"ywycgtj", Glyph::Person}, {"ckrbyb", Glyph::Calendar}, {"spxstj", Glyph::Chart},
      {"ywyxstj", Glyph::Person}, {"kccxTj", Glyph::Boxes},   {"kccbTj", Glyph::Coins},    {"yyfx", Glyph::Pie},
      {"spxsph", Glyph::Rank},    {"djcx", Glyph::Search},    {"jxctj", Glyph::Report},    {"wxcx", Glyph::Card},
      {"qtxscx", Glyph::Cashier}, {"posLsz", Glyph::Cashier}, {"ghsZhgl", Glyph::Factory}, {"khzhgl", Glyph::People},
      {"htgl", Glyph::Contract},  {"khjhgl", Glyph::Lend},    {"ywygl", Glyph::Person},    {"bjgl", Glyph::Quote},
      {"fyjsr", Glyph::Coins},    {"xjyh", Glyph::Bank},      {"gdzc", Glyph::Building},   {"cwbb", Glyph::Report},
      {"kccxRc", Glyph::Boxes},   {"sjtx", Glyph::Bell},      {"wxgl", Glyph::Wrench},     {"zpgl", Glyph::Gift},
      {"spxxgl", Glyph::Boxes},   {"ghsgl", Glyph::Factory},  {"khgl", Glyph::People},     {"user", Glyph::Person},
      {"ckgl", Glyph::Warehouse}, {"admin", Glyph::Key},      {"xtcs", Glyph::Gear},       {"hygl", Glyph::Card},
      {"ztgl", Glyph::Database},  {"xtwh", Glyph::Tools},     {"skin", Glyph::Palette},    {"bqjl", Glyph::Note},
      {"rjbz", Glyph::Help},      {"hbgl", Glyph::Switch},    {"tcxt", Glyph::Exit},
  };
  // An unlisted key gets the report icon instead of an error, so a misspelt one shows up only as a
  // wrong picture. Of the till items only posLsz is listed; posTj, for example, ends here, as does
  // the empty command of btn_Menu6_Right2.
  return glyphs.value(key, Glyph::Report);
}
