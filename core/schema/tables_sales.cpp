// Sales documents: orders, sales, customer returns, exchanges, goods issue, waybills and
// express companies, mobile payments.
#include "core/schema/schema.h"

// Describes the tables for sales, returns, exchanges, goods issue, waybills, express companies and
// mobile payments. Each function keeps one constant TableDef, built on its first call, and hands
// out a reference to it, so repeated calls cost no rebuilding and the order of calls doesn't
// matter. Most documents are split into a head table and a line table that share gl_djh, with
// totals and status on the head and products on the lines. The express company table also supplies
// starting rows through a callback.
const TableDef& WxfkTableDef() {
  static const TableDef def{
      "jxc_wxfk",
      {
          {"gl_djh", "varchar (16)"},         {"auth_code", "varchar (32)"},
          {"out_trade_no", "varchar (32)"},   {"total_fee", "numeric(28,6)"},
          {"refund_fee", "numeric(28,6)"},    {"mch_create_ip", "varchar (16)"},
          {"service", "varchar (64)"},        {"out_refund_no", "varchar (32)"},
          {"err_code", "varchar (32)"},       {"err_msg", "nvarchar (32)"},
          {"refund_id", "varchar (64)"},      {"trade_type", "varchar (32)"},
          {"transaction_id", "varchar (64)"}, {"out_transaction_id", "varchar (64)"},
          {"mch_id", "varchar (32)"},         {"time_end", "varchar (32)"},
          {"wx_flag", "varchar (4)"},         {"wx_time", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Has the same 31 columns, in the same order and with the same types, as jxc_xssp; only the table
// name differs. A column added to one should be added to the other, or code that treats both kinds
// of sale alike will fail on one of them.
const TableDef& LsxsspTableDef() {
  // Price, quantity and amounts are separate columns, so a stored amount need not equal the
  // product of the other two. For example, 3 units at 3.333333 multiply to 9.999999, while an
  // amount column can still hold 10.000000. Read the stored amount rather than working it out
  // again when figures must agree.
  static const TableDef def{
      "jxc_lsxssp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"ls_dj", "numeric(28,6)"},
          {"ls_sl", "numeric(28,6)"},
          {"ls_je", "numeric(28,6)"},
          {"ls_cbj", "numeric(28,6)"},
          {"ls_zcb", "numeric(28,6)"},
          {"ls_cbj2", "numeric(28,6)"},
          {"ls_tax", "numeric(28,6)"},
          {"ls_taxdj", "numeric(28,6)"},
          {"ls_taxje", "numeric(28,6)"},
          {"ls_lsj", "numeric(28,6)"},
          {"ls_zje", "numeric(28,6)"},
          {"ls_cksl", "numeric(28,6)"},
          {"ls_qxsl", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"ls_dzl", "numeric(28,6)"},
          {"ls_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"id3", "int"},
          {"ls_zhje", "numeric(28,6)"},
          {"ls_dhdj", "numeric(28,6)"},
          {"ls_dhbz", "int"},
          {"t_zp", "nvarchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"gl_djh2", "varchar (16)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"ls_ygmc", "varchar (64)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Contains every column of jxc_xsd and adds more, among them the pos_ group, the ls_fp pair and
// ls_lr. Two shared columns are narrower here: ls_fdmc and ls_hy hold 32 characters against 50 in
// jxc_xsd, so a 40-character value fits there but not here.
const TableDef& LsxsdTableDef() {
  static const TableDef def{
      "jxc_lsxsd",
      {
          {"gl_djh", "varchar (16)"},
          {"kh_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"ls_xsrq", "varchar (32)"},
          {"ls_yfje", "numeric(28,6)"},
          {"ls_sfje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"ls_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"gl_djh2", "varchar (16)"},
          {"ls_yhje", "numeric(28,6)"},
          {"ls_hkje", "numeric(28,6)"},
          {"ls_th", "int"},
          {"ls_qk", "bit"},
          {"ls_fpno", "varchar (32)"},
          {"ls_fpje", "numeric(28,6)"},
          {"ls_yf", "numeric(28,6)"},
          {"ls_bzf", "numeric(28,6)"},
          {"ls_yffs", "varchar (16)"},
          {"ls_fdmc", "varchar (32)"},
          {"ls_hy", "varchar (32)"},
          {"ls_ckrq", "varchar (16)"},
          {"ls_status", "int"},
          {"ls_checker", "nvarchar (32)"},
          {"ls_chkrq", "varchar (16)"},
          {"ls_zftype", "varchar (32)"},
          {"ls_transactionid", "varchar (64)"},
          {"ls_jsfs", "int"},
          {"ls_kmmc", "nvarchar (32)"},
          {"ht_sn", "varchar (8)"},
          {"ls_dhbz", "int"},
          {"ls_lr", "numeric(28,6)"},
          {"ls_zt", "varchar (8)"},
          {"hy_sn", "varchar (8)"},
          {"pos_xfcs", "int"},
          {"pos_sdjf", "int"},
          {"pos_zffs", "int"},
          {"pos_xj", "numeric(28,6)"},
          {"pos_czk", "numeric(28,6)"},
          {"pos_yhk", "numeric(28,6)"},
          {"pos_djq", "numeric(28,6)"},
          {"pos_rjid", "varchar (32)"},
          {"hy_fdzt", "varchar (32)"},
          {"hy_fd", "varchar (32)"},
      },
  };
  return def;
}

// Uses the th_ prefix for figures that sales lines keep under ls_, so a copy from a sales line
// must map the names, for instance ls_dj to th_dj. There is no gl_djh2 column here or on the head,
// jxc_xsthd, so neither table has the second document number that sales rows carry.
const TableDef& XsthspTableDef() {
  static const TableDef def{
      "jxc_xsthsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"th_dj", "numeric(28,6)"},
          {"th_cbj", "numeric(28,6)"},
          {"th_zcb", "numeric(28,6)"},
          {"th_sl", "numeric(28,6)"},
          {"id2", "int"},
          {"th_je", "numeric(28,6)"},
          {"th_tax", "numeric(28,6)"},
          {"th_taxdj", "numeric(28,6)"},
          {"th_taxje", "numeric(28,6)"},
          {"th_zje", "numeric(28,6)"},
          {"th_lsj", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"th_dzl", "numeric(28,6)"},
          {"th_bz", "nvarchar (64)"},
          {"th_zhje", "numeric(28,6)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Holds pos_rjid and th_fdmc at 50 characters, while jxc_lsxsd gives pos_rjid and ls_fdmc 32.
// Values copied from that sale to this return fit, but the way back may not. The state text th_zt
// is also wider, 32 characters against 8 for ls_zt, and pos_yhje has no column of that name on the
// sales head.
const TableDef& XsthdTableDef() {
  static const TableDef def{
      "jxc_xsthd",
      {
          {"gl_djh", "varchar (16)"},
          {"kh_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"th_xsrq", "varchar (32)"},
          {"th_yfje", "numeric(28,6)"},
          {"th_sfje", "numeric(28,6)"},
          {"th_hkje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"th_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"th_qk", "bit"},
          {"th_fpno", "varchar (32)"},
          {"th_fpje", "numeric(28,6)"},
          {"th_zt", "varchar (32)"},
          {"th_status", "int"},
          {"th_checker", "nvarchar (32)"},
          {"th_chkrq", "varchar (16)"},
          {"th_jsfs", "int"},
          {"th_kmmc", "nvarchar (32)"},
          {"th_fdmc", "varchar (50)"},
          {"th_lr", "numeric(28,6)"},
          {"hy_sn", "varchar (8)"},
          {"pos_zffs", "int"},
          {"pos_xj", "numeric(28,6)"},
          {"pos_czk", "numeric(28,6)"},
          {"pos_yhk", "numeric(28,6)"},
          {"pos_djq", "numeric(28,6)"},
          {"pos_yhje", "numeric(28,6)"},
          {"pos_sdjf", "int"},
          {"pos_rjid", "varchar (50)"},
      },
  };
  return def;
}

// A reduced form of jxc_lsxssp: it shares 18 columns with it and adds ls_flag and ls_xsrq. Cost
// and tax columns such as ls_cbj and ls_tax are absent, so they can't be carried through this
// table and must be filled from elsewhere when a final line is written. Copy by column name, since
// the order differs too.
const TableDef& LsxssptempTableDef() {
  static const TableDef def{
      "jxc_lsxssptemp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"ls_dj", "numeric(28,6)"},
          {"ls_sl", "numeric(28,6)"},
          {"ls_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"ls_dzl", "numeric(28,6)"},
          {"ls_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"id3", "int"},
          {"ls_zhje", "numeric(28,6)"},
          {"ls_dhdj", "numeric(28,6)"},
          {"ls_dhbz", "int"},
          {"ls_flag", "varchar (8)"},
          {"ghs_sn", "varchar (8)"},
          {"gl_djh2", "varchar (16)"},
          {"ls_xsrq", "varchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
      },
  };
  return def;
}

// Lines carry a quantity but no price or amount, so values in money have to come from another
// table. The warehouse is absent as well: ck_sn stands on the head, jxc_ckd, and is reached
// through gl_djh.
const TableDef& CkspTableDef() {
  static const TableDef def{
      "jxc_cksp",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_sl", "numeric(28,6)"},
          {"g_sn", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"gl_djh2", "varchar (16)"},
          {"id2", "int"},
          {"t_jhrq", "varchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// The ck_ prefix serves two purposes here. While ck_rq, ck_zsl and ck_status belong to this
// document, ck_sn is the same 8-character code column that the sales heads carry. The total ck_zsl
// is stored apart from the ck_sl values of the lines, so code that changes lines must bring the
// total up to date itself.
const TableDef& CkdTableDef() {
  static const TableDef def{
      "jxc_ckd",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_rq", "varchar (32)"},
          {"ck_zsl", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
          {"kh_sn", "varchar (8)"},
          {"u_sn", "varchar (8)"},
          {"ck_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"ck_status", "int"},
          {"ck_checker", "nvarchar (32)"},
          {"ck_chkrq", "varchar (16)"},
      },
  };
  return def;
}

// Holds two parties in one row. Five columns repeat with the suffix 2 and the same width, from
// kd_dwmc2 to kd_zip2, while kd_jjr and kd_src pair with kd_sjr and kd_dest without a suffix. Code
// that swaps the two sides must treat those two pairs separately. The company is stored by its
// code, kg_sn, which has the same type as in jxc_kdgs.
const TableDef& KddTableDef() {
  static const TableDef def{
      "jxc_kdd",
      {
          {"kd_dh", "varchar (32)"},         {"kg_sn", "varchar (8)"},      {"kd_rq", "varchar (32)"},
          {"kd_zl", "numeric(28,6)"},        {"kd_je", "numeric(28,6)"},    {"kd_jjr", "nvarchar (32)"},
          {"kd_src", "nvarchar (32)"},       {"kd_dwmc", "nvarchar (64)"},  {"kd_address", "nvarchar (200)"},
          {"kd_tele", "varchar (32)"},       {"kd_mobile", "varchar (32)"}, {"kd_zip", "varchar (8)"},
          {"kd_sjr", "nvarchar (32)"},       {"kd_dest", "nvarchar (32)"},  {"kd_dwmc2", "nvarchar (64)"},
          {"kd_address2", "nvarchar (200)"}, {"kd_tele2", "varchar (32)"},  {"kd_mobile2", "varchar (32)"},
          {"kd_zip2", "varchar (8)"},        {"kd_note", "nvarchar (200)"}, {"gl_djh", "varchar (16)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// The seed callback is the fourth initializer, so the id style before it has to be written out
// even where a default would do. The callback captures nothing and builds a new list on each call,
// so a caller may change its copy without touching the definition.
const TableDef& KdgsTableDef() {
  static const TableDef def{
      "jxc_kdgs",
      {
          {"kg_sn", "varchar (8)"},
          {"kg_name", "nvarchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The keys in each map must match the column names above exactly. Codes are text running
        // from 1001 to 1023 without gaps, so the next free one is 1024. As text they sort by
        // character, which agrees with number order while all have four digits; 10000 would sort
        // before 1001. Waybills store the code and not the name, so renumbering an entry would
        // point existing waybills at another company.
        return QList<QVariantMap>{
            {{"kg_sn", "1001"}, {"kg_name", "EMS"}},
            {{"kg_sn", "1002"}, {"kg_name", "顺丰快递"}},
            {{"kg_sn", "1003"}, {"kg_name", "中通快递"}},
            {{"kg_sn", "1004"}, {"kg_name", "申通快递"}},
            {{"kg_sn", "1005"}, {"kg_name", "天天快递"}},
            {{"kg_sn", "1006"}, {"kg_name", "星晨急便"}},
            {{"kg_sn", "1007"}, {"kg_name", "圆通速递"}},
            {{"kg_sn", "1008"}, {"kg_name", "韵达快运"}},
            {{"kg_sn", "1009"}, {"kg_name", "宅急送"}},
            {{"kg_sn", "1010"}, {"kg_name", "中铁快运"}},
            {{"kg_sn", "1011"}, {"kg_name", "汇通快运"}},
            {{"kg_sn", "1012"}, {"kg_name", "信丰物流"}},
            {{"kg_sn", "1013"}, {"kg_name", "快捷快递"}},
            {{"kg_sn", "1014"}, {"kg_name", "德邦快递"}},
            {{"kg_sn", "1015"}, {"kg_name", "百世快运"}},
            {{"kg_sn", "1016"}, {"kg_name", "优速快递"}},
            {{"kg_sn", "1017"}, {"kg_name", "速腾快递"}},
            {{"kg_sn", "1018"}, {"kg_name", "远成快运"}},
            {{"kg_sn", "1019"}, {"kg_name", "韵达速递"}},
            {{"kg_sn", "1020"}, {"kg_name", "百世快递"}},
            {{"kg_sn", "1021"}, {"kg_name", "全速通国际快递"}},
            {{"kg_sn", "1022"}, {"kg_name", "汇升快递"}},
            {{"kg_sn", "1023"}, {"kg_name", "联合快递"}},
        };
      },
  };
  return def;
}

// Puts two prices and two quantities on one line, ls_dj with ls_sl and ls_dj2 with ls_sl2, so code
// that sums one quantity column sees one half of the exchange. Compared with jxc_xssp it lacks
// ls_cksl, ls_qxsl, t_ph, t_scrq, ls_ygmc and g_xlh, and a query shared by both must avoid them.
const TableDef& XshhspTableDef() {
  static const TableDef def{
      "jxc_xshhsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"ls_dj", "numeric(28,6)"},
          {"ls_dj2", "numeric(28,6)"},
          {"ls_sl", "numeric(28,6)"},
          {"ls_sl2", "numeric(28,6)"},
          {"ls_je", "numeric(28,6)"},
          {"ls_cbj", "numeric(28,6)"},
          {"ls_zcb", "numeric(28,6)"},
          {"ls_cbj2", "numeric(28,6)"},
          {"ls_tax", "numeric(28,6)"},
          {"ls_taxdj", "numeric(28,6)"},
          {"ls_taxje", "numeric(28,6)"},
          {"ls_lsj", "numeric(28,6)"},
          {"ls_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"ls_dzl", "numeric(28,6)"},
          {"ls_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"id3", "int"},
          {"ls_zhje", "numeric(28,6)"},
          {"ls_dhdj", "numeric(28,6)"},
          {"ls_dhbz", "int"},
          {"t_zp", "nvarchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"gl_djh2", "varchar (16)"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Every column here also exists in jxc_lsxsd, but ls_fdmc is wider, 50 characters against 32. The
// columns ls_hkje, ls_th and ls_qk, found on both sales heads, are absent, so code shared with
// those heads can't read them for an exchange.
const TableDef& XshhdTableDef() {
  static const TableDef def{
      "jxc_xshhd",
      {
          {"gl_djh", "varchar (16)"},   {"kh_sn", "varchar (8)"},      {"ck_sn", "varchar (8)"},
          {"ls_xsrq", "varchar (32)"},  {"ls_yfje", "numeric(28,6)"},  {"ls_sfje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},      {"ls_note", "nvarchar (200)"}, {"a_name", "nvarchar (32)"},
          {"gl_djh2", "varchar (16)"},  {"ls_yhje", "numeric(28,6)"},  {"ls_yf", "numeric(28,6)"},
          {"ls_bzf", "numeric(28,6)"},  {"ls_yffs", "varchar (16)"},   {"ls_fdmc", "varchar (50)"},
          {"ls_ckrq", "varchar (16)"},  {"ls_status", "int"},          {"ls_checker", "nvarchar (32)"},
          {"ls_chkrq", "varchar (16)"}, {"ls_zftype", "varchar (32)"}, {"ls_transactionid", "varchar (64)"},
          {"ls_jsfs", "int"},           {"ls_kmmc", "nvarchar (32)"},  {"ls_dhbz", "int"},
      },
  };
  return def;
}

// Twin of jxc_lsxssp, so the same line handling works for both when the table name is a parameter.
// The two document numbers, gl_djh and gl_djh2, have equal widths, and a join must pick the right
// one: gl_djh ties the line to its own head.
const TableDef& XsspTableDef() {
  static const TableDef def{
      "jxc_xssp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"ls_dj", "numeric(28,6)"},
          {"ls_sl", "numeric(28,6)"},
          {"ls_je", "numeric(28,6)"},
          {"ls_cbj", "numeric(28,6)"},
          {"ls_zcb", "numeric(28,6)"},
          {"ls_cbj2", "numeric(28,6)"},
          {"ls_tax", "numeric(28,6)"},
          {"ls_taxdj", "numeric(28,6)"},
          {"ls_taxje", "numeric(28,6)"},
          {"ls_lsj", "numeric(28,6)"},
          {"ls_zje", "numeric(28,6)"},
          {"ls_cksl", "numeric(28,6)"},
          {"ls_qxsl", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"ls_dzl", "numeric(28,6)"},
          {"ls_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"id3", "int"},
          {"ls_zhje", "numeric(28,6)"},
          {"ls_dhdj", "numeric(28,6)"},
          {"ls_dhbz", "int"},
          {"t_zp", "nvarchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"gl_djh2", "varchar (16)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"ls_ygmc", "varchar (64)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// The smaller sales head, with 25 columns that all occur in jxc_lsxsd too. It has no pos_ columns
// and no ls_zftype or ls_transactionid, so payment details kept on the other head have no place
// here. A query over both heads must list shared columns by name, because their order differs from
// ls_fdmc onward.
const TableDef& XsdTableDef() {
  static const TableDef def{
      "jxc_xsd",
      {
          {"gl_djh", "varchar (16)"},
          {"kh_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"ls_xsrq", "varchar (32)"},
          {"ls_yfje", "numeric(28,6)"},
          {"ls_sfje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"ls_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"gl_djh2", "varchar (16)"},
          {"ls_yhje", "numeric(28,6)"},
          {"ls_hkje", "numeric(28,6)"},
          {"ls_th", "int"},
          {"ls_qk", "bit"},
          {"ls_fdmc", "varchar (50)"},
          {"ls_hy", "varchar (50)"},
          {"hy_sn", "varchar (8)"},
          {"ls_ckrq", "varchar (16)"},
          {"ls_status", "int"},
          {"ls_checker", "nvarchar (32)"},
          {"ls_chkrq", "varchar (16)"},
          {"ls_jsfs", "int"},
          {"ls_kmmc", "nvarchar (32)"},
          {"ht_sn", "varchar (8)"},
          {"ls_dhbz", "int"},
      },
  };
  return def;
}
