// Relations and services: contracts, contact logs, goods lent to customers and repairs.
#include "core/schema/schema.h"

// Describes the tables for contracts, contact logs, lent goods and repairs as data: a table name,
// an ordered list of column names with SQL types and, for some tables, an id style. Each function
// builds its TableDef on the first call and returns the same object by const reference from then
// on, so callers may keep the reference for the life of the program. The functions don't call one
// another and can be used in any order. Tables relate through columns of the same name, such as
// gl_djh, and the definitions declare no foreign keys for these links.
const TableDef& HtglTableDef() {
  static const TableDef def{
      "jxc_htgl",
      {
          {"gl_djh", "varchar (16)"},
          {"ht_sn", "varchar (8)"},
          {"ht_rq", "varchar (32)"},
          {"ht_name", "nvarchar (64)"},
          {"ht_jm", "varchar (32)"},
          {"ht_note", "text"},
          {"ht_path", "nvarchar (128)"},
          {"ht_fujian", "varchar (32)"},
          {"ht_fjname", "nvarchar (64)"},
          {"ht_type", "varchar (4)"},
          {"u_sn", "varchar (8)"},
          {"ghs_sn", "varchar (8)"},
      },
  };
  return def;
}

// The port is stored as text, so code that needs a number must convert it. The password column is
// far wider than the user column because sealing makes a value longer than what was typed, so a
// limit on the typed password must leave room for that growth.
const TableDef& FtpcsTableDef() {
  static const TableDef def{
      "jxc_ftpcs",
      {
          {"ftp_ip", "varchar (32)"},
          {"ftp_user", "varchar (32)"},
          // Room for the sealed form of the password (core/sealedsecret).
          {"ftp_pwd", "varchar (255)"},
          {"ftp_port", "varchar (8)"},
          {"ftp_folder", "nvarchar (32)"},
          // 1: the connection must be encrypted (FTPS).
          {"ftp_tls", "bit"},
      },
  };
  return def;
}

// Shares six columns with jxc_htgl, with equal types, but carries kh_sn where that table has
// ghs_sn. A query written for both can't use ht_note, ht_type, ht_fujian, ht_fjname or gl_djh,
// which are absent here.
const TableDef& KhhtglTableDef() {
  static const TableDef def{
      "jxc_khhtgl",
      {
          {"ht_sn", "varchar (8)"},
          {"ht_rq", "varchar (32)"},
          {"ht_name", "nvarchar (64)"},
          {"ht_path", "nvarchar (128)"},
          {"ht_jm", "varchar (32)"},
          {"u_sn", "varchar (8)"},
          {"kh_sn", "varchar (8)"},
      },
  };
  return def;
}

const TableDef& GhslxTableDef() {
  static const TableDef def{
      "jxc_ghslx",
      {
          {"lx_rq", "varchar (32)"},
          {"lx_note", "text"},
          {"u_sn", "varchar (8)"},
          {"ghs_sn", "varchar (8)"},
      },
  };
  return def;
}

// Matches jxc_ghslx column for column except for the last one, kh_sn in place of ghs_sn. Keep the
// two alike when changing lx_rq or lx_note, so that code handling both logs can differ in the key
// column alone.
const TableDef& KhlxTableDef() {
  static const TableDef def{
      "jxc_khlx",
      {
          {"lx_rq", "varchar (32)"},
          {"lx_note", "text"},
          {"u_sn", "varchar (8)"},
          {"kh_sn", "varchar (8)"},
      },
  };
  return def;
}

// One row holds both the document data and a single product with its price and quantity, so there
// is no separate line table for it. Note that jh_flag takes 2 characters here but 4 in jxc_khjhsp,
// so a longer flag from there doesn't fit.
const TableDef& JhglTableDef() {
  static const TableDef def{
      "jxc_jhgl",
      {
          {"kh_sn", "varchar (8)"},
          {"jh_rq", "varchar (32)"},
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"jh_dj", "numeric(28,6)"},
          {"jh_sl", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"jh_note", "nvarchar (200)"},
          {"jh_flag", "varchar (2)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
      },
  };
  return def;
}

