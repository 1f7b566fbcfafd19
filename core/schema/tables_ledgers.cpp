// Ledgers and balances: the movement ledger, stock per warehouse, month rows, receivables
// and payables, invoices, cash and bank, expenses and fixed assets.
#include "core/schema/schema.h"

#include "platform/os/clock.h"

// Stock is found by g_sn and ck_sn together. The quantities are floating point in both engines:
// 0.1 + 0.2 - 0.3 does not give exactly 0, so test a stock for zero after rounding, not with "=
// 0".
const TableDef& KcspTableDef() {
  static const TableDef def{
      "jxc_kcsp",
      {
          {"kc_sl", "numeric(28,6)"},
          {"kc_cbj", "numeric(28,6)"},
          {"kc_zsl", "numeric(28,6)"},
          {"kc_xssl", "numeric(28,6)"},
          {"g_sn", "varchar (32)"},
          {"ck_sn", "varchar (8)"},
      },
  };
  return def;
}

// A line carries the names of its article, unit, warehouse and partner beside their numbers, so it
// still shows them as they were written after the master data change. Their widths have to follow
// the master tables: g_name is 64 here and in jxc_goods. id2 is a link to another line by its id,
// which holds because ids are never reused. gl_kdrq is 32 wide but gl_chkrq only 16: "yyyy-MM-dd"
// takes 10 characters and fits both, while a date with seconds takes 19 and fits only the first.
const TableDef& GoodslistTableDef() {
  static const TableDef def{
      "jxc_goodslist",
      {
          {"gl_flag", "varchar (8)"},      {"gl_djh", "varchar (16)"},     {"gl_kdrq", "varchar (32)"},
          {"g_sn", "varchar (32)"},        {"g_name", "nvarchar (64)"},    {"g_jm", "varchar (32)"},
          {"dw_name", "nvarchar (64)"},    {"gl_dj", "numeric(28,6)"},     {"gl_cbj", "numeric(28,6)"},
          {"gl_zcb", "numeric(28,6)"},     {"gl_sl", "numeric(28,6)"},     {"gl_dzl", "numeric(28,6)"},
          {"gl_zje", "numeric(28,6)"},     {"gl_je", "numeric(28,6)"},     {"gl_tax", "numeric(28,6)"},
          {"gl_taxdj", "numeric(28,6)"},   {"gl_taxje", "numeric(28,6)"},  {"gl_lsj", "numeric(28,6)"},
          {"gl_lr", "numeric(28,6)"},      {"gl_qxsl", "numeric(28,6)"},   {"gl_checker", "nvarchar (32)"},
          {"gl_chkrq", "varchar (16)"},    {"gl_sqsl", "numeric(28,6)"},   {"gl_sqje", "numeric(28,6)"},
          {"gl_pjjj", "numeric(28,6)"},    {"gl_kc", "numeric(28,6)"},     {"gl_kczje", "numeric(28,6)"},
          {"gl_note", "nvarchar (200)"},   {"gl_bz", "nvarchar (64)"},     {"u_name", "nvarchar (32)"},
          {"a_name", "nvarchar (32)"},     {"ck_sn", "varchar (8)"},       {"ck_name", "nvarchar (64)"},
          {"ghs_sn", "varchar (8)"},       {"ghs_name", "nvarchar (128)"}, {"gg_name", "nvarchar (64)"},
          {"color_name", "nvarchar (64)"}, {"gl_sysl", "numeric(28,6)"},   {"id2", "int"},
          {"gl_djh2", "varchar (16)"},     {"gl_fdmc", "varchar (64)"},    {"gl_dqkc", "numeric(28,6)"},
          {"t_ph", "varchar (64)"},        {"t_scrq", "varchar (16)"},     {"g_xlh", "text"},
      },
  };
  return def;
}

