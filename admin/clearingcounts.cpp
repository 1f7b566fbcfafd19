/*
 * Counts removable rows with a fixed table of queries and puts the difference between two such
 * counts into words. The order of kKinds ties the parts together: countClearable appends one
 * number per entry, and clearingSummary uses the same index to find caption and unit. Stock is
 * kept apart because it is reported as zeroed, not as a number of rows.
 */
#include "admin/clearingcounts.h"

#include <QStringList>
#include <algorithm>

#include "core/dbo.h"

using namespace Qt::StringLiterals;

namespace {

struct ClearableKind {
  const char* caption;
  const char* unit;
  const char* count;  // counts the rows a new database does not have
};

// An entry may be added or moved freely as long as both counts come from the same table. In the
// document query the first select names the column n, which the outer where clause needs.
const ClearableKind kKinds[] = {
    {"商品", "个", "select count(*) from jxc_goods where g_sn <> '00000000'"},
    {"供货商", "个", "select count(*) from jxc_ghsxx where ghs_sn <> '100001'"},
    {"客户", "个", "select count(*) from jxc_khxx where kh_sn <> '100001'"},
    {"会员", "个", "select count(*) from jxc_hyxx where hy_sn <> '100001'"},
    {"操作员", "个", "select count(*) from jxc_admin where a_sn <> '100001'"},
    {"员工", "个", "select count(*) from jxc_user where u_sn <> '100001'"},
    {"仓库", "个", "select count(*) from jxc_ckxx where ck_sn not in ('100001', '100002')"},
    // Every document once by its number, whichever tables carry it (an audited exchange is
    // copied into the sales, a posted document has its cash rows).
    {"单据", "张",
     "select count(*) from (select j_sn as n from jxc_jhd union select gl_djh from jxc_thd "
     "union select gl_djh from jxc_cgd union select gl_djh from jxc_rkd union select gl_djh from jxc_lsxsd "
     "union select gl_djh from jxc_xsthd union select gl_djh from jxc_xshhd union select gl_djh from jxc_xsd "
     "union select gl_djh from jxc_ckd union select gl_djh from jxc_kcdbd union select gl_djh from jxc_kcpd "
     "union select gl_djh from jxc_cfd union select gl_djh from jxc_kbd union select gl_djh from jxc_bsd "
     "union select gl_djh from jxc_byd union select gl_djh from jxc_posxsd union select gl_djh from jxc_khjh "
     "union select gl_djh from jxc_wxd union select gl_djh from jxc_dhd union select gl_djh from jxc_ysyfk_dj "
     "union select gl_djh from jxc_xjyh union select gl_djh from jxc_yyfy) documents "
     "where n is not null and n <> ''"},
};

}  // namespace

ClearableCounts countClearable() {
  ClearableCounts c;
  for (const ClearableKind& k : kKinds) c.rows << queryValue(QString::fromUtf8(k.count)).toInt();
  // Rows are counted, not quantities summed, so stocks of 5 and -5 give two rows instead of
  // cancelling out.
  c.stockRows = queryValue(u"select count(*) from jxc_kcsp where kc_sl <> 0 or kc_zsl <> 0"_s).toInt();
  return c;
}

bool holdsOwnData(const ClearableCounts& counts) {
  return counts.stockRows > 0 || std::any_of(counts.rows.begin(), counts.rows.end(), [](int n) { return n > 0; });
}

QString clearingSummary(const ClearableCounts& before, const ClearableCounts& after) {
  QStringList removed;
  // Bounded by both lists, so a default-constructed count with no rows yields no entries instead
  // of an index out of range.
  for (qsizetype i = 0; i < before.rows.size() && i < after.rows.size(); ++i) {
    // 12 before and 9 after reports 3; a kind that stayed equal or grew is left out.
    const int gone = before.rows[i] - after.rows[i];
    if (gone > 0)
      removed
          << u"%1 %2 %3"_s.arg(QString::fromUtf8(kKinds[i].caption)).arg(gone).arg(QString::fromUtf8(kKinds[i].unit));
  }
  // Stock must have gone completely: 8 rows falling to 2 is not mentioned.
  const bool stockCleared = before.stockRows > 0 && after.stockRows == 0;
  if (removed.isEmpty() && !stockCleared) return u"没有需要清除的数据。"_s;
  QString text;
  if (!removed.isEmpty()) text += u"已清除："_s + removed.join(u"，"_s) + (stockCleared ? u"；"_s : u"。"_s);
  if (stockCleared) text += u"库存已清零。"_s;
  return text;
}

QString clearingReport(const ClearableCounts& before, const ClearableCounts& after) {
  return u"数据清理完成！\r\n\r\n"_s + clearingSummary(before, after);
}
