// The till: till sales and returns, hand-overs, cash in and out and the till settings.
#include "core/schema/schema.h"

#include "core/para.h"

// The ticket's last four columns record what the member's settlement booked beyond its points
// and credit, so that an un-audit gives back exactly that (core/posting/membersettlement.h).
const TableDef& PosxsdTableDef() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // returned reference stays valid and later calls cost nothing. The same holds for the other
  // definitions here. Amounts are numeric(28,6), which leaves 22 digits before the point and six
  // after it.
  static const TableDef def{
      "jxc_posxsd",
      {
          {"gl_djh", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"pos_xsrq", "varchar (32)"},
          {"kh_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"pos_yfje", "numeric(28,6)"},
          {"pos_sfje", "numeric(28,6)"},
          {"pos_mlje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"u_sn", "varchar (8)"},
          {"pos_note", "nvarchar (200)"},
          {"pos_zffs", "int"},
          {"pos_xj", "numeric(28,6)"},
          {"pos_czk", "numeric(28,6)"},
          {"pos_yhk", "numeric(28,6)"},
          {"pos_djq", "numeric(28,6)"},
          {"pos_yhje", "numeric(28,6)"},
          {"pos_yhzkje", "numeric(28,6)"},
          {"pos_wxje", "numeric(28,6)"},
          {"pos_zfbje", "numeric(28,6)"},
          {"pos_zftype", "varchar (32)"},
          {"pos_transactionid", "varchar (64)"},
          {"pos_rjid", "varchar (50)"},
          {"pos_bcjf", "numeric(28,6)"},
          {"pos_jfye", "numeric(28,6)"},
          {"pos_zlje", "numeric(28,6)"},
          {"pos_zjf", "numeric(28,6)"},
          {"pos_hyzje", "numeric(28,6)"},
          {"pos_hycs", "int"},
          {"pos_hlsn1", "varchar (8)"},
          {"pos_hlsn2", "varchar (8)"},
      },
  };
  return def;
}

// The lines of a till sale. They share gl_djh with the ticket in jxc_posxsd, at the same type and
// width, so a change to one has to be made in both. g_xlh is of type text and has no declared
// width, so cutToColumn returns a value for it uncut.
const TableDef& PosxsspTableDef() {
  static const TableDef def{
      "jxc_posxssp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"pos_dj", "numeric(28,6)"},
          {"pos_sl", "numeric(28,6)"},
          {"pos_zje", "numeric(28,6)"},
          {"t_zp", "nvarchar (16)"},
          {"a_name", "nvarchar (32)"},
          {"pos_dzl", "numeric(28,6)"},
          {"pos_cbj", "numeric(28,6)"},
          {"pos_zcb", "numeric(28,6)"},
          {"pos_lsj", "numeric(28,6)"},
          {"g_xlh", "text"},
          {"pos_zhje", "numeric(28,6)"},
      },
  };
  return def;
}