// gl_djh is 16 wide here as in the other ledgers that carry it. A longer document number would
// have to be widened in each of them, or joins on it would miss rows.
const TableDef& XjyhTableDef() {
  static const TableDef def{
      "jxc_xjyh",
      {
          {"xj_rq", "varchar (32)"},
          {"gl_djh", "varchar (16)"},
          {"xj_dlx", "nvarchar (32)"},
          {"xj_je", "numeric(28,6)"},
          {"xj_ljje", "numeric(28,6)"},
          {"xj_chk", "varchar (1)"},
          {"u_name", "nvarchar (32)"},
          {"ghs_name", "nvarchar (128)"},
          {"ghs_sn", "varchar (8)"},
          {"ck_name", "nvarchar (64)"},
          {"xj_kmmc", "nvarchar (32)"},
          {"xj_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // Taken once, so the three rows below share one date even if midnight passes in between.
        // It is read when the table is created, and the fixed-width format makes text order equal
        // date order.
        const QString today = qos::Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
        // Three opening entries of 0. The xj_kmmc values are exactly the yh_name values that
        // YhzhTableDef() writes, and this text is what ties an entry to its account, so a change
        // to one list has to be made in the other. xj_chk is the text "1", not a number.
        return QList<QVariantMap>{
            {{"gl_djh", ""},
             {"xj_rq", today},
             {"xj_dlx", "期初金额"},
             {"u_name", ""},
             {"ghs_sn", ""},
             {"ghs_name", ""},
             {"ck_name", ""},
             {"xj_je", 0},
             {"xj_kmmc", "现金"},
             {"xj_note", "现金期初数"},
             {"a_name", "admin"},
             {"xj_ljje", 0},
             {"xj_chk", "1"}},
            {{"gl_djh", ""},
             {"xj_rq", today},
             {"xj_dlx", "期初金额"},
             {"u_name", ""},
             {"ghs_sn", ""},
             {"ghs_name", ""},
             {"ck_name", ""},
             {"xj_je", 0},
             {"xj_kmmc", "工行帐号"},
             {"xj_note", "工行期初数"},
             {"a_name", "admin"},
             {"xj_ljje", 0},
             {"xj_chk", "1"}},
            {{"gl_djh", ""},
             {"xj_rq", today},
             {"xj_dlx", "期初金额"},
             {"u_name", ""},
             {"ghs_sn", ""},
             {"ghs_name", ""},
             {"ck_name", ""},
             {"xj_je", 0},
             {"xj_kmmc", "建行帐号"},
             {"xj_note", "建行期初数"},
             {"a_name", "admin"},
             {"xj_ljje", 0},
             {"xj_chk", "1"}},
        };
      },
  };
  return def;
}

// One gl_djh can have several rows, one per payment kind, so the amount paid on a document is the
// sum of fk_je over them. That sum is null when there are none.
const TableDef& FkmxTableDef() {
  static const TableDef def{
      "jxc_fkmx",
      {
          {"fk_sn", "varchar (16)"},
          {"gl_djh", "varchar (16)"},
          {"fk_je", "numeric(28,6)"},
          {"fk_lx", "bit"},
      },
  };
  return def;
}

// yh_name is the text by which xj_kmmc and fy_kmmc can name an account, and all three are 32 wide.
// Renaming an account leaves entries already stored under the old name.
const TableDef& YhzhTableDef() {
  static const TableDef def{
      "jxc_yhzh",
      {
          {"yh_sn", "varchar (8)"},
          {"yh_type", "varchar (32)"},
          {"yh_name", "nvarchar (32)"},
          {"yh_zje", "numeric(28,6)"},
          {"yh_note", "nvarchar (200)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The yh_type values end in a space that is part of the data. Neither nocase nor the
        // server's text type ignores trailing spaces, so a comparison with the trimmed word does
        // not match. yh_name has no such space.
        return QList<QVariantMap>{
            {{"yh_sn", "100001"}, {"yh_type", "现金 "}, {"yh_name", "现金"}, {"yh_zje", 0}, {"yh_note", ""}},
            {{"yh_sn", "100002"}, {"yh_type", "工行合计 "}, {"yh_name", "工行帐号"}, {"yh_zje", 0}, {"yh_note", ""}},
            {{"yh_sn", "100003"}, {"yh_type", "建行合计 "}, {"yh_name", "建行帐号"}, {"yh_zje", 0}, {"yh_note", ""}},
        };
      },
  };
  return def;
}

// fy_lx holds the name of the kind, as in jxc_fylx, not a number or an id. fy_flag and fy_chk are
// one-character texts, so a new row that sets neither has null there, which a test for '0' does
// not find.
const TableDef& YyfyTableDef() {
  static const TableDef def{
      "jxc_yyfy",
      {
          {"fy_rq", "varchar (32)"},
          {"gl_djh", "varchar (16)"},
          {"fy_lx", "nvarchar (64)"},
          {"fy_je", "numeric(28,6)"},
          {"fy_flag", "varchar (1)"},
          {"u_sn", "varchar (8)"},
          {"de_sn", "varchar (8)"},
          {"fy_kmmc", "nvarchar (32)"},
          {"fy_chk", "varchar (1)"},
          {"fy_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"fy_sc", "nvarchar (16)"},
      },
  };
  return def;
}

// The figures are stored, not computed by the database: correcting a movement later does not
// change them until the row is written again. Each row belongs to one ck_sn, so figures for the
// whole business need a sum over the warehouses of the same js_rq.
const TableDef& KcjsTableDef() {
  static const TableDef def{
      "jxc_kcjs",
      {
          {"js_rq", "varchar (16)"},
          {"js_sl", "numeric(28,6)"},
          {"js_zje", "numeric(28,6)"},
          {"js_xssl", "numeric(28,6)"},
          {"js_xsje", "numeric(28,6)"},
          {"js_cgsl", "numeric(28,6)"},
          {"js_cgje", "numeric(28,6)"},
          {"js_xslr", "numeric(28,6)"},
          {"js_xscb", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
      },
  };
  return def;
}

// jxc_yyfy refers to a kind by its fy_lx text. Renaming or deleting a kind cuts the entries that
// use it off from their fy_fx.
const TableDef& FylxTableDef() {
  static const TableDef def{
      "jxc_fylx",
      {
          {"fy_lx", "nvarchar (64)"},
          {"fy_fx", "int"},
          {"fy_note", "nvarchar (200)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // fy_fx tells the direction: 0 in the three rows for expenses, 1 in the row for income. A
        // kind added without it gets null and belongs to neither side.
        return QList<QVariantMap>{
            {{"fy_lx", "费用"}, {"fy_fx", 0}, {"fy_note", "费用支出"}},
            {{"fy_lx", "运费"}, {"fy_fx", 0}, {"fy_note", "运费支出"}},
            {{"fy_lx", "包装费"}, {"fy_fx", 0}, {"fy_note", "包装费支出"}},
            {{"fy_lx", "收入"}, {"fy_fx", 1}, {"fy_note", "收入类型"}},
        };
      },
  };
  return def;
}

// The row has no number of its own besides the id, so an update or delete has to go by id; date,
// kind and amount together may occur twice.
const TableDef& ZcmxTableDef() {
  static const TableDef def{
      "jxc_zcmx",
      {
          {"zc_rq", "varchar (32)"},
          {"zc_je", "numeric(28,6)"},
          {"zc_lx", "nvarchar (32)"},
          {"zc_note", "nvarchar (200)"},
          {"u_name", "nvarchar (32)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// zc_zjys is text of 4 characters. As text "12" sorts before "6", so convert it before ordering or
// calculating. u_name is stored as a name, so a rename in the staff data does not reach this row.
const TableDef& GdzcTableDef() {
  static const TableDef def{
      "jxc_gdzc",
      {
          {"zc_bh", "varchar (16)"},
          {"zc_mc", "nvarchar (32)"},
          {"zc_rq", "varchar (32)"},
          {"zc_lx", "nvarchar (32)"},
          {"zc_dw", "nvarchar (32)"},
          {"zc_je", "numeric(28,6)"},
          {"zc_bm", "nvarchar (32)"},
          {"zc_zjys", "varchar (4)"},
          {"zc_ghs", "nvarchar (32)"},
          {"zc_nbfl", "nvarchar (32)"},
          {"zc_ggxh", "nvarchar (32)"},
          {"zc_note", "nvarchar (200)"},
          {"u_name", "nvarchar (32)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// gl_djh2 is a second document number beside gl_djh, with the same width, so a search for
// everything that touches a document has to look at both. k_ljje is a stored figure: inserting or
// deleting an earlier row does not adjust the later ones by itself.
const TableDef& YsyfkTableDef() {
  static const TableDef def{
      "jxc_ysyfk",
      {
          {"gl_djh", "varchar (16)"},
          {"k_rq", "varchar (32)"},
          {"k_fkfs", "varchar (32)"},
          {"k_yfje", "numeric(28,6)"},
          {"k_sfje", "numeric(28,6)"},
          {"k_qcje", "numeric(28,6)"},
          {"k_yhje", "numeric(28,6)"},
          {"k_ljje", "numeric(28,6)"},
          {"k_flag", "int"},
          {"k_type", "varchar (4)"},
          {"k_djlx", "varchar (4)"},
          {"k_djtxt", "nvarchar (16)"},
          {"gl_djh2", "varchar (16)"},
          {"k_note", "nvarchar (200)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"k_ghskh", "varchar (8)"},
      },
  };
  return def;
}

// The columns of jxc_ysyfk with the same types, plus k_check, k_checker and k_chkrq, which stand
// before u_sn and not at the end. Copying rows between the two tables therefore has to name the
// columns; copying by position would put values in the wrong ones. A column added to one table
// usually belongs in the other as well.
const TableDef& YsyfkDjTableDef() {
  static const TableDef def{
      "jxc_ysyfk_dj",
      {
          {"gl_djh", "varchar (16)"},     {"k_rq", "varchar (32)"},     {"k_fkfs", "varchar (32)"},
          {"k_yfje", "numeric(28,6)"},    {"k_sfje", "numeric(28,6)"},  {"k_qcje", "numeric(28,6)"},
          {"k_yhje", "numeric(28,6)"},    {"k_ljje", "numeric(28,6)"},  {"k_flag", "int"},
          {"k_type", "varchar (4)"},      {"k_djlx", "varchar (4)"},    {"k_djtxt", "nvarchar (16)"},
          {"gl_djh2", "varchar (16)"},    {"k_note", "nvarchar (200)"}, {"k_check", "bit"},
          {"k_checker", "nvarchar (32)"}, {"k_chkrq", "varchar (16)"},  {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},    {"k_ghskh", "varchar (8)"},
      },
  };
  return def;
}

// fp_check can be null in a row that never set it, and null is not 0: a query for unchecked rows
// needs "fp_check is null or fp_check = 0". fp_chkrq has room for a date but not for one with
// seconds, while fp_rq and fp_kprq take both.
const TableDef& FpdjbTableDef() {
  static const TableDef def{
      "jxc_fpdjb",
      {
          {"gl_djh", "varchar (16)"},      {"fp_rq", "varchar (32)"},    {"fp_no", "varchar (32)"},
          {"fp_yfje", "numeric(28,6)"},    {"fp_sfje", "numeric(28,6)"}, {"fp_kpje", "numeric(28,6)"},
          {"fp_qcje", "numeric(28,6)"},    {"fp_ljje", "numeric(28,6)"}, {"fp_flag", "int"},
          {"fp_type", "varchar (4)"},      {"fp_djlx", "varchar (4)"},   {"fp_djtxt", "nvarchar (16)"},
          {"fp_note", "nvarchar (200)"},   {"fp_ghskh", "varchar (8)"},  {"fp_check", "bit"},
          {"fp_checker", "nvarchar (32)"}, {"fp_chkrq", "varchar (16)"}, {"fp_kprq", "varchar (32)"},
          {"u_sn", "varchar (8)"},         {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}
