// Administration: operators, roles, the company, skins, the log, tips, reminders, notes,
// backup settings, branches, settlement summaries and payment kinds.
#include "core/schema/schema.h"

#include "core/para.h"

// Built on the first call and kept until the program ends, so a caller may hold the reference.
// Counter is already the default id style, but the members are initialised by position, so it has
// to be written out wherever a row function follows it.
const TableDef& SkinTableDef() {
  static const TableDef def{
      "jxc_skin",
      {
          {"skin_name", "varchar (64)"},
          {"a_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The a_name is the one AdminTableDef() gives its default operator; change the two
        // together.
        return QList<QVariantMap>{
            {{"skin_name", "iMaginary"}, {"a_name", "admin"}},
        };
      },
  };
  return def;
}

// The link to the role is r_sn, a plain text column: no foreign key is declared, so nothing in the
// table stops a role number that jxc_role lacks.
const TableDef& AdminTableDef() {
  static const TableDef def{
      "jxc_admin",
      {
          {"a_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"r_sn", "varchar (8)"},
          {"a_zreoje", "numeric(28,6)"},
          // A password's salted hash: 91 characters at today's iteration count, room for more.
          {"a_pwd", "varchar (128)"},
          {"a_fdmc", "varchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The r_sn "100001" is the number of the role that RoleTableDef() writes, so the first
        // operator has a role from the start. a_fdmc is not in the row; insertStatement() names
        // only the columns it is given, so a_fdmc becomes null.
        return QList<QVariantMap>{
            {{"a_sn", "100001"}, {"a_name", "admin"}, {"r_sn", "100001"}, {"a_pwd", ""}, {"a_zreoje", 0}},
        };
      },
  };
  return def;
}

// c_address has no default value and stays null in the first row, so code that reads it has to
// expect null.
const TableDef& CompanyTableDef() {
  static const TableDef def{
      "jxc_company",
      {
          {"c_sn", "varchar (8)"},
          {"c_name", "nvarchar (32)"},
          {"c_jc", "nvarchar (32)"},
          {"c_tele", "varchar (32)"},
          {"c_address", "nvarchar (128)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The lambda runs when the table is created, not when the definition is built, so the
        // product constants are read at that moment. A database made earlier keeps the values it
        // was given then.
        return QList<QVariantMap>{
            {{"c_sn", "100001"}, {"c_name", makerCompany}, {"c_jc", brandName}, {"c_tele", makerPhone}},
        };
      },
  };
  return def;
}

// Without a row function defaultRows stays empty, and createTable() tests for that before calling
// it; the new table has no rows.
const TableDef& DjbzTableDef() {
  static const TableDef def{
      "jxc_djbz",
      {
          {"dj_sn", "varchar (8)"},
          {"dj_name", "nvarchar (32)"},
          {"dj_pl", "integer"},
      },
  };
  return def;
}

// log_note holds 200 characters. SQLite does not enforce a declared width, but the server's
// columns carry a check, so a longer note that the file accepts can fail there. Cut the text
// before writing it.
const TableDef& LogTableDef() {
  static const TableDef def{
      "jxc_log",
      {
          {"log_time", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"log_note", "nvarchar (200)"},
      },
  };
  return def;
}

// The payment kinds are told apart by fk_sn. The numbers are text, so comparing or sorting them
// goes by character; that equals numeric order only while they have the same length, as 100001 and
// 100002 do.
const TableDef& FkfsTableDef() {
  static const TableDef def{
      "jxc_fkfs",
      {
          {"fk_sn", "varchar (8)"},
          {"fk_name", "nvarchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // FkmxTableDef() in the ledgers has an fk_sn column too, so renumbering these kinds would
        // leave rows already stored with the old number.
        return QList<QVariantMap>{
            {{"fk_sn", "100001"}, {"fk_name", "现金"}},
            {{"fk_sn", "100002"}, {"fk_name", "银行转帐"}},
        };
      },
  };
  return def;
}

// b_lx and b_lxmc are stored side by side and nothing in the table keeps them in agreement; code
// that changes one has to write the other as well.
const TableDef& BbglTableDef() {
  static const TableDef def{
      "jxc_bbgl",
      {
          {"b_sn", "varchar (8)"},
          {"b_lx", "int"},
          {"b_lxmc", "nvarchar (8)"},
          {"b_name", "nvarchar (32)"},
          {"b_file", "varchar (32)"},
      },
  };
  return def;
}

// tx_note is "text" and so has no width to respect, unlike the varchar columns around it. It still
// compares without regard to case, because sqliteColumnType() adds nocase to it too.
const TableDef& TxTableDef() {
  static const TableDef def{
      "jxc_tx",
      {
          {"tx_dx", "varchar (8)"},
          {"tx_fs", "int"},
          {"tx_sj", "varchar (64)"},
          {"tx_note", "text"},
          {"tx_tjsj", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"tx_lb", "int"},
          {"g_sn", "varchar (32)"},
      },
  };
  return def;
}

// A new table has no settings row, so an update alone changes nothing: the first save must insert.
// The bit columns accept null as well as 0 and 1, and a null matches neither "= 0" nor "= 1".
const TableDef& BackupTableDef() {
  static const TableDef def{
      "jxc_backup",
      {
          {"back_auto", "bit"},
          {"back_sj", "int"},
          {"back_days", "int"},
          {"back_path", "nvarchar (200)"},
          {"back_exit", "bit"},
      },
  };
  return def;
}

const TableDef& FdTableDef() {
  static const TableDef def{
      "jxc_fd",
      {
          {"fd_sn", "varchar (8)"},
          {"fd_name", "varchar (64)"},
          {"fd_dcrq", "varchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The name is put together when the table is created, so a later change of brandShort does
        // not reach a shop already stored.
        return QList<QVariantMap>{
            {{"fd_sn", "100001"}, {"fd_name", brandShort + "旗舰店"}, {"fd_dcrq", ""}},
        };
      },
  };
  return def;
}

// fd_sn is marked not null, unlike the other columns here: an insert that leaves it out fails
// instead of storing a row without a shop number. SQLite also refuses to add such a column to an
// existing table without a default, so it has to be there from the create statement on.
const TableDef& LsfdxxTableDef() {
  static const TableDef def{
      "jxc_lsfdxx",
      {
          {"fd_sn", "varchar (8)", true},
          {"fd_name", "varchar (64)"},
          {"fd_lxr", "varchar (32)"},
          {"fd_tele", "varchar (32)"},
          {"fd_address", "varchar (128)"},
          {"fd_note", "nvarchar (200)"},
      },
  };
  return def;
}

// nj_sl and nj_je are declared numeric(28,6) but become real in the file, so the six decimals are
// not enforced; round before storing or comparing.
const TableDef& NjTableDef() {
  static const TableDef def{
      "jxc_nj",
      {
          {"nj_jsrq", "varchar (16)"},
          {"nj_year", "varchar (16)"},
          {"nj_xm", "nvarchar (32)"},
          {"nj_ds", "int"},
          {"nj_sl", "numeric(28,6)"},
          {"nj_je", "numeric(28,6)"},
      },
  };
  return def;
}

// xsgl is 128 wide where the six columns like it are 64. Code that treats the seven alike has to
// keep to the smaller width for the others.
const TableDef& RoleTableDef() {
  static const TableDef def{
      "jxc_role",
      {
          {"r_sn", "varchar (8)"},
          {"r_name", "nvarchar (32)"},
          {"cggl", "varchar (64)"},
          {"xsgl", "varchar (128)"},
          {"kcgl", "varchar (64)"},
          {"wlzk", "varchar (64)"},
          {"tjgl", "varchar (64)"},
          {"rcgl", "varchar (64)"},
          {"qtcz", "varchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // This is the role the default operator points to through r_sn. The seven strings have the
        // same length and fit the narrower 64 columns.
        return QList<QVariantMap>{
            {{"r_sn", "100001"},
             {"r_name", "系统管理员"},
             {"cggl", "111111111111111111111111111111111111111111111111111111111111"},
             {"xsgl", "111111111111111111111111111111111111111111111111111111111111"},
             {"kcgl", "111111111111111111111111111111111111111111111111111111111111"},
             {"wlzk", "111111111111111111111111111111111111111111111111111111111111"},
             {"tjgl", "111111111111111111111111111111111111111111111111111111111111"},
             {"rcgl", "111111111111111111111111111111111111111111111111111111111111"},
             {"qtcz", "111111111111111111111111111111111111111111111111111111111111"}},
        };
      },
  };
  return def;
}

// mr_state is one character of text, not a bit, so compare it with '0' rather than the number 0:
// the server does not compare text with an integer.
const TableDef& MrytTableDef() {
  static const TableDef def{
      "jxc_mryt",
      {
          {"mr_ts", "nvarchar (200)"},
          {"mr_state", "varchar (1)"},
          {"mr_rq", "varchar (32)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The rows are inserted in this order into a fresh table, so the sixteen tips get the ids
        // 1 to 16. Neighbouring literals are joined without a separator, and a joined tip must
        // stay within the 200 characters of mr_ts. The date has no leading zeros: as text
        // "2011-1-1" sorts after "2011-01-02", so order by id instead.
        return QList<QVariantMap>{
            {{"mr_ts",
              "同一个操作员不可以同时在不同的机器上登录，因为系统要记录正在操作的操作员。保存单据时会保存呢操"
              "作员的信息，如果同时登录可能会造成单据信息的重复。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "商品的自动编号规则：例如商品编号28000010，其中28是该商品的类别号，000010是该类商品的序号，由00"
              "0001开始向后排。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "把某个常用的仓库、供货商、客户设置为默认的，可以提高工作效率。如：打开商品销售窗口，客户名称显"
              "示的将是默认客户，仓库显示的也将是默认仓库。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "普通供货商是指那些零散的，或者是因为某种原因不能记录下具体信息的商品供应商，统称为普通供货商"
              "。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "普通客户是指那些零散的，或者是因为某种原因不能记录下具体信息的客户,统称为普通客户。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "经办人和业务员指的是同一类型的员工，都是在员工设置中增加，如果增加了一个员工，在开单窗口的经办"
              "人后将会列出该员工。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "在程序正式使用前要进行期初建帐，首先确定程序没有进行过采购或销售等业务。在“系统设置”中点击“系"
              "统维护”按钮，在出现的窗口中选择期初建帐功能。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "在系统设置中点击“系统维护”按钮，在打开的窗口中点击“修改密码”即可修改当前操作员的密码。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "系统中默认采用小单位，即以销售时的最小销售单位为准；采购进货时的进货单位也是以最小单位为准。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "供货商或客户的期初应付或期初应收金额，可以在往来帐款模块的应付登记和应收登记中输入。"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "系统对商品成本价，采用加权平均算法! "}, {"mr_state", "0"}, {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "各功能中的制单和审核的操作权限是分离的，有审核权限的用户才可以审核单据!"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "在往来帐款中逐笔记录与供货商或客户之间的往来帐款，可以直观的看出供货商与客户的应付应收款发生情"
              "况! "},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "在\"进销存统计\"功能中，可以查询不同商品的在不同的仓库的发生变化的明细信息，可以准确看出该商品"
              "在各个仓库的变化及库存情况! "},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts",
              "单据在未审核状态可以删除，审核过的单据不能删除。单据只有在审核通过之后才会使库存、往来帐款等信"
              "息发生变化。已审核的单据可以取消审核!"},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
            {{"mr_ts", "系统中的商品进价可以屏蔽，使有些用户不能看到进价，确保某些信息的保密与安全。 "},
             {"mr_state", "0"},
             {"mr_rq", "2011-1-1"}},
        };
      },
  };
  return def;
}

const TableDef& TxdispTableDef() {
  static const TableDef def{
      "jxc_txdisp",
      {
          {"t_mryt", "varchar (1)"},
          {"t_sjtx", "varchar (1)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        // The two switches are the texts "1" and "0" in a single row. A further row would make it
        // unclear which one counts, so change this row instead of inserting another.
        return QList<QVariantMap>{
            {{"t_mryt", "1"}, {"t_sjtx", "0"}},
        };
      },
  };
  return def;
}

// bq_txt takes text of any length; bq_flag is limited to 8 characters.
const TableDef& BqjlTableDef() {
  static const TableDef def{
      "jxc_bqjl",
      {
          {"bq_txt", "text"},
          {"bq_flag", "varchar (8)"},
      },
  };
  return def;
}
