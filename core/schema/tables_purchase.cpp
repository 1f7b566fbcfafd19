// Purchase documents: orders, receipts, returns, warehousing-in and their audit records.
#include "core/schema/schema.h"

// Describes the purchase documents as constant TableDefs, one function per table and with no
// starting rows. They come in pairs, a header with supplier, warehouse, totals and operator, and a
// line table with one g_sn per row. The number that joins a pair is gl_djh, except for jxc_jhd and
// jxc_jhsp, which use j_sn. Warehousing-in lines carry both numbers, which ties them back to the
// purchase they came from. No keys are declared in the columns, so writers must keep header and
// lines in step.
const TableDef& JhspTableDef() {
  // Id style and starting rows are left out, so both take TableDef's defaults. g_xlh is text, so
  // its length is not capped the way the 64 characters of t_ph are.
  static const TableDef def{
      "jxc_jhsp",
      {
          {"j_sn", "varchar (16)"},
          {"jh_dj", "numeric(28,6)"},
          {"jh_sl", "numeric(28,6)"},
          {"jh_je", "numeric(28,6)"},
          {"jh_tax", "numeric(28,6)"},
          {"jh_taxdj", "numeric(28,6)"},
          {"jh_taxje", "numeric(28,6)"},
          {"jh_zje", "numeric(28,6)"},
          {"jh_rksl", "numeric(28,6)"},
          {"jh_qxsl", "numeric(28,6)"},
          {"jh_dzl", "numeric(28,6)"},
          {"gl_djh2", "varchar (16)"},
          {"jh_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"id3", "int"},
          {"g_sn", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Header of jxc_jhsp, joined on j_sn; j_sn2 has the same type and width, so it can hold another
// such number. j_chkrq is 20 wide and fits a time with seconds, such as the 19 characters of
// "2010-01-01 12:30:45"; the 16 used for this date in the other headers fit only "2010-01-01
// 12:30".
const TableDef& JhdTableDef() {
  static const TableDef def{
      "jxc_jhd",
      {
          {"j_sn", "varchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"j_jhrq", "varchar (32)"},
          {"j_yfje", "numeric(28,6)"},
          {"j_sfje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"j_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"j_sn2", "varchar (16)"},
          {"j_yhje", "numeric(28,6)"},
          {"j_hkje", "numeric(28,6)"},
          {"j_th", "int"},
          {"j_qk", "bit"},
          {"j_fpno", "varchar (32)"},
          {"j_fpje", "numeric(28,6)"},
          {"j_yf", "numeric(28,6)"},
          {"j_bzf", "numeric(28,6)"},
          {"j_yffs", "varchar (16)"},
          {"j_dhdid", "varchar (16)"},
          {"j_status", "int"},
          {"j_checker", "nvarchar (32)"},
          {"j_chkrq", "varchar (20)"},
          {"j_jsfs", "int"},
          {"j_kmmc", "nvarchar (32)"},
          {"ht_sn", "varchar (8)"},
          {"j_dhbz", "int"},
      },
  };
  return def;
}

// Header of jxc_shsp. Besides its own gl_djh it has gl_djh2, so a join on the document number must
// pick the right one: only gl_djh leads to the lines.
const TableDef& ShdjTableDef() {
  static const TableDef def{
      "jxc_shdj",
      {
          {"gl_djh", "varchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"sh_rq", "varchar (32)"},
          {"sh_yfje", "numeric(28,6)"},
          {"sh_sfje", "numeric(28,6)"},
          {"sh_yhje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"sh_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"gl_djh2", "varchar (16)"},
          {"sh_th", "int"},
          {"sh_flag", "varchar (8)"},
          {"sh_djzt", "int"},
          {"sh_kmmc", "nvarchar (32)"},
      },
  };
  return def;
}

// Lines of jxc_shdj. Unlike the purchase and return lines they have no tax columns, so code shared
// between these tables cannot expect jh_tax or th_tax counterparts here.
const TableDef& ShspTableDef() {
  static const TableDef def{
      "jxc_shsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"sh_dj", "numeric(28,6)"},
          {"sh_sl", "numeric(28,6)"},
          {"sh_zje", "numeric(28,6)"},
          {"sh_dzl", "numeric(28,6)"},
          {"sh_zhje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
      },
  };
  return def;
}

// Header of jxc_thsp. It has no column for the number of an earlier purchase, and neither do its
// lines, so a return is tied to its supplier and warehouse but not to a purchase document.
const TableDef& ThdTableDef() {
  static const TableDef def{
      "jxc_thd",
      {
          {"gl_djh", "varchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"th_thrq", "varchar (32)"},
          {"th_yfje", "numeric(28,6)"},
          {"th_sfje", "numeric(28,6)"},
          {"th_hkje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"th_note", "nvarchar (200)"},
          {"th_status", "int"},
          {"th_checker", "nvarchar (32)"},
          {"th_chkrq", "varchar (16)"},
          {"th_jsfs", "int"},
          {"th_kmmc", "nvarchar (32)"},
          {"th_fpno", "varchar (32)"},
          {"th_fpje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"th_qk", "bit"},
      },
  };
  return def;
}

// Amounts are stored beside the price because they cannot always be rebuilt from it. With six
// decimals, 10 split over 3 pieces gives a price of 3.333333, and multiplying back gives 9.999999.
// Code that changes th_dj or th_sl must therefore write the amounts too.
const TableDef& ThspTableDef() {
  static const TableDef def{
      "jxc_thsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"th_dj", "numeric(28,6)"},
          {"th_sl", "numeric(28,6)"},
          {"th_dzl", "numeric(28,6)"},
          {"th_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"th_je", "numeric(28,6)"},
          {"th_tax", "numeric(28,6)"},
          {"th_taxdj", "numeric(28,6)"},
          {"th_taxje", "numeric(28,6)"},
          {"th_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// gl_djh joins a line to jxc_rkd and j_sn to jxc_jhd. Since j_sn sits on the line and not in the
// header, one document can take in goods from several purchases. There are no price columns, so
// values have to come from the purchase lines.
const TableDef& RkspTableDef() {
  static const TableDef def{
      "jxc_rksp",
      {
          {"gl_djh", "varchar (16)"},
          {"rk_sl", "numeric(28,6)"},
          {"g_sn", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"j_sn", "varchar (16)"},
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

// Header of jxc_rksp. rk_zsl is a total kept next to the rk_sl of the lines, so adding, changing
// or deleting a line means updating it as well.
const TableDef& RkdTableDef() {
  static const TableDef def{
      "jxc_rkd",
      {
          {"gl_djh", "varchar (16)"},
          {"rk_rq", "varchar (32)"},
          {"rk_zsl", "numeric(28,6)"},
          {"ck_sn", "varchar (8)"},
          {"ghs_sn", "varchar (8)"},
          {"u_sn", "varchar (8)"},
          {"rk_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"rk_status", "int"},
          {"rk_checker", "nvarchar (32)"},
          {"rk_chkrq", "varchar (16)"},
      },
  };
  return def;
}

// Has the same 21 columns as jxc_jhsp, except that the document number is gl_djh instead of j_sn.
// The jh_ names are identical, so a query moved from one table to the other needs only that column
// changed.
const TableDef& CgspTableDef() {
  static const TableDef def{
      "jxc_cgsp",
      {
          {"gl_djh", "varchar (16)"},
          {"jh_dj", "numeric(28,6)"},
          {"jh_sl", "numeric(28,6)"},
          {"jh_je", "numeric(28,6)"},
          {"jh_tax", "numeric(28,6)"},
          {"jh_taxdj", "numeric(28,6)"},
          {"jh_taxje", "numeric(28,6)"},
          {"jh_zje", "numeric(28,6)"},
          {"jh_rksl", "numeric(28,6)"},
          {"jh_qxsl", "numeric(28,6)"},
          {"jh_dzl", "numeric(28,6)"},
          {"gl_djh2", "varchar (16)"},
          {"jh_bz", "nvarchar (64)"},
          {"id2", "int"},
          {"id3", "int"},
          {"g_sn", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"t_ph", "varchar (64)"},
          {"t_scrq", "varchar (16)"},
          {"g_xlh", "text"},
          {"a_window", "varchar (64)"},
      },
  };
  return def;
}

// Header of jxc_cgsp and a shorter form of jxc_jhd: 21 columns against 27, without j_fpno, j_fpje,
// j_yf, j_bzf, j_yffs and j_dhdid. j_sn and j_sn2 become gl_djh and gl_djh2. Copying a row into
// jxc_jhd must map those two names and supply the six extra values or leave them unset.
const TableDef& CgdTableDef() {
  static const TableDef def{
      "jxc_cgd",
      {
          {"gl_djh", "varchar (16)"},
          {"ghs_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"j_jhrq", "varchar (16)"},
          {"j_yfje", "numeric(28,6)"},
          {"j_sfje", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"j_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"gl_djh2", "varchar (16)"},
          {"j_yhje", "numeric(28,6)"},
          {"j_hkje", "numeric(28,6)"},
          {"j_th", "int"},
          {"j_qk", "bit"},
          {"j_status", "int"},
          {"j_checker", "nvarchar (32)"},
          {"j_chkrq", "varchar (16)"},
          {"j_jsfs", "int"},
          {"j_kmmc", "nvarchar (32)"},
          {"ht_sn", "varchar (8)"},
          {"j_dhbz", "int"},
      },
  };
  return def;
}
