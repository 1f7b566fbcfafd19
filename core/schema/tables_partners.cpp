// Warehouses, suppliers and customers with their types and regions, staff, departments,
// quotations, salesman logs and the partners' payment records.
#include "core/schema/schema.h"

// Describes the tables for warehouses, suppliers, customers and staff, each as a constant TableDef
// returned by its own function. The eight master and type tables pass the Counter id style and
// starting rows, while payments, quotations and logs pass neither. The starting rows refer to one
// another by literal numbers and by copied names, so a change to one often needs the same change
// in another. Numbers are unique only within a table: 100001 is at once a warehouse, a supplier, a
// customer and an employee.
const TableDef& CkxxTableDef() {
  static const TableDef def{
      "jxc_ckxx",
      {
          {"ck_sn", "varchar (8)"},
          {"ck_name", "nvarchar (64)"},
          {"ck_jm", "varchar (32)"},
          {"ck_fzr", "varchar (32)"},
          {"ck_aname", "nvarchar (200)"},
          {"ck_asn", "varchar (200)"},
          {"ck_tele", "varchar (32)"},
          {"ck_address", "nvarchar (64)"},
          {"ck_note", "nvarchar (200)"},
          {"ck_default", "bit"},
          {"ck_pos", "bit"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // ck_aname and ck_asn are parallel lists in which each entry ends with a comma, the last
        // one too, so splitting on commas yields an empty final piece. An entry like "100001,"
        // takes 7 characters, so the 200 of ck_asn hold 28 of them. The name paired with 100001 is
        // admin, whereas employee 100001 in jxc_user is 默认员工, so do not look this list up there.
        return QList<QVariantMap>{
            {{"ck_sn", "100001"},
             {"ck_name", "主仓库"},
             {"ck_jm", "ZCK"},
             {"ck_fzr", "阿岩"},
             {"ck_aname", "admin,"},
             {"ck_asn", "100001,"},
             {"ck_default", 1},
             {"ck_pos", 1},
             {"ck_note", "各种商品"}},
            {{"ck_sn", "100002"},
             {"ck_name", "配件仓库"},
             {"ck_jm", "PJCK"},
             {"ck_fzr", "阿岩"},
             {"ck_aname", "admin,"},
             {"ck_asn", "100001,"},
             {"ck_default", 1},
             {"ck_pos", 1},
             {"ck_note", "各种商品(主要为配件)"}},
        };
      },
  };
  return def;
}

// Type and region are stored as the names gt_name and z_name, with no gt_sn or z_sn beside them.
// Renaming a row in jxc_ghstype or jxc_zone therefore has to be carried over to the suppliers that
// use it.
const TableDef& GhsxxTableDef() {
  static const TableDef def{
      "jxc_ghsxx",
      {
          {"ghs_sn", "varchar (8)"},
          {"ghs_name", "nvarchar (128)"},
          {"ghs_jm", "varchar (128)"},
          {"ghs_lxr", "nvarchar (32)"},
          {"ghs_tele", "varchar (64)"},
          {"ghs_address", "nvarchar (128)"},
          {"ghs_note", "nvarchar (200)"},
          {"ghs_lwje", "numeric(28,6)"},
          {"ghs_default", "bit"},
          {"ghs_pl", "int"},
          {"ck_sn", "varchar (8)"},
          {"ck_name", "nvarchar (64)"},
          {"ghs_forbid", "bit"},
          {"gt_name", "nvarchar (32)"},
          {"z_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // ck_sn "-1" with the name 所有仓库 means all warehouses. It matches no starting row of
        // jxc_ckxx, so an inner join on ck_sn would drop this supplier; test for -1 first.
        return QList<QVariantMap>{
            {{"ghs_sn", "100001"},
             {"ghs_name", "普通供货商"},
             {"ghs_jm", "PTGHS"},
             {"ghs_lxr", ""},
             {"ghs_tele", ""},
             {"ghs_address", ""},
             {"ghs_note", "普通供货商为一些零碎的,不固定的商品供货商"},
             {"ghs_lwje", 0},
             {"ghs_default", 1},
             {"ghs_pl", 0},
             {"ghs_forbid", 0},
             {"gt_name", ""},
             {"z_name", ""},
             {"ck_sn", "-1"},
             {"ck_name", "所有仓库"}},
        };
      },
  };
  return def;
}

// Suppliers refer to these rows by gt_name, not gt_sn, so two types with the same name could not
// be told apart from the supplier's side.
const TableDef& GhstypeTableDef() {
  static const TableDef def{
      "jxc_ghstype",
      {
          {"gt_sn", "varchar (8)"},
          {"gt_name", "nvarchar (32)"},
          {"gt_default", "bit"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The starting supplier has an empty gt_name, so none of these three rows is in use at
        // first and their names can be changed freely here.
        return QList<QVariantMap>{
            {{"gt_sn", "100001"}, {"gt_name", "A级供货商"}, {"gt_default", 0}},
            {{"gt_sn", "100002"}, {"gt_name", "B级供货商"}, {"gt_default", 0}},
            {{"gt_sn", "100003"}, {"gt_name", "C级供货商"}, {"gt_default", 0}},
        };
      },
  };
  return def;
}

// One region list serves both sides: jxc_ghsxx and jxc_khxx each have a z_name column. A rename
// must reach both tables.
const TableDef& ZoneTableDef() {
  static const TableDef def{
      "jxc_zone",
      {
          {"z_sn", "varchar (8)"},
          {"z_name", "nvarchar (64)"},
          {"z_jm", "varchar (64)"},
          {"z_default", "bit"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // z_jm holds a short code made of pinyin initials, as in 省会地区 and SHDQ. It is stored, not
        // computed here, so a new row must bring its own.
        return QList<QVariantMap>{
            {{"z_sn", "100001"}, {"z_name", "省会地区"}, {"z_jm", "SHDQ"}, {"z_default", 0}},
            {{"z_sn", "100002"}, {"z_name", "地市区域"}, {"z_jm", "DSDQ"}, {"z_default", 0}},
            {{"z_sn", "100003"}, {"z_name", "其他区域"}, {"z_jm", "QTDQ"}, {"z_default", 0}},
        };
      },
  };
  return def;
}

// A payment has its own number, gf_sn, and points to a document through gl_djh, so several
// payments can refer to the same document. The supplier and employee numbers are stored as well,
// which lets payments be listed per supplier without that document.
const TableDef& GhsfkTableDef() {
  static const TableDef def{
      "jxc_ghsfk",
      {
          {"gf_sn", "varchar (16)"},
          {"gf_fkrq", "varchar (32)"},
          {"gf_fkfs", "varchar (32)"},
          {"gf_fkje", "numeric(28,6)"},
          {"gf_note", "nvarchar (200)"},
          {"gl_djh", "varchar (16)"},
          {"gf_je", "numeric(28,6)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"ghs_sn", "varchar (8)"},
      },
  };
  return def;
}

// Unlike suppliers, customers keep both the number and the name of their type, kt_sn and kt_name,
// and the two must be updated together. The region is still held by name alone.
const TableDef& KhxxTableDef() {
  static const TableDef def{
      "jxc_khxx",
      {
          {"kh_sn", "varchar (8)"},
          {"kh_name", "nvarchar (128)"},
          {"kh_jm", "varchar (128)"},
          {"kh_lxr", "nvarchar (32)"},
          {"kh_tele", "varchar (64)"},
          {"kh_address", "nvarchar (128)"},
          {"kh_note", "nvarchar (200)"},
          {"kh_lwje", "numeric(28,6)"},
          {"kh_default", "bit"},
          {"kh_pl", "int"},
          {"ck_sn", "varchar (8)"},
          {"ck_name", "nvarchar (64)"},
          {"kh_forbid", "bit"},
          {"kh_uname", "nvarchar (200)"},
          {"kh_usn", "varchar (200)"},
          {"kt_sn", "varchar (8)"},
          {"kt_name", "nvarchar (32)"},
          {"z_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // Sets all 18 columns. kt_sn 1000 and 零售客户 repeat the first row of jxc_khtype, and kh_usn
        // "100001," with kh_uname "默认员工," repeats the starting employee in the comma-ended list
        // form. Changing either source row means changing this one too.
        return QList<QVariantMap>{
            {{"kh_sn", "100001"},
             {"kh_name", "普通客户"},
             {"kh_jm", "PTKH"},
             {"kh_lxr", ""},
             {"kh_tele", ""},
             {"kh_address", ""},
             {"kh_note", ""},
             {"kh_lwje", 0},
             {"kh_default", 1},
             {"kh_pl", 0},
             {"kh_forbid", 0},
             {"kt_name", "零售客户"},
             {"z_name", ""},
             {"kh_uname", "默认员工,"},
             {"kh_usn", "100001,"},
             {"kt_sn", "1000"},
             {"ck_sn", "-1"},
             {"ck_name", "所有仓库"}},
        };
      },
  };
  return def;
}

// Same shape as jxc_ghstype, but customers refer to a row by kt_sn as well as by name, so the
// number matters here.
const TableDef& KhtypeTableDef() {
  static const TableDef def{
      "jxc_khtype",
      {
          {"kt_sn", "varchar (8)"},
          {"kt_name", "nvarchar (32)"},
          {"kt_default", "bit"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // Numbers run from 1000 to 1005, four digits instead of the 100001 style of the other
        // starting rows. Code must not assume six digits, and 1000 must stay because the starting
        // customer uses it.
        return QList<QVariantMap>{
            {{"kt_sn", "1000"}, {"kt_name", "零售客户"}, {"kt_default", 0}},
            {{"kt_sn", "1001"}, {"kt_name", "一级"}, {"kt_default", 0}},
            {{"kt_sn", "1002"}, {"kt_name", "二级"}, {"kt_default", 0}},
            {{"kt_sn", "1003"}, {"kt_name", "三级"}, {"kt_default", 0}},
            {{"kt_sn", "1004"}, {"kt_name", "四级"}, {"kt_default", 0}},
            {{"kt_sn", "1005"}, {"kt_name", "五级"}, {"kt_default", 0}},
        };
      },
  };
  return def;
}

// Mirrors jxc_ghsfk column for column, with the prefix kf_ and kh_sn in place of ghs_sn, plus
// kf_fdmc. A change to one payment table usually needs its twin in the other.
const TableDef& KhfkTableDef() {
  static const TableDef def{
      "jxc_khfk",
      {
          {"kf_sn", "varchar (16)"},
          {"kf_fkrq", "varchar (32)"},
          {"kf_fkfs", "varchar (32)"},
          {"kf_fkje", "numeric(28,6)"},
          {"kf_note", "nvarchar (200)"},
          {"gl_djh", "varchar (16)"},
          {"kf_je", "numeric(28,6)"},
          {"kf_fdmc", "varchar (32)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"kh_sn", "varchar (8)"},
      },
  };
  return def;
}

// u_sn is the number that payments, quotations and logs store. The code u_tcfs and its label
// u_tctxt are both kept in the row, so they must be written together.
const TableDef& UserTableDef() {
  static const TableDef def{
      "jxc_user",
      {
          {"u_sn", "varchar (8)"},
          {"u_name", "nvarchar (32)"},
          {"u_jm", "varchar (32)"},
          {"u_duty", "nvarchar (32)"},
          {"u_tele", "varchar (32)"},
          {"u_address", "nvarchar (128)"},
          {"u_note", "nvarchar (200)"},
          {"u_tc", "numeric(28,6)"},
          {"u_cgpl", "int"},
          {"u_xspl", "int"},
          {"u_cg", "bit"},
          {"u_xs", "bit"},
          {"u_kc", "bit"},
          {"u_jy", "bit"},
          {"u_tcfs", "int"},
          {"u_zdlr", "numeric(28,6)"},
          {"u_tctxt", "nvarchar (8)"},
          {"ck_sn", "varchar (8)"},
          {"ck_name", "nvarchar (64)"},
          {"u_fdmc", "varchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The label 按销售额提成 goes with u_tcfs 0 and takes 6 of the 8 characters u_tctxt allows, so
        // other labels must be just as short. u_note and u_fdmc are not set. ck_sn "-1" again
        // means all warehouses.
        return QList<QVariantMap>{
            {{"u_sn", "100001"},
             {"u_name", "默认员工"},
             {"u_jm", "MRYG"},
             {"u_duty", ""},
             {"u_tele", ""},
             {"u_address", ""},
             {"u_tc", 0},
             {"u_cgpl", 0},
             {"u_xspl", 0},
             {"u_cg", 1},
             {"u_xs", 1},
             {"u_kc", 1},
             {"ck_sn", "-1"},
             {"ck_name", "所有仓库"},
             {"u_jy", 0},
             {"u_tcfs", 0},
             {"u_zdlr", 0},
             {"u_tctxt", "按销售额提成"}},
        };
      },
  };
  return def;
}

// A quotation is one price for one g_sn from one supplier on a date. No uniqueness is declared, so
// older prices can stay beside newer ones, and a reader who wants the current price must choose by
// gb_bjrq.
const TableDef& GhsbjTableDef() {
  static const TableDef def{
      "jxc_ghsbj",
      {
          {"g_sn", "varchar (32)"},
          {"gb_bj", "numeric(28,6)"},
          {"ghs_sn", "varchar (8)"},
          {"gb_bjrq", "varchar (32)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"gb_note", "nvarchar (200)"},
      },
  };
  return def;
}

// The customer-side twin of jxc_ghsbj, with kb_ names and kh_sn. The same selection by date, here
// kb_bjrq, applies.
const TableDef& KhbjTableDef() {
  static const TableDef def{
      "jxc_khbj",
      {
          {"g_sn", "varchar (32)"},
          {"kb_bj", "numeric(28,6)"},
          {"kh_sn", "varchar (8)"},
          {"kb_bjrq", "varchar (32)"},
          {"u_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"kb_note", "nvarchar (200)"},
      },
  };
  return def;
}

// rz_note is text, without the 200-character limit of the other notes. Only u_sn is stored, so
// showing the writer's name takes a lookup in jxc_user.
const TableDef& YwyrzTableDef() {
  static const TableDef def{
      "jxc_ywyrz",
      {
          {"rz_rq", "varchar (32)"},
          {"rz_note", "text"},
          {"u_sn", "varchar (8)"},
      },
  };
  return def;
}

const TableDef& DeptTableDef() {
  static const TableDef def{
      "jxc_dept",
      {
          {"de_sn", "varchar (8)"},
          {"de_name", "nvarchar (16)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // A single row, so that a department exists from the start; its de_name is limited to 16
        // characters.
        return QList<QVariantMap>{
            {{"de_sn", "100001"}, {"de_name", "默认部门"}},
        };
      },
  };
  return def;
}
