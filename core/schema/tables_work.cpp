// Work tables of the goods pickers, statistics, the split and bundle preview and the Excel
// imports, and the further units and barcodes of goods.
#include "core/schema/schema.h"

// The catalogue of fields that an Excel import can fill: a column name, the caption shown for it
// and the table it belongs to. A field is identified by i_tablename and i_fieldid together, since
// g_sn, g_name, dw_name, gg_name and color_name occur for both jxc_goods and jxc_dbsp, and z_name
// for both jxc_ghsxx and jxc_khxx.
const TableDef& ImportTableDef() {
  static const TableDef def{
      "jxc_import",
      {
          {"i_fieldid", "varchar (32)"},
          {"i_fieldname", "varchar (32)"},
          {"i_tablename", "varchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The 57 rows are built only when this function is called. Captions are unique within a
        // table but not across tables: 备注 stands for g_bz, ghs_note and kh_note. The same field
        // can also have two captions, as g_name is 商品名称 for jxc_goods and 名称 for jxc_dbsp. Any
        // search by caption must therefore be limited to one table first.
        return QList<QVariantMap>{
            {{"i_fieldid", "g_sn"}, {"i_fieldname", "商品编号"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_name"}, {"i_fieldname", "商品名称"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "dw_name"}, {"i_fieldname", "单位"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "gg_name"}, {"i_fieldname", "规格型号"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sptm"}, {"i_fieldname", "商品条码"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_jj"}, {"i_fieldname", "预设进价"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sj"}, {"i_fieldname", "预设售价"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sj1"}, {"i_fieldname", "一级价格"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sj2"}, {"i_fieldname", "二级价格"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sj3"}, {"i_fieldname", "三级价格"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sj4"}, {"i_fieldname", "四级价格"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sj5"}, {"i_fieldname", "五级价格"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_lsj"}, {"i_fieldname", "零售价"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_zdkc"}, {"i_fieldname", "最低库存"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_kc"}, {"i_fieldname", "期初库存"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_sccs"}, {"i_fieldname", "生产厂商"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "color_name"}, {"i_fieldname", "颜色"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_bz"}, {"i_fieldname", "备注"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "g_tcje"}, {"i_fieldname", "提成金额"}, {"i_tablename", "jxc_goods"}},
            {{"i_fieldid", "ghs_name"}, {"i_fieldname", "供货商名称"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "ghs_lxr"}, {"i_fieldname", "联系人"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "ghs_tele"}, {"i_fieldname", "联系电话"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "ghs_lwje"}, {"i_fieldname", "期初应付"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "gt_name"}, {"i_fieldname", "供货商类型"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "z_name"}, {"i_fieldname", "所属地区"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "ghs_address"}, {"i_fieldname", "联系地址"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "ghs_note"}, {"i_fieldname", "备注"}, {"i_tablename", "jxc_ghsxx"}},
            {{"i_fieldid", "kh_name"}, {"i_fieldname", "客户名称"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "kh_lxr"}, {"i_fieldname", "联系人"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "kh_tele"}, {"i_fieldname", "联系电话"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "kh_lwje"}, {"i_fieldname", "期初应收"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "kt_name"}, {"i_fieldname", "客户类型"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "z_name"}, {"i_fieldname", "所属地区"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "kh_address"}, {"i_fieldname", "联系地址"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "kh_note"}, {"i_fieldname", "备注"}, {"i_tablename", "jxc_khxx"}},
            {{"i_fieldid", "hy_bh"}, {"i_fieldname", "会员卡号"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_name"}, {"i_fieldname", "会员姓名"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_mm"}, {"i_fieldname", "会员密码"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_sex"}, {"i_fieldname", "性别"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_sr"}, {"i_fieldname", "出生日期"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_jf"}, {"i_fieldname", "会员积分"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_zhje"}, {"i_fieldname", "卡内金额"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_zje"}, {"i_fieldname", "累计消费"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_jrrq"}, {"i_fieldname", "加入日期"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_dwzy"}, {"i_fieldname", "单位职业"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_mobile"}, {"i_fieldname", "移动电话"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_tele"}, {"i_fieldname", "固定电话"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_email"}, {"i_fieldname", "电子邮件"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_zjlx"}, {"i_fieldname", "证件类型"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_zjhm"}, {"i_fieldname", "证件号码"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "hy_address"}, {"i_fieldname", "联系地址"}, {"i_tablename", "jxc_hyxx"}},
            {{"i_fieldid", "g_sn"}, {"i_fieldname", "商品编号"}, {"i_tablename", "jxc_dbsp"}},
            {{"i_fieldid", "g_name"}, {"i_fieldname", "名称"}, {"i_tablename", "jxc_dbsp"}},
            {{"i_fieldid", "dw_name"}, {"i_fieldname", "单位"}, {"i_tablename", "jxc_dbsp"}},
            {{"i_fieldid", "gg_name"}, {"i_fieldname", "规格型号"}, {"i_tablename", "jxc_dbsp"}},
            {{"i_fieldid", "color_name"}, {"i_fieldname", "颜色"}, {"i_tablename", "jxc_dbsp"}},
            {{"i_fieldid", "db_sl"}, {"i_fieldname", "数量"}, {"i_tablename", "jxc_dbsp"}},
        };
      },
  };
  return def;
}

// Pairs a field of the catalogue with a column of the Excel sheet. i_fieldid has the width it has
// in jxc_import, but the target table is not recorded. Rows for two targets at once could not be
// told apart, as g_sn belongs to both jxc_goods and jxc_dbsp, so the table can describe one import
// target at a time.
const TableDef& ImportchkTableDef() {
  static const TableDef def{
      "jxc_importchk",
      {
          {"i_fieldid", "varchar (32)"},
          {"i_excelfield", "varchar (64)"},
          {"i_sele", "bit"},
          {"i_image", "int"},
      },
  };
  return def;
}

// One value with its status in each row. id_exceldata takes 128 characters, so a longer text has
// to be cut before it is written. The prefix id_ belongs to the column names and does not mark
// them as keys.
const TableDef& ImportdataTableDef() {
  static const TableDef def{
      "jxc_importdata",
      {
          {"id_exceldata", "varchar (128)"},
          {"id_status", "varchar (64)"},
          {"id_sele", "bit"},
          {"id_image", "int"},
      },
  };
  return def;
}

// Figures of one goods with a date. The name is stored in the row beside g_sn, so a goods renamed
// afterwards keeps its former name here until the row is written again. There is no gl_djh, so a
// row cannot be traced to a single document.
const TableDef& TempspbdTableDef() {
  static const TableDef def{
      "jxc_tempspbd",
      {
          {"t_rq", "varchar (32)"},
          {"g_sn", "varchar (32)"},
          {"g_name", "nvarchar (64)"},
          {"t_cg", "numeric(28,6)"},
          {"t_ct", "numeric(28,6)"},
          {"t_cj", "numeric(28,6)"},
          {"t_xs", "numeric(28,6)"},
          {"t_xt", "numeric(28,6)"},
          {"t_xj", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Working lines of a document. Prices, tax, cost and totals are each stored in a column of their
// own and nothing in the definition derives one from another, so code that changes a quantity or
// price has to write the dependent amounts as well. t_jhrq takes 32 characters but t_scrq only 16:
// a date with its time to the second is 19 characters long and fits only the first.
const TableDef& TempspxfTableDef() {
  static const TableDef def{
      "jxc_tempspxf",
      {
          {"g_sn", "varchar (32)"},
          {"ts_dj", "numeric(28,6)"},
          {"ts_cbj", "numeric(28,6)"},
          {"ts_zcb", "numeric(28,6)"},
          {"ts_cbj2", "numeric(28,6)"},
          {"ts_sl", "numeric(28,6)"},
          {"ts_je", "numeric(28,6)"},
          {"ts_tax", "numeric(28,6)"},
          {"ts_taxdj", "numeric(28,6)"},
          {"ts_taxje", "numeric(28,6)"},
          {"ts_lsj", "numeric(28,6)"},
          {"ts_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"ts_dzl", "numeric(28,6)"},
          {"t_jhrq", "varchar (32)"},
          {"ts_zhdj", "numeric(28,6)"},
          {"ts_note", "nvarchar (200)"},
          {"t_zp", "nvarchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"g_xlh", "text"},
      },
  };
  return def;
}

// Figures held against a date text alone. Without a g_sn they cannot be broken down by goods
// afterwards; that needs a new calculation from the source rows.
const TableDef& TempyyfxTableDef() {
  static const TableDef def{
      "jxc_tempyyfx",
      {
          {"yy_rq", "varchar (32)"},
          {"yy_cgsl", "numeric(28,6)"},
          {"yy_cgje", "numeric(28,6)"},
          {"yy_xssl", "numeric(28,6)"},
          {"yy_xsje", "numeric(28,6)"},
          {"yy_xscb", "numeric(28,6)"},
          {"yy_xslr", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Preview rows of splitting and bundling goods. tmp_currkc and tmp_kc are both stored figures, so
// neither follows when the quantities in tmp_cksl or tmp_rksl change; all of them have to be
// written together. g_sn, t_ph, t_scrq and g_xlh have the types they have in jxc_tempspxf, so
// their values pass between the two tables without being cut.
const TableDef& CfsptmpTableDef() {
  static const TableDef def{
      "jxc_cfsptmp",
      {
          {"g_sn", "varchar (32)"},
          {"g_name", "nvarchar (64)"},
          {"tmp_cksl", "numeric(28,6)"},
          {"tmp_ckje", "numeric(28,6)"},
          {"tmp_rksl", "numeric(28,6)"},
          {"tmp_rkje", "numeric(28,6)"},
          {"tmp_currkc", "numeric(28,6)"},
          {"tmp_kc", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
      },
  };
  return def;
}

// Four pairs of a quantity and its amount: hz_kc, hz_rksl, hz_cksl and hz_glkc, each followed by
// its column ending in zje. hz_txt1 and hz_txt2 take 32 characters, half of what g_name takes in
// the other work tables, so a goods name put there may have to be cut. id2 is an ordinary int
// column that the code filling the table must set itself.
const TableDef& JxchzTableDef() {
  static const TableDef def{
      "jxc_jxchz",
      {
          {"g_sn", "varchar (32)"},
          {"hz_txt1", "nvarchar (32)"},
          {"hz_txt2", "nvarchar (32)"},
          {"id2", "int"},
          {"hz_flag", "varchar (4)"},
          {"hz_kc", "numeric(28,6)"},
          {"hz_kczje", "numeric(28,6)"},
          {"hz_rksl", "numeric(28,6)"},
          {"hz_rkzje", "numeric(28,6)"},
          {"hz_cksl", "numeric(28,6)"},
          {"hz_ckzje", "numeric(28,6)"},
          {"hz_glkc", "numeric(28,6)"},
          {"hz_glkczje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Further units of a goods, each with its own barcode, and further barcodes of a goods; the
// till looks a scanned barcode up in them when further units are switched on (cs_fzdw).
const TableDef& GoodsdwTableDef() {
  // Nothing in this definition makes g_sptm unique, here or across jxc_goodstm. The code that
  // saves a barcode has to check both tables, or a scan could match more than one goods or unit.
  // dw_name is part of the result: the same g_sn can appear once for each further unit.
  static const TableDef def{
      "jxc_goodsdw",
      {
          {"g_sn", "varchar (32)"},
          {"dw_name", "nvarchar (64)"},
          {"g_sptm", "varchar (64)"},
      },
  };
  return def;
}

// A barcode found here yields only a goods number. Unlike a match in jxc_goodsdw it says nothing
// about the unit, so the caller has to take that from elsewhere.
const TableDef& GoodstmTableDef() {
  static const TableDef def{
      "jxc_goodstm",
      {
          {"g_sn", "varchar (32)"},
          {"g_sptm", "varchar (64)"},
      },
  };
  return def;
}

// Staging rows of the Excel imports of document lines: the columns of jxc_tempspxf with the
// unit and barcode of each line.
const TableDef& Tempspxf2TableDef() {
  // The first 23 columns repeat jxc_tempspxf with the same names, types and order, and dw_name and
  // g_sptm follow at the end. The two lists are written out separately, so a column added to or
  // widened in one has to be changed in the other too, or lines moved between them would lose a
  // value or no longer fit. dw_name and g_sptm have the widths of jxc_goodsdw, so a unit or
  // barcode can be compared with that table uncut.
  static const TableDef def{
      "jxc_tempspxf2",
      {
          {"g_sn", "varchar (32)"},
          {"ts_dj", "numeric(28,6)"},
          {"ts_cbj", "numeric(28,6)"},
          {"ts_zcb", "numeric(28,6)"},
          {"ts_cbj2", "numeric(28,6)"},
          {"ts_sl", "numeric(28,6)"},
          {"ts_je", "numeric(28,6)"},
          {"ts_tax", "numeric(28,6)"},
          {"ts_taxdj", "numeric(28,6)"},
          {"ts_taxje", "numeric(28,6)"},
          {"ts_lsj", "numeric(28,6)"},
          {"ts_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"ts_dzl", "numeric(28,6)"},
          {"t_jhrq", "varchar (32)"},
          {"ts_zhdj", "numeric(28,6)"},
          {"ts_note", "nvarchar (200)"},
          {"t_zp", "nvarchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"g_xlh", "text"},
          {"dw_name", "nvarchar (64)"},
          {"g_sptm", "varchar (64)"},
      },
  };
  return def;
}