// Here u_sn is 32 characters wide, while the other tables in this group use 8, so a value read
// from this table may be too long for them. Text widths also differ within the row: a 19-character
// text such as 2024-01-02 10:11:12 fits wx_wxrq but not wx_chkrq, which holds 16.
const TableDef& WxdTableDef() {
  static const TableDef def{
      "jxc_wxd",
      {
          {"gl_djh", "varchar (16)"},
          {"wx_khmc", "nvarchar (64)"},
          {"wx_lxr", "nvarchar (32)"},
          {"wx_tele", "varchar (32)"},
          {"wx_address", "nvarchar (64)"},
          {"wx_spmc", "nvarchar (64)"},
          {"wx_ggxh", "nvarchar (64)"},
          {"wx_dw", "nvarchar (16)"},
          {"wx_color", "nvarchar (16)"},
          {"wx_wxrq", "varchar (32)"},
          {"wx_bxlx", "nvarchar (8)"},
          {"wx_wxlx", "nvarchar (8)"},
          {"wx_bcxx", "nvarchar (64)"},
          {"wx_cppz", "nvarchar (200)"},
          {"wx_sjfj", "nvarchar (200)"},
          {"wx_gzms", "nvarchar (200)"},
          {"wx_wxqk", "nvarchar (200)"},
          {"wx_zt", "nvarchar (8)"},
          {"wx_qz", "nvarchar (4)"},
          {"wx_bxqx", "nvarchar (8)"},
          {"wx_wxcs", "int"},
          {"wx_pjfy", "numeric(28,6)"},
          {"wx_wxfy", "numeric(28,6)"},
          {"wx_hjfy", "numeric(28,6)"},
          {"wx_gmrq", "varchar (32)"},
          {"wx_gdlx", "nvarchar (8)"},
          {"wx_wxry", "nvarchar (16)"},
          {"wx_note", "nvarchar (200)"},
          {"wx_qjrq", "varchar (32)"},
          {"wx_kmmc", "varchar (32)"},
          {"wx_jsfs", "int"},
          {"wx_sfje", "numeric(28,6)"},
          {"wx_status", "int"},
          {"wx_checker", "nvarchar (32)"},
          {"wx_chkrq", "varchar (16)"},
          {"gl_djh2", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"kh_sn", "varchar (8)"},
          {"u_sn", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Identity,
  };
  return def;
}

// Line rows that share gl_djh with jxc_wxd, in the same type, so the two can be joined without a
// conversion. Both ask for the Identity style explicitly; leaving out that third initializer would
// hand the choice to the default in TableDef.
const TableDef& WxspTableDef() {
  static const TableDef def{
      "jxc_wxsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"wx_dj", "numeric(28,6)"},
          {"wx_sl", "numeric(28,6)"},
          {"wx_zje", "numeric(28,6)"},
          {"wx_dzl", "numeric(28,6)"},
          {"wx_zhje", "numeric(28,6)"},
          {"g_xlh", "text"},
          {"a_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Identity,
  };
  return def;
}

const TableDef& KhjhTableDef() {
  static const TableDef def{
      "jxc_khjh",
      {
          {"kh_sn", "varchar (8)"},
          {"jh_rq", "varchar (32)"},
          {"gl_djh", "varchar (16)"},
          {"ck_sn", "varchar (8)"},
          {"u_sn", "varchar (8)"},
          {"jh_status", "int"},
          {"jh_flag", "varchar (2)"},
          {"jh_checker", "nvarchar (32)"},
          {"jh_chkrq", "varchar (16)"},
          {"a_name", "nvarchar (32)"},
          {"jh_note", "nvarchar (200)"},
      },
  };
  return def;
}

// Belongs to jxc_khjh through gl_djh. Both tables have jh_flag and a_name, so a join must qualify
// them, and the flag is wider here (4 characters against 2). The second number, gl_djh2, has the
// width of gl_djh and can therefore hold another document's number in full.
const TableDef& KhjhspTableDef() {
  static const TableDef def{
      "jxc_khjhsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"jh_dj", "numeric(28,6)"},
          {"jh_zje", "numeric(28,6)"},
          {"jh_sl", "numeric(28,6)"},
          {"jh_hhsl", "numeric(28,6)"},
          {"jh_xssl", "numeric(28,6)"},
          {"jh_sl2", "numeric(28,6)"},
          {"jh_yj", "numeric(28,6)"},
          {"jh_yj2", "numeric(28,6)"},
          {"jh_zj", "numeric(28,6)"},
          {"jh_ts", "numeric(28,6)"},
          {"jh_zzj", "numeric(28,6)"},
          {"jh_thyj", "numeric(28,6)"},
          {"gl_djh2", "varchar (16)"},
          {"jh_flag", "varchar (4)"},
          {"jh_kmmc", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_mjph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"t_yxq", "varchar (16)"},
          {"g_xlh", "text"},
          {"id2", "int"},
          {"a_name", "nvarchar (32)"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Repeats the first 24 columns of jxc_khjhsp in the same order and with the same types, and leaves
// out a_window. Change both lists together, and name the columns when copying rows between them,
// because the column counts differ.
const TableDef& KhjhsptmpTableDef() {
  static const TableDef def{
      "jxc_khjhsptmp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"jh_dj", "numeric(28,6)"},
          {"jh_zje", "numeric(28,6)"},
          {"jh_sl", "numeric(28,6)"},
          {"jh_hhsl", "numeric(28,6)"},
          {"jh_xssl", "numeric(28,6)"},
          {"jh_sl2", "numeric(28,6)"},
          {"jh_yj", "numeric(28,6)"},
          {"jh_yj2", "numeric(28,6)"},
          {"jh_zj", "numeric(28,6)"},
          {"jh_ts", "numeric(28,6)"},
          {"jh_zzj", "numeric(28,6)"},
          {"jh_thyj", "numeric(28,6)"},
          {"gl_djh2", "varchar (16)"},
          {"jh_flag", "varchar (4)"},
          {"jh_kmmc", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_mjph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"t_yxq", "varchar (16)"},
          {"g_xlh", "text"},
          {"id2", "int"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// The flag has room for a single character, so a longer code needs a wider column first.
const TableDef& WxcsTableDef() {
  static const TableDef def{
      "jxc_wxcs",
      {
          {"cs_sn", "varchar (8)"},
          {"cs_name", "nvarchar (200)"},
          {"cs_flag", "varchar (1)"},
      },
      TableDef::IdStyle::Identity,
  };
  return def;
}
