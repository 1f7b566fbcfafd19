#include "members/settings/cardsettings.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "members/cards/memberrecord.h"
#include "members/cards/storedvalue.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

QString plain(double v) { return qdb::Field::numberText(v); }

bool exists(const QString& sql, const QVariantMap& params) { return !queryValue(sql, params).isEmpty(); }

// A top-up amount equal to the amount, to the six places amounts are kept to.
const QString kSameTopUp = u"abs(hs_czje - :czje) < 0.0000005"_s;

// The stored values of a scheme: each kind keeps only its own, the others are neutral.
QVariantMap schemeValues(const Scheme& s, int kind) {
  Scheme kept = s;
  kept.kind = kind;
  if (kind != DepositBonus) kept.factor = 1;
  if (kind != ConsumptionToCash) kept.step = kept.credit = 0;
  return {{u"name"_s, storedName(s.name)}, {u"zl"_s, kind},       {u"zlname"_s, schemeKindName(kind)},
          {u"yh1"_s, kept.factor},         {u"yh2"_s, kept.step}, {u"yh3"_s, kept.credit},
          {u"note"_s, schemeNote(kept)}};
}

QString schemeInputRefusal(const Scheme& s) {
  if (s.name.trimmed().isEmpty()) return u"优惠名称必须填写！"_s;
  if (s.kind == DepositBonus && !(s.factor > 0)) return u"实际存款=所存金额的系数必须大于0！"_s;
  if (s.kind == ConsumptionToCash && (!(s.step > 0) || !(s.credit > 0))) return u"累计消费 和 转换现金必须大于0！"_s;
  return {};
}

// A list whose rows the members refer to by key (jxc_hyxx carries the key column too): the
// built-in row and a row a member carries are never deleted.
struct MemberSetting {
  QString table, key, builtIn, builtInRefusal, usedRefusal;
};
const MemberSetting kLevels{u"jxc_hyfl"_s, u"hl_sn"_s, kBuiltInLevel, u"该会员等级是系统默认，不能删除！"_s,
                            u"该等级已存在会员信息，不能删除！"_s};
const MemberSetting kSchemes{u"jxc_hyyh"_s, u"hh_sn"_s, kBuiltInScheme, u"该优惠选项是系统默认，不能删除！"_s,
                             u"该优惠选项已存在会员信息，不能删除！"_s};

QString deleteRefusal(const MemberSetting& list, const QString& sn) {
  if (sn == list.builtIn) return list.builtInRefusal;
  if (exists(u"select 1 from jxc_hyxx where "_s + list.key + u" = :sn limit 1"_s, {{u"sn"_s, sn}}))
    return list.usedRefusal;
  return {};
}

QString deleteSettingRow(const MemberSetting& list, const QString& sn) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  if (const QString refusal = deleteRefusal(list, sn); !refusal.isEmpty()) return refusal;
  execSql(u"delete from "_s + list.table + u" where "_s + list.key + u" = :sn"_s, {{u"sn"_s, sn}});
  transaction.commit();
  return {};
}

QVariantMap bonusValues(const BonusRow& row) {
  return {{u"czje"_s, row.topUp}, {u"zsje"_s, row.bonus}, {u"note"_s, bonusRowNote(row)}, {u"id"_s, row.id}};
}

}  // namespace

QString addLevel(const Level& level) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const QString sn = nextSn(u"jxc_hyfl"_s, u"hl_sn"_s);
  execSql(u"insert into jxc_hyfl (hl_sn, hl_name, hl_zk, hl_jfxx, hl_jfsx) values (:sn, :name, :zk, :xx, :sx)"_s,
          {{u"sn"_s, sn},
           {u"name"_s, storedName(level.name)},
           {u"zk"_s, level.discount},
           {u"xx"_s, level.lowest},
           {u"sx"_s, level.highest}});
  transaction.commit();
  return sn;
}

void modifyLevel(const Level& level) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(
      u"update jxc_hyfl set hl_name = :name, hl_zk = :zk, hl_jfxx = :xx, hl_jfsx = :sx where hl_sn = :sn and "
      "hl_sn <> :builtin"_s,
      {{u"sn"_s, level.sn},
       {u"builtin"_s, kBuiltInLevel},
       {u"name"_s, storedName(level.name)},
       {u"zk"_s, level.discount},
       {u"xx"_s, level.lowest},
       {u"sx"_s, level.highest}});
  transaction.commit();
}

QString levelDeleteRefusal(const QString& levelSn) { return deleteRefusal(kLevels, levelSn); }

QString deleteLevel(const QString& levelSn) { return deleteSettingRow(kLevels, levelSn); }