// Till printing settings. pp_khs and pp_fs hold their numbers as text, so a reader has to convert
// them before calculating or comparing by size.
const TableDef& PosprintTableDef() {
  static const TableDef def{
      "jxc_posprint",
      {
          {"pp_zjdy", "bit"},
          {"pp_dkqx", "bit"},
          {"pp_zdqz", "bit"},
          {"pp_dyfs", "int"},
          {"pp_dyj", "int"},
          {"pp_kd", "int"},
          {"pp_bt1", "nvarchar (64)"},
          {"pp_bt2", "nvarchar (64)"},
          {"pp_jz1", "nvarchar (64)"},
          {"pp_jz2", "nvarchar (64)"},
          {"pp_khs", "varchar (2)"},
          {"pp_fs", "varchar (4)"},
          {"pp_xfjf", "bit"},
          {"pp_fkfs", "bit"},
          {"pp_jedx", "bit"},
          {"pp_bzxx", "bit"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The row is made by a function, so brandShort is read when the rows are asked for and not
        // when the definition is built. The composed texts must fit nvarchar (64): pp_jz2 adds
        // eight characters to brandShort, the most of the three, which leaves 56 for the name. The
        // row gives no value for pp_kd, so code reading that column has to allow for that.
        return QList<QVariantMap>{
            {{"pp_zjdy", 0},
             {"pp_dkqx", 0},
             {"pp_zdqz", 0},
             {"pp_dyfs", 0},
             {"pp_dyj", 0},
             {"pp_bt1", brandShort + "旗舰店"},
             {"pp_bt2", "欢迎惠顾"},
             {"pp_jz1", "欢迎使用" + brandShort + "进销存"},
             {"pp_jz2", "管理软件 " + brandShort + "是专家"},
             {"pp_khs", "2"},
             {"pp_fs", "1"},
             {"pp_xfjf", 0},
             {"pp_fkfs", 0},
             {"pp_jedx", 0},
             {"pp_bzxx", 1}},
        };
      },
  };
  return def;
}

// The till's functions, each a caption with the number kept for it in gn_jz.
const TableDef& GnbTableDef() {
  static const TableDef def{
      "jxc_gnb",
      {
          {"gn_name", "nvarchar (32)"},
          {"gn_jz", "int"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The twelve numbers are all different. A new row needs a number not yet in the list, or a
        // lookup by gn_jz would find two functions. The captions are data in the table, so
        // changing one here does not by itself change a row already stored.
        return QList<QVariantMap>{
            {{"gn_name", "付款结账"}, {"gn_jz", 187}}, {{"gn_name", "修改折扣"}, {"gn_jz", 118}},
            {{"gn_name", "修改数量"}, {"gn_jz", 115}}, {{"gn_name", "删除当前"}, {"gn_jz", 46}},
            {{"gn_name", "删除全部"}, {"gn_jz", 34}},  {{"gn_name", "选择会员"}, {"gn_jz", 113}},
            {{"gn_name", "打开钱箱"}, {"gn_jz", 117}}, {{"gn_name", "挂单"}, {"gn_jz", 119}},
            {{"gn_name", "解挂"}, {"gn_jz", 120}},     {{"gn_name", "锁定屏幕"}, {"gn_jz", 121}},
            {{"gn_name", "浏览图片"}, {"gn_jz", 122}}, {{"gn_name", "设为赠品"}, {"gn_jz", 123}},
        };
      },
  };
  return def;
}

// A single setting, held as text although it is a number: compared as text, "9" would come after
// "14", so convert it first.
const TableDef& PosfontTableDef() {
  static const TableDef def{
      "jxc_posfont",
      {
          {"font_size", "varchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        return QList<QVariantMap>{
            {{"font_size", "14"}},
        };
      },
  };
  return def;
}

// One row for each hand-over, naming both the user who leaves and the one who takes over. jb_time
// is text, as are the other times and dates of the till, so sorting or selecting a range compares
// characters: without leading zeros month 10 would come before month 9.
const TableDef& JbglTableDef() {
  static const TableDef def{
      "jxc_jbgl",
      {
          {"jb_time", "varchar (32)"},
          {"jb_curruser", "nvarchar (32)"},
          {"jb_nextuser", "nvarchar (32)"},
          {"jb_jjzje", "numeric(28,6)"},
          {"jb_bbskzje", "numeric(28,6)"},
          {"jb_sjyyk", "numeric(28,6)"},
          {"jb_xfyyk", "numeric(28,6)"},
          {"jb_note", "nvarchar (200)"},
      },
  };
  return def;
}

// Only five of the amounts have a second column ending in 2: jb_xjje, jb_yhkje, jb_wxje, jb_zfbje
// and jb_zlje. Code that forms the second name from the first must keep to these. jb_note holds 64
// characters here but 200 in jxc_jbgl, so a note has to be cut to the width of the table it goes
// to.
const TableDef& PoshbTableDef() {
  static const TableDef def{
      "jxc_poshb",
      {
          {"jb_begintime", "varchar (32)"}, {"jb_endtime", "varchar (32)"}, {"a_name", "nvarchar (32)"},
          {"jb_xjje", "numeric(28,6)"},     {"jb_czkje", "numeric(28,6)"},  {"jb_yhkje", "numeric(28,6)"},
          {"jb_djqje", "numeric(28,6)"},    {"jb_wxje", "numeric(28,6)"},   {"jb_zfbje", "numeric(28,6)"},
          {"jb_zlje", "numeric(28,6)"},     {"jb_mlje", "numeric(28,6)"},   {"jb_thje", "numeric(28,6)"},
          {"jb_rkje", "numeric(28,6)"},     {"jb_ckje", "numeric(28,6)"},   {"jb_xsje", "numeric(28,6)"},
          {"jb_xjje2", "numeric(28,6)"},    {"jb_yhkje2", "numeric(28,6)"}, {"jb_wxje2", "numeric(28,6)"},
          {"jb_zfbje2", "numeric(28,6)"},   {"jb_zlje2", "numeric(28,6)"},  {"jb_xfje", "numeric(28,6)"},
          {"jb_yjje", "numeric(28,6)"},     {"jb_sjje", "numeric(28,6)"},   {"jb_note", "nvarchar (64)"},
      },
  };
  return def;
}

// posnumber is text, so leading zeros survive, but "10" sorts before "9".
const TableDef& PostableTableDef() {
  static const TableDef def{
      "jxc_postable",
      {
          {"posnumber", "varchar (16)"},
          {"posname", "nvarchar (32)"},
          {"posunique", "varchar (32)"},
      },
  };
  return def;
}

// The lines of a till return. Compared with jxc_posxssp they have pos_xssl in addition and no
// t_zp, and the last two columns stand in the opposite order. Copying lines between the two tables
// therefore has to name the columns; going by position would put values into the wrong ones.
const TableDef& PosthspTableDef() {
  static const TableDef def{
      "jxc_posthsp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"pos_dj", "numeric(28,6)"},
          {"pos_xssl", "numeric(28,6)"},
          {"pos_sl", "numeric(28,6)"},
          {"pos_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"pos_dzl", "numeric(28,6)"},
          {"pos_cbj", "numeric(28,6)"},
          {"pos_zcb", "numeric(28,6)"},
          {"pos_lsj", "numeric(28,6)"},
          {"pos_zhje", "numeric(28,6)"},
          {"g_xlh", "text"},
      },
  };
  return def;
}

// The head of a till return: the first 27 columns of jxc_posxsd, with the same types and in the
// same order, without the four settlement columns at the end. A column added to both tickets
// belongs before those four if the two are to stay in step.
const TableDef& PosthdTableDef() {
  static const TableDef def{
      "jxc_posthd",
      {
          {"gl_djh", "varchar (16)"},     {"hy_sn", "varchar (8)"},
          {"pos_xsrq", "varchar (32)"},   {"kh_sn", "varchar (8)"},
          {"ck_sn", "varchar (8)"},       {"pos_yfje", "numeric(28,6)"},
          {"pos_sfje", "numeric(28,6)"},  {"pos_mlje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},    {"u_sn", "varchar (8)"},
          {"pos_note", "nvarchar (200)"}, {"pos_zffs", "int"},
          {"pos_xj", "numeric(28,6)"},    {"pos_czk", "numeric(28,6)"},
          {"pos_yhk", "numeric(28,6)"},   {"pos_djq", "numeric(28,6)"},
          {"pos_yhje", "numeric(28,6)"},  {"pos_yhzkje", "numeric(28,6)"},
          {"pos_wxje", "numeric(28,6)"},  {"pos_zfbje", "numeric(28,6)"},
          {"pos_zftype", "varchar (32)"}, {"pos_transactionid", "varchar (64)"},
          {"pos_rjid", "varchar (50)"},   {"pos_bcjf", "numeric(28,6)"},
          {"pos_jfye", "numeric(28,6)"},  {"pos_zlje", "numeric(28,6)"},
          {"pos_zjf", "numeric(28,6)"},
      },
  };
  return def;
}

// One text column and, unlike jxc_posfont, no rows of its own given here, so a reader has to cope
// with an empty table.
const TableDef& PoskxTableDef() {
  static const TableDef def{
      "jxc_poskx",
      {
          {"pos_com", "varchar (8)"},
      },
  };
  return def;
}

// crk_flag takes a single character; a longer code would break the column's width rule. There are
// two name columns, a_name and a_name2, both as wide as a_name in the other till tables.
const TableDef& CrkTableDef() {
  static const TableDef def{
      "jxc_crk",
      {
          {"gl_djh", "varchar (16)"},
          {"crk_rq", "varchar (32)"},
          {"crk_flag", "varchar (1)"},
          {"crk_je", "numeric(28,6)"},
          {"crk_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"a_name2", "nvarchar (32)"},
      },
  };
  return def;
}

const TableDef& RjdTableDef() {
  static const TableDef def{
      "jxc_rjd",
      {
          {"gl_djh", "varchar (16)"},
          {"rj_rq", "varchar (32)"},
          {"rj_sl", "numeric(28,6)"},
          {"rj_je", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Has the columns of jxc_rjd plus g_sn, except that its date is called rj_xsrq and not rj_rq. A
// query over both tables must use the right name for each.
const TableDef& RjspTableDef() {
  static const TableDef def{
      "jxc_rjsp",
      {
          {"gl_djh", "varchar (16)"},
          {"rj_xsrq", "varchar (32)"},
          {"g_sn", "varchar (32)"},
          {"rj_sl", "numeric(28,6)"},
          {"rj_je", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// g_name holds 32 characters here but 64 in jxc_tempspbd and jxc_cfsptmp. A name of 40 characters
// fits those two and has to be cut by eight for this one.
const TableDef& SptjtmpTableDef() {
  static const TableDef def{
      "jxc_sptjtmp",
      {
          {"hl_sn", "varchar (8)"},
          {"hl_name", "nvarchar (32)"},
          {"g_name", "varchar (32)"},
          {"sp_sj", "numeric(28,6)"},
          {"sp_dzll", "numeric(28,6)"},
          {"sp_zk", "numeric(28,6)"},
          {"sp_dxdz", "varchar (8)"},
          {"sp_zzzk", "numeric(28,6)"},
          {"sp_tjsp", "varchar (8)"},
          {"sp_tj", "numeric(28,6)"},
          {"sp_zzdj", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Begins with the same seven columns as jxc_poshb and also shares jb_xfje with it, but has no
// jb_wxje or jb_zfbje. A statement written for the one table does not run unchanged on the other.
const TableDef& Jbgl2TableDef() {
  static const TableDef def{
      "jxc_jbgl2",
      {
          {"jb_begintime", "varchar (32)"},
          {"jb_endtime", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"jb_xjje", "numeric(28,6)"},
          {"jb_czkje", "numeric(28,6)"},
          {"jb_yhkje", "numeric(28,6)"},
          {"jb_djqje", "numeric(28,6)"},
          {"jb_xfje", "numeric(28,6)"},
          {"jb_xjxf", "numeric(28,6)"},
          {"jb_yhkxf", "numeric(28,6)"},
          {"jb_djqxf", "numeric(28,6)"},
      },
  };
  return def;
}

const TableDef& PoscsTableDef() {
  static const TableDef def{
      "jxc_poscs",
      {
          {"pos_qxjk", "int"},
          {"pos_jkzl", "int"},
          {"pos_kxjk", "int"},
          {"pos_dkqx", "bit"},
          {"pos_tmlx", "int"},
          {"pos_jzqz", "varchar (4)"},
          {"pos_jsqz", "varchar (4)"},
          {"pos_jews", "int"},
          {"pos_djws", "int"},
          {"pos_zlws", "int"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // Each value is matched to its column by name: a QVariantMap sorts by key, so the order
        // written here is lost, and pos_kxjk may stand last although it is the table's third
        // column. All ten columns are given. pos_jzqz and pos_jsqz are strings because their
        // columns are text.
        return QList<QVariantMap>{
            {{"pos_qxjk", 0},
             {"pos_jkzl", 0},
             {"pos_dkqx", 1},
             {"pos_tmlx", 0},
             {"pos_jzqz", "24"},
             {"pos_jsqz", "25"},
             {"pos_jews", 2},
             {"pos_djws", 2},
             {"pos_zlws", 2},
             {"pos_kxjk", 0}},
        };
      },
  };
  return def;
}
