// Stock documents: transfers, stocktaking, loss and overflow, split and bundle, gifts.
#include "core/schema/schema.h"

// Describes the tables for stock movements, counts, batches and gifts, with each definition
// created on first use and shared by reference afterwards. Most documents pair a head and a line
// table through gl_djh; batch stock and the gift list stand apart without a document number. Loss
// and overflow mirror each other, as do split and bundle, differing in table name and column
// prefix. A change to one of such a pair usually belongs in its twin as well. This head names two
// warehouses, ck_out and ck_in, so a search by warehouse must test both columns.
const TableDef& KcdbdTableDef() {
  static const TableDef def{
      "jxc_kcdbd",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_out", "varchar (8)"},
          {"ck_in", "varchar (8)"},
          {"db_dbrq", "varchar (32)"},
          {"db_status", "int"},
          {"db_checker", "nvarchar (32)"},
          {"db_chkrq", "varchar (16)"},
          {"u_sn", "varchar (8)"},
          {"db_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Carries two unit prices, db_dj and db_sj, but a single amount, db_zje, so code must be
// consistent about which price the amount is based on. The lines hold no warehouse; both sides of
// the transfer come from the head.
const TableDef& DbspTableDef() {
  static const TableDef def{
      "jxc_dbsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"db_sl", "numeric(28,6)"},
          {"db_dj", "numeric(28,6)"},
          {"db_sj", "numeric(28,6)"},
          {"db_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// The head itself names one product, with its cost, quantity and batch, and the lines in jxc_cfsp
// name the others. A report on product movement must therefore read both tables, since reading the
// lines alone misses the product on the head.
const TableDef& CfdTableDef() {
  static const TableDef def{
      "jxc_cfd",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"cf_cfrq", "varchar (32)"},
          {"g_sn", "varchar (32)"},
          {"cf_cbj", "numeric(28,6)"},
          {"cf_sl", "numeric(28,6)"},
          {"cf_status", "int"},
          {"cf_checker", "nvarchar (32)"},
          {"cf_chkrq", "varchar (16)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"cf_note", "nvarchar (200)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
      },
  };
  return def;
}

// Each line has its own ck_sn besides the one on the head, so parts may lie in a different
// warehouse from the product that was split. A join must say which ck_sn, g_sn and cf_sl it means,
// as both tables have all three.
const TableDef& CfspTableDef() {
  static const TableDef def{
      "jxc_cfsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"cf_dj", "numeric(28,6)"},
          {"cf_sl", "numeric(28,6)"},
          {"cf_zje", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Has the 14 columns of jxc_cfd in the same order, with kb_ in place of cf_. The product on the
// head again stands apart from those on the lines.
const TableDef& KbdTableDef() {
  static const TableDef def{
      "jxc_kbd",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"kb_kbrq", "varchar (32)"},
          {"g_sn", "varchar (32)"},
          {"kb_cbj", "numeric(28,6)"},
          {"kb_sl", "numeric(28,6)"},
          {"kb_status", "int"},
          {"kb_checker", "nvarchar (32)"},
          {"kb_chkrq", "varchar (16)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"kb_note", "nvarchar (200)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
      },
  };
  return def;
}

const TableDef& KbspTableDef() {
  static const TableDef def{
      "jxc_kbsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"kb_dj", "numeric(28,6)"},
          {"kb_sl", "numeric(28,6)"},
          {"kb_zje", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// No total is stored on this head, so the quantity or value of a loss has to be summed from
// jxc_bssp. A head without lines gives NULL from SUM, not zero, and the reader has to allow for
// that.
const TableDef& BsdTableDef() {
  static const TableDef def{
      "jxc_bsd",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"bs_bsrq", "varchar (32)"},
          {"bs_status", "int"},
          {"bs_checker", "nvarchar (32)"},
          {"bs_chkrq", "varchar (16)"},
          {"u_sn", "varchar (8)"},
          {"bs_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Notes exist at both levels under one name, bs_note, so a join with the head must qualify it.
// Each has room for 200 characters.
const TableDef& BsspTableDef() {
  static const TableDef def{
      "jxc_bssp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"bs_sl", "numeric(28,6)"},
          {"bs_dj", "numeric(28,6)"},
          {"bs_zje", "numeric(28,6)"},
          {"bs_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Same nine columns as jxc_bsd, with by_ in place of bs_. The direction of the change is told by
// the table, as neither head has a column for it.
const TableDef& BydTableDef() {
  static const TableDef def{
      "jxc_byd",
      {
          {"gl_djh", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"by_byrq", "varchar (32)"},
          {"by_status", "int"},
          {"by_checker", "nvarchar (32)"},
          {"by_chkrq", "varchar (16)"},
          {"u_sn", "varchar (8)"},
          {"by_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

const TableDef& ByspTableDef() {
  static const TableDef def{
      "jxc_bysp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"by_sl", "numeric(28,6)"},
          {"by_dj", "numeric(28,6)"},
          {"by_zje", "numeric(28,6)"},
          {"by_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Keeps pd_sl and kc_sl side by side, so a difference can be worked out from the row: 98 against
// 100 gives -2. The lines in jxc_kcpdsp use the same two names, so a join must qualify them.
const TableDef& KcpdTableDef() {
  static const TableDef def{
      "jxc_kcpd",
      {
          {"gl_djh", "varchar (16)"},
          {"pd_sl", "numeric(28,6)"},
          {"kc_sl", "numeric(28,6)"},
          {"pd_rq", "varchar (32)"},
          {"pd_note", "nvarchar (200)"},
          {"pd_status", "int"},
          {"pd_checker", "nvarchar (32)"},
          {"pd_chkrq", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Differs from jxc_kcpd in more than its name. It stores ck_name in place of ck_sn and sp_sl in
// place of kc_sl, and pd_status is a bit, which can't tell 1 from 2 as the int there can.
const TableDef& KcpdtempTableDef() {
  static const TableDef def{
      "jxc_kcpdtemp",
      {
          {"gl_djh", "varchar (16)"},
          {"pd_sl", "numeric(28,6)"},
          {"sp_sl", "numeric(28,6)"},
          {"ck_name", "varchar (32)"},
          {"pd_rq", "varchar (32)"},
          {"pd_status", "bit"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Stores ghs_name as text and has no ghs_sn, so a later change of the name elsewhere doesn't reach
// these rows and a lookup has to match the text.
const TableDef& CkjthTableDef() {
  static const TableDef def{
      "jxc_ckjth",
      {
          {"g_sn", "varchar (32)"},
          {"jt_sl", "numeric(28,6)"},
          {"ghs_name", "nvarchar (128)"},
          {"jt_flag", "varchar (1)"},
          {"jt_rq", "varchar (16)"},
      },
  };
  return def;
}

// Batch columns t_ph and t_scrq have the same types as on the document lines, so values compare
// without conversion. Nothing in this definition makes a product, batch and warehouse unique, so a
// lookup should expect several rows and sum t_sl.
const TableDef& TkcTableDef() {
  static const TableDef def{
      "jxc_tkc",
      {
          {"g_sn", "varchar (32)"},
          {"t_jhrq", "varchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"t_sl", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
      },
  };
  return def;
}

// The name zp_sl recurs in the three gift tables below, so joins among them must qualify it.
const TableDef& ZpxxTableDef() {
  static const TableDef def{
      "jxc_zpxx",
      {
          {"zp_sn", "varchar (8)"},
          {"zp_name", "nvarchar (32)"},
          {"zp_jm", "varchar (32)"},
          {"zp_sl", "numeric(28,6)"},
          {"zp_jf", "numeric(28,6)"},
      },
  };
  return def;
}

const TableDef& ZpjhTableDef() {
  static const TableDef def{
      "jxc_zpjh",
      {
          {"zp_sn", "varchar (8)"},
          {"zp_jhrq", "varchar (32)"},
          {"zp_sl", "numeric(28,6)"},
          {"zp_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Refers to another document through gl_xsdjh, not gl_djh2 as elsewhere, so generic code that
// follows gl_djh2 won't find this link.
const TableDef& ZsdTableDef() {
  static const TableDef def{
      "jxc_zsd",
      {
          {"gl_djh", "varchar (16)"},
          {"gl_xsdjh", "varchar (16)"},
          {"zp_zsrq", "varchar (32)"},
          {"zp_sl", "numeric(28,6)"},
          {"zp_zl", "numeric(28,6)"},
          {"zp_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

const TableDef& ZszpTableDef() {
  static const TableDef def{
      "jxc_zszp",
      {
          {"gl_djh", "varchar (16)"},
          {"zp_sn", "varchar (8)"},
          {"zp_sl", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Line rows for jxc_kcpd. Beside kc_sl there is a second stock figure, kc_zsl; compare pd_sl with
// the one of the right scope.
const TableDef& KcpdspTableDef() {
  static const TableDef def{
      "jxc_kcpdsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"pd_sl", "numeric(28,6)"},
          {"pd_dj", "numeric(28,6)"},
          {"pd_zje", "numeric(28,6)"},
          {"id2", "int"},
          {"kc_sl", "numeric(28,6)"},
          {"kc_zsl", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}