QString schemeKindName(int kind) {
  switch (kind) {
    case DepositBonus:
      return u"存款优惠"_s;
    case ConsumptionToCash:
      return u"消费金额转现金"_s;
    case TopUpBonus:
      return u"充值赠送"_s;
    default:
      return {};
  }
}

QString schemeNote(const Scheme& s) {
  switch (s.kind) {
    case DepositBonus:
      return u"实际款=所付存款*"_s + plain(s.factor);
    case ConsumptionToCash:
      return u"累计消费 "_s + plain(s.step) + u" 元，转换现金 "_s + plain(s.credit) + u" 元"_s;
    default:
      return u"充值赠送金额"_s;
  }
}

bool topUpBonusSchemeExists() {
  return exists(u"select 1 from jxc_hyyh where hh_zl = :zl limit 1"_s, {{u"zl"_s, int(TopUpBonus)}});
}

QString addScheme(const Scheme& scheme) {
  if (const QString refusal = schemeInputRefusal(scheme); !refusal.isEmpty()) return refusal;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const QString sn = nextSn(u"jxc_hyyh"_s, u"hh_sn"_s);
  QVariantMap values = schemeValues(scheme, scheme.kind);
  values.insert(u"sn"_s, sn);
  if (exists(u"select 1 from jxc_hyyh where hh_name = :name or hh_sn = :sn limit 1"_s, values))
    return u"优惠编号或名称已经存在，不能重复添加！"_s;
  if (scheme.kind == TopUpBonus && topUpBonusSchemeExists()) return u"充值赠送只能增加一次！"_s;
  execSql(
      u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_zlname, hh_yh1, hh_yh2, hh_yh3, hh_note) values (:sn, "
      ":name, :zl, :zlname, :yh1, :yh2, :yh3, :note)"_s,
      values);
  transaction.commit();
  return {};
}

QString modifyScheme(const Scheme& scheme) {
  if (const QString refusal = schemeInputRefusal(scheme); !refusal.isEmpty()) return refusal;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // A scheme keeps the kind it was made with.
  const QString storedKind = queryValue(u"select hh_zl from jxc_hyyh where hh_sn = :sn"_s, {{u"sn"_s, scheme.sn}});
  if (storedKind.isEmpty() || scheme.sn == kBuiltInScheme) return {};
  QVariantMap values = schemeValues(scheme, storedKind.toInt());
  values.insert(u"sn"_s, scheme.sn);
  if (exists(u"select 1 from jxc_hyyh where hh_name = :name and hh_sn <> :sn limit 1"_s, values))
    return u"优惠名称已经存在，不能重复！"_s;
  execSql(
      u"update jxc_hyyh set hh_name = :name, hh_zlname = :zlname, hh_yh1 = :yh1, hh_yh2 = :yh2, hh_yh3 = :yh3, "
      "hh_note = :note where hh_sn = :sn"_s,
      values);
  transaction.commit();
  return {};
}

QString schemeDeleteRefusal(const QString& schemeSn) { return deleteRefusal(kSchemes, schemeSn); }

QString deleteScheme(const QString& schemeSn) { return deleteSettingRow(kSchemes, schemeSn); }

QString bonusRowNote(const BonusRow& row) {
  return u"充值"_s + plain(row.topUp) + u"元赠送"_s + plain(row.bonus) + u"元"_s;
}

QString addBonusRow(const BonusRow& row) {
  if (row.topUp < 0 || row.bonus < 0) return u"充值金额 赠送金额不能为负数！"_s;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  QVariantMap values = bonusValues(row);
  if (exists(u"select 1 from jxc_hyczzs where "_s + kSameTopUp + u" limit 1"_s, values))
    return u"充值金额已经存在，请重新输入！"_s;
  values.insert(u"sn"_s, nextSn(u"jxc_hyczzs"_s, u"hs_sn"_s));
  execSql(u"insert into jxc_hyczzs (hs_sn, hs_czje, hs_zsje, hs_note) values (:sn, :czje, :zsje, :note)"_s, values);
  transaction.commit();
  return {};
}

QString modifyBonusRow(const BonusRow& row) {
  if (row.topUp < 0 || row.bonus < 0) return u"充值金额 赠送金额不能为负数！"_s;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const QVariantMap values = bonusValues(row);
  if (exists(u"select 1 from jxc_hyczzs where "_s + kSameTopUp + u" and id <> :id limit 1"_s, values))
    return u"充值金额不能重复，请重新输入！"_s;
  execSql(u"update jxc_hyczzs set hs_czje = :czje, hs_zsje = :zsje, hs_note = :note where id = :id"_s, values);
  transaction.commit();
  return {};
}

