// Members: levels, cards, points, discounts, top-ups, redemptions and text messages.
#include "core/schema/schema.h"

// Describes the member side of the database as constant data: each function returns a TableDef
// with a table name and its columns in order, each with an SQL type. Four of them also pass the
// Counter id style and a function that builds starting rows; the rest leave both to TableDef's
// defaults. The functions do not call each other and may run in any order. Tables are tied
// together by equal values in shared columns, not by declared keys: hy_sn leads to a member, hl_sn
// to a level, hh_sn to a discount, and gl_djh joins a document to its lines.
const TableDef& HyflTableDef() {
  // The function-local static is built once, on the first call, even if several threads arrive
  // together. Callers share that one object by reference until static destruction at exit. The
  // initializers are positional, so starting rows cannot be given without an id style before them.
  static const TableDef def{
      "jxc_hyfl",
      {
          {"hl_sn", "varchar (8)"},
          {"hl_name", "nvarchar (32)"},
          {"hl_zk", "numeric(28,6)"},
          {"hl_jfxx", "numeric(28,6)"},
          {"hl_jfsx", "numeric(28,6)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The rows are built anew whenever the lambda runs. Keys are column names, so their order
        // is free but their spelling must match the list above. The hl_jfxx and hl_jfsx pairs, 0
        // to 0 and 1 to 999999, do not overlap.
        return QList<QVariantMap>{
            {{"hl_sn", "100001"}, {"hl_name", "普通会员"}, {"hl_zk", 1}, {"hl_jfxx", 0}, {"hl_jfsx", 0}},
            {{"hl_sn", "100002"}, {"hl_name", "初级会员"}, {"hl_zk", 1}, {"hl_jfxx", 1}, {"hl_jfsx", 999999}},
        };
      },
  };
  return def;
}

// hy_sn is the value the other tables store to point at a member. hy_bh is a separate, wider
// number: the starting member has hy_sn 100001 but hy_bh 0000, so joins must use hy_sn.
const TableDef& HyxxTableDef() {
  static const TableDef def{
      "jxc_hyxx",
      {
          {"hy_sn", "varchar (8)"},
          {"hy_fsn", "varchar (8)"},
          {"hy_bh", "varchar (32)"},
          {"hy_name", "nvarchar (32)"},
          {"hy_jm", "varchar (32)"},
          {"hy_status", "bit"},
          {"hl_sn", "varchar (8)"},
          {"hh_sn", "varchar (8)"},
          {"hy_mm", "varchar (128)"},
          {"hy_jf", "numeric(28,6)"},
          {"hy_zjf", "numeric(28,6)"},
          {"hy_zhje", "numeric(28,6)"},
          {"hy_ye", "numeric(28,6)"},
          {"hy_zje", "numeric(28,6)"},
          {"hy_jrrq", "varchar (16)"},
          {"hy_dqrq", "varchar (16)"},
          {"hy_sj", "bit"},
          {"hy_qx", "bit"},
          {"hy_cs", "int"},
          {"hy_syje", "numeric(28,6)"},
          {"hy_xjsyje", "numeric(28,6)"},
          {"hy_note", "nvarchar (200)"},
          {"hy_fd", "varchar (32)"},
          {"hy_fdzt", "varchar (32)"},
          {"hy_hyidkh", "varchar (32)"},
          {"hy_glnl", "int"},
          {"hy_sex", "nvarchar (2)"},
          {"hy_sr", "varchar (16)"},
          {"hy_tele", "varchar (32)"},
          {"hy_mobile", "varchar (16)"},
          {"hy_email", "varchar (64)"},
          {"hy_zjlx", "nvarchar (64)"},
          {"hy_zjhm", "nvarchar (64)"},
          {"hy_dwzy", "nvarchar (64)"},
          {"hy_address", "nvarchar (64)"},
          {"hy_qtxx", "nvarchar (64)"},
          {"hy_cg", "bit"},
          {"hy_chk", "bit"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // This member stands for customers without a card. Its hl_sn and hh_sn, both 100001, match
        // the starting rows of jxc_hyfl and jxc_hyyh, so those numbers must change together. Of
        // the 38 columns 20 are not set here, hy_mm and hy_dqrq among them.
        return QList<QVariantMap>{
            {{"hy_sn", "100001"},
             {"hy_bh", "0000"},
             {"hy_name", "无卡客户"},
             {"hl_sn", "100001"},
             {"hh_sn", "100001"},
             {"hy_jf", 0},
             {"hy_zhje", 0},
             {"hy_ye", 0},
             {"hy_zje", 0},
             {"hy_sj", 0},
             {"hy_qx", 0},
             {"hy_cs", 0},
             {"hy_syje", 0},
             {"hy_xjsyje", 0},
             {"hy_glnl", 0},
             {"hy_cg", 0},
             {"hy_jrrq", "2010-01-01"},
             {"hy_zjf", 0}},
        };
      },
  };
  return def;
}

// Parallels jxc_hyfl with a number, a name, a rate and two limits, but adds hj_jbid and passes no
// starting rows.
const TableDef& HyjbxxTableDef() {
  static const TableDef def{
      "jxc_hyjbxx",
      {
          {"hj_sn", "varchar (8)"},
          {"hj_jbid", "varchar (16)"},
          {"hj_jbmc", "nvarchar (32)"},
          {"hj_zkl", "numeric(28,6)"},
          {"hj_jfxx", "numeric(28,6)"},
          {"hj_jfsx", "numeric(28,6)"},
      },
  };
  return def;
}

// No column links a row to a member or level, so the table works as one set of general settings. A
// second row would leave readers with no column to choose by.
const TableDef& JfszTableDef() {
  static const TableDef def{
      "jxc_jfsz",
      {
          {"jf_jfgz", "int"},
          {"jf_mfje", "numeric(28,6)"},
          {"jf_djjf", "bit"},
          {"jf_jsrjf", "int"},
          {"jf_jsrjl", "int"},
          {"jf_dbjf", "int"},
          {"jf_dbrq1", "varchar (32)"},
          {"jf_dbrq2", "varchar (32)"},
          {"jf_srjflx", "int"},
          {"jf_srjfbs", "int"},
          {"jf_srjfts", "int"},
          {"jf_yelj", "bit"},
          {"jf_hysk", "bit"},
          {"jf_qchy", "bit"},
          {"jf_xgxf", "bit"},
          {"jf_hyr", "int"},
          {"jf_hyr1", "varchar (32)"},
          {"jf_hyr2", "varchar (32)"},
          {"jf_hyrmy1", "varchar (2)"},
          {"jf_hyrmy2", "varchar (2)"},
          {"jf_hyrzk", "numeric(28,6)"},
          {"jf_ick", "bit"},
          {"jf_icktype", "int"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // Sets all 23 columns, so a new column needs a pair here to keep the row complete. The
        // date columns start as empty strings, which code that parses them must accept.
        return QList<QVariantMap>{
            {{"jf_jfgz", 1},    {"jf_mfje", 0},    {"jf_djjf", 0},   {"jf_jsrjf", 0},  {"jf_jsrjl", 0},
             {"jf_dbjf", 0},    {"jf_dbrq1", ""},  {"jf_dbrq2", ""}, {"jf_srjflx", 0}, {"jf_srjfbs", 0},
             {"jf_srjfts", 0},  {"jf_yelj", 0},    {"jf_hysk", 0},   {"jf_qchy", 0},   {"jf_xgxf", 0},
             {"jf_ick", 0},     {"jf_icktype", 0}, {"jf_hyr", 0},    {"jf_hyr1", ""},  {"jf_hyr2", ""},
             {"jf_hyrmy1", ""}, {"jf_hyrmy2", ""}, {"jf_hyrzk", 0}},
        };
      },
  };
  return def;
}

// A row stands alone, tied to a member by hy_sn and to no document. jf_rq is text, so it sorts by
// date only in a year-first layout such as 2010-01-01.
const TableDef& JfdhTableDef() {
  static const TableDef def{
      "jxc_jfdh",
      {
          {"hy_sn", "varchar (8)"},
          {"jf_xfjf", "numeric(28,6)"},
          {"jf_rq", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"jf_note", "nvarchar (200)"},
      },
  };
  return def;
}

// Gives hl_dxzk for one g_sn at one hl_sn. Nothing in the column list makes that pair unique, so
// the writer has to prevent duplicates.
const TableDef& DxdzTableDef() {
  static const TableDef def{
      "jxc_dxdz",
      {
          {"g_sn", "varchar (32)"},
          {"hl_sn", "varchar (8)"},
          {"hl_dxzk", "numeric(28,6)"},
      },
  };
  return def;
}

// The column prefixes are mixed: the date is hy_rq and the operator a_admin, where jxc_hyxf has
// xf_rq and a_name. Queries cannot be copied between the two unchanged.
const TableDef& CzxfTableDef() {
  static const TableDef def{
      "jxc_czxf",
      {
          {"hy_sn", "varchar (8)"},
          {"xf_je", "numeric(28,6)"},
          {"hy_rq", "varchar (32)"},
          {"a_admin", "nvarchar (32)"},
          {"hy_bz", "nvarchar (64)"},
      },
  };
  return def;
}

// Lines of jxc_hyxsd, joined on gl_djh. They hold no hy_sn, so a search by member must start from
// the header.
const TableDef& HyxsspTableDef() {
  static const TableDef def{
      "jxc_hyxssp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"hy_dj", "numeric(28,6)"},
          {"hy_sl", "numeric(28,6)"},
          {"hy_zje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"hy_dzl", "numeric(28,6)"},
          {"hy_zhje", "numeric(28,6)"},
      },
  };
  return def;
}

// hy_xsrq is a datetime, unlike the varchar dates elsewhere in these tables, so it compares as
// time rather than text. hy_sn, hy_note, hy_zhje and hy_zjf also exist in jxc_hyxx, so a join must
// qualify them.
const TableDef& HyxsdTableDef() {
  static const TableDef def{
      "jxc_hyxsd",
      {
          {"gl_djh", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"hy_xsrq", "datetime"},
          {"hy_je", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
          {"u_sn", "varchar (8)"},
          {"hy_note", "nvarchar (200)"},
          {"hy_zffs", "int"},
          {"hy_xj", "numeric(28,6)"},
          {"hy_czk", "numeric(28,6)"},
          {"hy_yhk", "numeric(28,6)"},
          {"hy_djq", "numeric(28,6)"},
          {"hy_zfje", "numeric(28,6)"},
          {"hy_bcjf", "numeric(28,6)"},
          {"hy_jfye", "numeric(28,6)"},
          {"hy_zhje", "numeric(28,6)"},
          {"hy_zjf", "numeric(28,6)"},
      },
  };
  return def;
}

// Header of jxc_dhzp. dh_sl and dh_jf exist in both tables, so a join must say which one it means.
const TableDef& DhdTableDef() {
  static const TableDef def{
      "jxc_dhd",
      {
          {"gl_djh", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"dh_dhrq", "varchar (32)"},
          {"dh_sl", "numeric(28,6)"},
          {"dh_jf", "numeric(28,6)"},
          {"dh_note", "nvarchar (200)"},
          {"a_name", "nvarchar (32)"},
          {"ck_sn", "varchar (8)"},
      },
  };
  return def;
}

// Several rows can share one gl_djh. Member and date are kept only in jxc_dhd, so deleting a
// header cuts its lines off from both.
const TableDef& DhzpTableDef() {
  static const TableDef def{
      "jxc_dhzp",
      {
          {"gl_djh", "varchar (16)"},
          {"g_sn", "varchar (32)"},
          {"dh_zpjf", "numeric(28,6)"},
          {"dh_sl", "numeric(28,6)"},
          {"dh_jf", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// The code hh_zl and its label hh_zlname sit in the same row and must be changed together. Members
// pick a rule through hh_sn.
const TableDef& HyyhTableDef() {
  static const TableDef def{
      "jxc_hyyh",
      {
          {"hh_sn", "varchar (8)"},
          {"hh_name", "nvarchar (32)"},
          {"hh_zl", "int"},
          {"hh_yh1", "numeric(28,6)"},
          {"hh_yh2", "numeric(28,6)"},
          {"hh_yh3", "numeric(28,6)"},
          {"hh_zlname", "nvarchar (32)"},
          {"hh_note", "nvarchar (200)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // hh_note spells out the rule as the paid deposit times 1, so a deposit of 100 counts as
        // 100. This is the neutral choice, which the starting member refers to.
        return QList<QVariantMap>{
            {{"hh_sn", "100001"},
             {"hh_name", "不优惠"},
             {"hh_zl", 0},
             {"hh_yh1", 1},
             {"hh_yh2", 0},
             {"hh_yh3", 0},
             {"hh_zlname", "存款优惠"},
             {"hh_note", "实际款=所付存款*1"}},
        };
      },
  };
  return def;
}

// There is no hy_sn, hl_sn or hh_sn, so a row cannot be limited to one member, level or discount
// rule.
const TableDef& HyczzsTableDef() {
  static const TableDef def{
      "jxc_hyczzs",
      {
          {"hs_sn", "varchar (8)"},
          {"hs_czje", "numeric(28,6)"},
          {"hs_zsje", "numeric(28,6)"},
          {"hs_note", "nvarchar (200)"},
      },
  };
  return def;
}

// The amount is split over several xf_ columns, so one row can hold a mixed payment. Nothing in
// the table checks that the parts agree with xf_je; the writer must see to that.
const TableDef& HyxfTableDef() {
  static const TableDef def{
      "jxc_hyxf",
      {
          {"gl_djh", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"xf_rq", "varchar (32)"},
          {"xf_je", "numeric(28,6)"},
          {"xf_yhje", "numeric(28,6)"},
          {"xf_xj", "numeric(28,6)"},
          {"xf_czk", "numeric(28,6)"},
          {"xf_xyk", "numeric(28,6)"},
          {"xf_djq", "numeric(28,6)"},
          {"xf_wxje", "numeric(28,6)"},
          {"xf_zfbje", "numeric(28,6)"},
          {"xf_zlje", "numeric(28,6)"},
          {"xf_note", "nvarchar (200)"},
          {"xf_zt", "varchar (32)"},
          {"xf_fdzt", "varchar (32)"},
          {"xf_fd", "varchar (32)"},
          {"xf_id", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Has no header table: member, date and operator are repeated in each row, unlike the jxc_dhd and
// jxc_dhzp pair.
const TableDef& HyzpTableDef() {
  static const TableDef def{
      "jxc_hyzp",
      {
          {"hy_sn", "varchar (8)"},
          {"g_sn", "varchar (8)"},
          {"hz_sl", "numeric(28,6)"},
          {"hz_rq", "varchar (32)"},
          {"hz_dhjf", "numeric(28,6)"},
          {"hz_dhje", "numeric(28,6)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Holds the text and date of a message under its gl_djh; the recipients are in jxc_smshy.
const TableDef& SmsTableDef() {
  static const TableDef def{
      "jxc_sms",
      {
          {"gl_djh", "varchar (16)"},
          {"sms_rq", "varchar (16)"},
          {"sms_note", "nvarchar (250)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// One row per recipient. The number and text are stored again here, so a row keeps what was
// written even if the member's hy_mobile changes later.
const TableDef& SmshyTableDef() {
  static const TableDef def{
      "jxc_smshy",
      {
          {"gl_djh", "varchar (16)"},
          {"hy_sn", "varchar (8)"},
          {"hy_mobile", "varchar (16)"},
          {"sms_rq", "varchar (32)"},
          {"sms_note", "nvarchar (250)"},
          {"a_name", "nvarchar (32)"},
      },
  };
  return def;
}

// Passes no starting rows, so readers must cope with an empty table. The two note columns have the
// same width as sms_note, 250, and text that grows when filled in must still fit there.
const TableDef& SmscsTableDef() {
  static const TableDef def{
      "jxc_smscs",
      {
          {"sms_sign", "varchar (32)"},
          {"sms_user", "varchar (32)"},
          {"sms_pwd", "varchar (255)"},
          {"sms_cznote", "nvarchar (250)"},
          {"sms_xfnote", "nvarchar (250)"},
      },
  };
  return def;
}
