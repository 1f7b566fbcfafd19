// Goods master data: the class tree, the goods, units, colours, specifications, ingredients,
// prices, label printing, reminders and price-change records.
#include "core/schema/schema.h"

#include "core/para.h"

// The tree lives in two numbers: gc_pid of a class is the gc_cid of its parent. No foreign key
// guards this, so a class deleted before its children leaves them without a parent.
const TableDef& GoodsclassTableDef() {
  static const TableDef def{
      "jxc_goodsclass",
      {
          {"gc_sn", "varchar (16)"},
          {"gc_name", "nvarchar (64)"},
          {"gc_jm", "varchar (32)"},
          {"gc_key", "int"},
          {"gc_pid", "int"},
          {"gc_cid", "int"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The first row is the root: its gc_pid 0 matches no gc_cid here. The second has gc_pid 1
        // and so hangs under it. The default goods row refers to gc_cid 2, so these numbers must
        // change together. The gc_jm values are the pinyin initials of the names.
        return QList<QVariantMap>{
            {{"gc_name", "所有类别"}, {"gc_pid", 0}, {"gc_cid", 1}, {"gc_sn", ""}, {"gc_jm", "SYLB"}, {"gc_key", 1}},
            {{"gc_name", "默认类别"},
             {"gc_pid", 1},
             {"gc_cid", 2},
             {"gc_sn", "1000"},
             {"gc_jm", "MRLB"},
             {"gc_key", 2}},
        };
      },
  };
  return def;
}

// Unit, specification and colour are stored here by name, not by number, with the same width of 64
// as in their own tables. Renaming one there leaves the goods rows with the old name unless they
// are updated too. A column added here needs a null-safe reader, since the default row below does
// not fill every column.
const TableDef& GoodsTableDef() {
  static const TableDef def{
      "jxc_goods",
      {
          {"g_sn", "varchar (32)"},
          {"g_name", "nvarchar (64)"},
          {"g_jm", "varchar (32)"},
          {"g_jj", "numeric(28,6)"},
          {"g_sj", "numeric(28,6)"},
          {"g_sj1", "numeric(28,6)"},
          {"g_sj2", "numeric(28,6)"},
          {"g_sj3", "numeric(28,6)"},
          {"g_sj4", "numeric(28,6)"},
          {"g_sj5", "numeric(28,6)"},
          {"g_lsj", "numeric(28,6)"},
          {"g_zdkc", "int"},
          {"g_tjsp", "bit"},
          {"g_sccs", "nvarchar (200)"},
          {"g_bz", "nvarchar (200)"},
          {"g_kc", "numeric(28,6)"},
          {"g_scjj", "numeric(28,6)"},
          {"g_cbj", "numeric(28,6)"},
          {"g_cgpl", "int"},
          {"g_xspl", "int"},
          {"g_jy", "bit"},
          {"bl", "int"},
          {"g_sptm", "varchar (64)"},
          {"g_pjjj", "numeric(28,6)"},
          {"g_zbq", "varchar (64)"},
          {"g_dzll", "numeric(28,6)"},
          {"g_hyj", "numeric(28,6)"},
          {"g_tj", "numeric(28,6)"},
          {"g_tjqx", "bit"},
          {"g_ks", "varchar (32)"},
          {"g_js", "varchar (32)"},
          {"g_dxdz", "bit"},
          {"g_updatepos", "varchar (64)"},
          {"g_iszp", "bit"},
          {"g_zpjf", "numeric(28,6)"},
          {"g_zpck", "varchar (8)"},
          {"g_clxs", "numeric(28,6)"},
          {"g_yjlx", "nvarchar (64)"},
          {"g_tym", "nvarchar (64)"},
          {"g_sy", "bit"},
          {"g_tcje", "numeric(28,6)"},
          {"g_bzq", "numeric(28,6)"},
          {"g_tclb", "int"},
          {"g_tc", "numeric(28,6)"},
          {"g_tssp", "bit"},
          {"g_tsjf", "numeric(28,6)"},
          {"gc_cid", "int"},
          {"gc_sn", "varchar (16)"},
          {"dw_name", "nvarchar (64)"},
          {"gg_name", "nvarchar (64)"},
          {"color_name", "nvarchar (64)"},
          {"gg_jm", "varchar (64)"},
          {"color_jm", "varchar (64)"},
          {"ghs_sn", "varchar (8)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // This one row is an article for balancing a total when a discount is given, as its g_bz
        // says. The g_sn is text, so its eight zeros are kept; as a number it would shrink to 0.
        // Columns missing from the row, such as g_sy, g_tssp and g_clxs, are null and not 0: "g_sy
        // = 0" does not find this article, and a sum such as g_tcje + 1 gives null. The gc_cid 2
        // puts it in the default class.
        return QList<QVariantMap>{
            {{"g_sn", "00000000"},
             {"g_name", "优惠商品"},
             {"g_jm", "YHSP"},
             {"g_jj", 0},
             {"g_sj", 0},
             {"g_zdkc", 0},
             {"g_tjsp", 0},
             {"g_sccs", ""},
             {"g_bz", "在销售或进货有优惠时,平衡商品总额!"},
             {"g_kc", 0},
             {"g_scjj", 0},
             {"g_cbj", 0},
             {"g_cgpl", 0},
             {"g_xspl", 0},
             {"g_jy", 1},
             {"g_sptm", ""},
             {"g_pjjj", 0},
             {"ghs_sn", "100001"},
             {"gc_cid", 2},
             {"gc_sn", ""},
             {"dw_name", ""},
             {"gg_name", ""},
             {"color_name", ""},
             {"g_dzll", 1},
             {"g_hyj", 0},
             {"g_tj", 0},
             {"g_tjqx", 0},
             {"g_dxdz", 0},
             {"g_iszp", 0},
             {"g_zpjf", 0},
             {"g_sj1", 0},
             {"g_sj2", 0},
             {"g_sj3", 0},
             {"g_sj4", 0},
             {"g_sj5", 0},
             {"g_lsj", 0},
             {"g_tclb", 0},
             {"g_tc", 0}},
        };
      },
  };
  return def;
}

// color_name and color_jm have counterparts of the same width in jxc_goods, so a value that fits
// here fits there as well; widen both sides together.
const TableDef& ColorTableDef() {
  static const TableDef def{
      "jxc_color",
      {
          {"color_sn", "varchar (8)"},
          {"color_name", "nvarchar (64)"},
          {"color_jm", "varchar (64)"},
          {"color_date", "varchar (32)"},
          {"color_click", "int"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The date is a fixed text with leading zeros, so its text order is its date order.
        // color_click starts at 0 rather than null, so adding 1 to it works: null + 1 would stay
        // null.
        return QList<QVariantMap>{
            {{"color_sn", "100001"},
             {"color_name", "红色"},
             {"color_jm", "FXG"},
             {"color_date", "2012-01-01"},
             {"color_click", 0}},
            {{"color_sn", "100002"},
             {"color_name", "蓝色"},
             {"color_jm", "MKE B"},
             {"color_date", "2012-01-01"},
             {"color_click", 0}},
        };
      },
  };
  return def;
}

// dw_name is what goods and ledger lines store, so dw_sn alone does not lead back from a goods row
// to its unit.
const TableDef& DwTableDef() {
  static const TableDef def{
      "jxc_dw",
      {
          {"dw_sn", "varchar (8)"},
          {"dw_name", "nvarchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        return QList<QVariantMap>{
            {{"dw_sn", "100001"}, {"dw_name", "张"}},
            {{"dw_sn", "100002"}, {"dw_name", "盒"}},
        };
      },
  };
  return def;
}

// The definition does not make gg_name unique, while goods refer to a specification by that name;
// two rows with one name could not be told apart from there.
const TableDef& GgxhTableDef() {
  static const TableDef def{
      "jxc_ggxh",
      {
          {"gg_sn", "varchar (8)"},
          {"gg_name", "nvarchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        return QList<QVariantMap>{
            {{"gg_sn", "100001"}, {"gg_name", "500ml"}},
            {{"gg_sn", "100002"}, {"gg_name", "100ml"}},
        };
      },
  };
  return def;
}

// Goods are listed here with an a_name, so a query or delete meant for one operator has to filter
// on it, or it touches the rows of the others as well.
const TableDef& GoodstmpTableDef() {
  static const TableDef def{
      "jxc_goodstmp",
      {
          {"g_sn", "varchar (32)"},
          {"g_sptm", "varchar (64)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// The prices are rows, one per gp_name and goods number, unlike the fixed columns g_sj1 to g_sj5
// of jxc_goods. An article can have none, so a lookup needs a fallback.
const TableDef& GoodspriceTableDef() {
  static const TableDef def{
      "jxc_goodsprice",
      {
          {"gp_name", "varchar (32)"},
          {"gp_price", "numeric(28,6)"},
          {"g_sn", "varchar (32)"},
      },
  };
  return def;
}

// gr_date and gr_time are text: a range query is right only if the values are written in one
// format with leading zeros, since "9:00" sorts after "10:00".
const TableDef& GoodsremindTableDef() {
  static const TableDef def{
      "jxc_goodsremind",
      {
          {"gr_mode", "varchar (1)"},
          {"gr_date", "varchar (64)"},
          {"gr_note", "text"},
          {"gr_time", "varchar (32)"},
          {"gr_obj", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"g_sn", "varchar (32)"},
      },
  };
  return def;
}

// tm_sl is real in the file, not an integer. Code that uses it as a count has to convert it and
// decide what a fraction means.
const TableDef& TmTableDef() {
  static const TableDef def{
      "jxc_tm",
      {
          {"g_sn", "varchar (32)"},
          {"tm_sl", "numeric(28,6)"},
      },
  };
  return def;
}

// The code is text of the same width as g_sptm in jxc_goods, so leading zeros survive and a code
// moves between the two without being cut.
const TableDef& TxmTableDef() {
  static const TableDef def{
      "jxc_txm",
      {
          {"tm_code", "varchar (64)"},
      },
  };
  return def;
}

// Positions and sizes are int, so fractions have to be rounded before they are stored. The literal
// lists four columns to a line; the column order runs along the lines, not down them.
const TableDef& TmdyTableDef() {
  static const TableDef def{
      "jxc_tmdy",
      {
          {"tm_width", "int"},        {"tm_height", "int"},         {"tm_num", "int"},           {"tm_padding", "int"},
          {"tm_titledisp", "bit"},    {"tm_title", "varchar (64)"}, {"tm_titleleft", "int"},     {"tm_titletop", "int"},
          {"tm_titlepadding", "int"}, {"tm_titlealign", "int"},     {"tm_code", "varchar (64)"}, {"tm_codeleft", "int"},
          {"tm_codetop", "int"},      {"tm_codeheight", "int"},     {"tm_codetype", "int"},      {"tm_codedisp", "bit"},
          {"tm_footdisp", "bit"},     {"tm_foot", "varchar (64)"},  {"tm_footleft", "int"},      {"tm_foottop", "int"},
          {"tm_footpadding", "int"},  {"tm_footalign", "int"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The default numbers fit together: tm_codetop 50 plus tm_codeheight 50 gives 100, the
        // value of tm_foottop. A change to one of them calls for a look at the other two. The
        // order of the pairs in the row does not matter, since the insert names its columns.
        return QList<QVariantMap>{
            {{"tm_width", 100},    {"tm_height", 30},         {"tm_num", 1},
             {"tm_padding", 150},  {"tm_titledisp", 1},       {"tm_title", brandShort + "软件标题"},
             {"tm_titleleft", 2},  {"tm_titletop", 2},        {"tm_titlepadding", 2},
             {"tm_titlealign", 0}, {"tm_code", "1234567890"}, {"tm_codeleft", 2},
             {"tm_codetop", 50},   {"tm_codeheight", 50},     {"tm_codetype", 14},
             {"tm_codedisp", 1},   {"tm_footdisp", 1},        {"tm_foot", brandShort + "软件脚注"},
             {"tm_footleft", 2},   {"tm_foottop", 100},       {"tm_footpadding", 2},
             {"tm_footalign", 0}},
        };
      },
  };
  return def;
}

// tj_nr has 255 characters, more than the 200 of the note columns, but it is still bounded; a
// longer description of a change has to be shortened.
const TableDef& SptjbTableDef() {
  static const TableDef def{
      "jxc_sptjb",
      {
          {"g_sn", "varchar (32)"},
          {"tj_rq", "varchar (32)"},
          {"tj_nr", "varchar (255)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// A row joins two goods, g_sn and pl_gsn, with the quantity in pl_sl; both have the width of g_sn
// in jxc_goods. Nothing here stops an article from naming itself or two articles from naming each
// other, so code that follows the links needs its own guard against a loop.
const TableDef& PlxxTableDef() {
  static const TableDef def{
      "jxc_plxx",
      {
          {"g_sn", "varchar (32)"},
          {"pl_gsn", "varchar (32)"},
          {"pl_sl", "numeric(28,6)"},
          {"pl_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}