void deleteBonusRow(qint64 id) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_hyczzs where id = :id"_s, {{u"id"_s, id}});
  transaction.commit();
}

PointsRules readPointsRules() {
  PointsRules r;
  openSelect(u"select * from jxc_jfsz order by id limit 1"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    auto number = [&](const char* column) { return int(q.field(QString::fromLatin1(column)).asNumber()); };
    auto text = [&](const char* column) { return q.field(QString::fromLatin1(column)).asText(); };
    r.rule = number("jf_jfgz");
    r.amountPerPoint = number("jf_mfje");
    r.multiple = number("jf_dbjf");
    r.multipleFrom = text("jf_dbrq1");
    r.multipleTo = text("jf_dbrq2");
    r.birthdayMode = number("jf_srjflx");
    r.birthdayDays = number("jf_srjfts");
    r.birthdayMultiple = number("jf_srjfbs");
    r.carryOver = q.field(u"jf_yelj"_s).asBool();
    r.memberDayMode = number("jf_hyr");
    r.monthDayFrom = text("jf_hyrmy1");
    r.monthDayTo = text("jf_hyrmy2");
    r.periodFrom = text("jf_hyr1");
    r.periodTo = text("jf_hyr2");
    r.memberDayDiscount = q.field(u"jf_hyrzk"_s).asNumber();
  }
  q.close();
  return r;
}

QString pointsRulesRefusal(const PointsRules& r) {
  if (r.memberDayDiscount < 0 || r.memberDayDiscount > 1) return u"折扣必须是0--1之间的数字！"_s;
  if (r.memberDayMode == 1 && r.monthDayFrom > r.monthDayTo) return u"每月的会员日截止日期不能小于起始日期！"_s;
  if (r.memberDayMode == 2 && r.periodFrom > r.periodTo) return u"单次会员日截止日期不能小于起始日期！"_s;
  return {};
}

void savePointsRules(const PointsRules& r) {
  // A member day is kept only with a discount between 0 and 1; otherwise there is none.
  const bool memberDay = r.memberDayMode != 0 && r.memberDayDiscount > 0 && r.memberDayDiscount < 1;
  const QVariantMap values{{u"yelj"_s, r.carryOver ? 1 : 0},
                           {u"jfgz"_s, r.rule},
                           {u"mfje"_s, r.amountPerPoint},
                           {u"dbjf"_s, r.multiple},
                           {u"dbrq1"_s, r.multiple != 0 ? r.multipleFrom : QString()},
                           {u"dbrq2"_s, r.multiple != 0 ? r.multipleTo : QString()},
                           {u"srjflx"_s, r.birthdayMode},
                           {u"srjfbs"_s, r.birthdayMultiple},
                           {u"srjfts"_s, r.birthdayDays},
                           {u"hyr"_s, memberDay ? r.memberDayMode : 0},
                           {u"hyrzk"_s, memberDay ? r.memberDayDiscount : 0.0},
                           {u"hyrmy1"_s, memberDay && r.memberDayMode == 1 ? r.monthDayFrom : QString()},
                           {u"hyrmy2"_s, memberDay && r.memberDayMode == 1 ? r.monthDayTo : QString()},
                           {u"hyr1"_s, memberDay && r.memberDayMode == 2 ? r.periodFrom : QString()},
                           {u"hyr2"_s, memberDay && r.memberDayMode == 2 ? r.periodTo : QString()}};
  qdb::Transaction transaction(F_DataModule->ADOConn);
  if (queryValue(u"select id from jxc_jfsz order by id limit 1"_s).isEmpty())
    execSql(
        u"insert into jxc_jfsz (jf_djjf, jf_jsrjf, jf_jsrjl, jf_hysk, jf_qchy, jf_xgxf, jf_ick, jf_icktype) values "
        "(0, 0, 0, 0, 0, 0, 0, 0)"_s);
  execSql(
      u"update jxc_jfsz set jf_yelj = :yelj, jf_jfgz = :jfgz, jf_mfje = :mfje, jf_dbjf = :dbjf, jf_dbrq1 = :dbrq1, "
      "jf_dbrq2 = :dbrq2, jf_srjflx = :srjflx, jf_srjfbs = :srjfbs, jf_srjfts = :srjfts, jf_hyr = :hyr, "
      "jf_hyrzk = :hyrzk, jf_hyrmy1 = :hyrmy1, jf_hyrmy2 = :hyrmy2, jf_hyr1 = :hyr1, jf_hyr2 = :hyr2 "
      "where id = (select min(id) from jxc_jfsz)"_s,
      values);
  transaction.commit();
  loadSysParams();
}

}  // namespace members
