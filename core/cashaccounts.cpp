#include "core/cashaccounts.h"

#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

const QString kCashAccount = u"现金"_s;

struct StoredInput {
  QString type, name, note;
};

StoredInput stored(const CashAccountInput& input) {
  return {safeName(input.type.trimmed()), safeName(input.name.trimmed()), safeName(input.note.trimmed())};
}

// The name and type must be given and belong to no other account. Stored names are compared
// trimmed (the built-in types end in a blank) and, as the name columns compare, letter case aside.
void refuseInput(const StoredInput& s, const QString& ownSn) {
  if (s.name.isEmpty()) throw PostingRefused(u"账户名称必须填写！"_s);
  if (s.type.isEmpty()) throw PostingRefused(u"账户类型必须填写！"_s);
  const qdb::Dialect& sql = dialect();
  if (value(u"select count(*) from jxc_yhzh where (%1 or %2) and yh_sn <> :sn"_s.arg(
                sql.equalIgnoringCase(u"trim(yh_name)"_s, u":name"_s),
                sql.equalIgnoringCase(u"trim(yh_type)"_s, u":type"_s)),
            {{u"name"_s, s.name}, {u"type"_s, s.type}, {u"sn"_s, ownSn}})
          .toInt() > 0)
    throw PostingRefused(u"账户名称或账户类型不能重复！"_s);
}

QString accountName(const QString& sn) {
  const QVariant name = value(u"select yh_name from jxc_yhzh where yh_sn = :sn"_s, {{u"sn"_s, sn}});
  if (!name.isValid()) throw PostingRefused(u"该账户已被删除！"_s);
  return text(name);
}

// The account's opening row, matched by its exact name: a rename carries only its own rows.
Row openingRow(const QString& name) {
  return firstRow(u"select id, xj_rq from jxc_xjyh where %1 and xj_dlx = '期初金额' order by id limit 1"_s.arg(
                      dialect().exactEqual(u"xj_kmmc"_s, u":name"_s)),
                  {{u"name"_s, name}});
}

QString refusalOf(const QString& name) {
  if (name == kCashAccount) return u"“现金”不能删除！"_s;
  if (cashAccountHasMovements(name)) return u"该账户已发生过业务，不能删除！"_s;
  return {};
}

}  // namespace

bool cashAccountHasMovements(const QString& name) {
  return value(u"select 1 from jxc_xjyh where xj_kmmc = :name and ifnull(xj_dlx, '') <> '期初金额' limit 1"_s,
               {{u"name"_s, name}})
      .isValid();
}

QString addCashAccount(const CashAccountInput& input, const QString& openingDate) {
  const StoredInput s = stored(input);
  qdb::Transaction tx(db());
  refuseInput(s, {});
  const QString sn = nextSn(u"jxc_yhzh"_s, u"yh_sn"_s);
  run(u"insert into jxc_yhzh (yh_sn, yh_type, yh_name, yh_zje, yh_note) values (:sn, :type, :name, :amount, :note)"_s,
      {{u"sn"_s, sn}, {u"type"_s, s.type}, {u"name"_s, s.name}, {u"amount"_s, input.opening}, {u"note"_s, s.note}});
  run(u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, u_name, ghs_name, ghs_sn, ck_name, "
      "xj_kmmc, xj_note, a_name) values (:d, '', '期初金额', :amount, :amount, '1', '', '', '', '', :name, :note, :op)"_s,
      {{u"d"_s, openingDate},
       {u"amount"_s, input.opening},
       {u"name"_s, s.name},
       {u"note"_s, s.note},
       {u"op"_s, curOperatorName}});
  // Rows the journal may hold under the name already take their place in its balances.
  rebalanceCash(s.name, openingDate);
  tx.commit();
  return sn;
}

void modifyCashAccount(const QString& sn, const CashAccountInput& input, std::optional<double> opening) {
  const StoredInput s = stored(input);
  qdb::Transaction tx(db());
  const QString previous = accountName(sn);
  if (previous == kCashAccount) throw PostingRefused(u"“现金”不能修改！"_s);
  refuseInput(s, sn);
  QVariantMap p{{u"sn"_s, sn}, {u"type"_s, s.type}, {u"name"_s, s.name}, {u"note"_s, s.note}};
  if (opening) p.insert(u"amount"_s, *opening);
  run(u"update jxc_yhzh set yh_type = :type, yh_name = :name, yh_note = :note%1 where yh_sn = :sn"_s.arg(
          opening ? u", yh_zje = :amount"_s : QString()),
      p);
  const Row open = openingRow(previous);
  if (!open.isEmpty()) {
    QVariantMap o{{u"id"_s, open[0]}, {u"name"_s, s.name}, {u"note"_s, s.note}, {u"op"_s, curOperatorName}};
    if (opening) o.insert(u"amount"_s, *opening);
    run(u"update jxc_xjyh set xj_kmmc = :name, xj_note = :note, a_name = :op%1 where id = :id"_s.arg(
            opening ? u", xj_je = :amount"_s : QString()),
        o);
  }
  run(u"update jxc_xjyh set xj_kmmc = :name where %1"_s.arg(dialect().exactEqual(u"xj_kmmc"_s, u":previous"_s)),
      {{u"name"_s, s.name}, {u"previous"_s, previous}});
  if (!open.isEmpty() && !text(open[1]).isEmpty()) rebalanceCash(s.name, text(open[1]));
  // Rows left under a name that differs from the previous one in letter case only (an older
  // file may hold such an account) were balanced together with the rows that moved.
  rebalanceCash(previous, {});
  tx.commit();
}

QString cashAccountDeleteRefusal(const QString& sn) {
  const QVariant name = value(u"select yh_name from jxc_yhzh where yh_sn = :sn"_s, {{u"sn"_s, sn}});
  return name.isValid() ? refusalOf(text(name)) : QString();
}

void deleteCashAccount(const QString& sn) {
  qdb::Transaction tx(db());
  const QString name = accountName(sn);
  // Looked at again under the write lock: a movement may have been written meanwhile.
  if (const QString refusal = refusalOf(name); !refusal.isEmpty()) throw PostingRefused(refusal);
  run(u"delete from jxc_xjyh where %1 and xj_dlx = '期初金额'"_s.arg(dialect().exactEqual(u"xj_kmmc"_s, u":name"_s)),
      {{u"name"_s, name}});
  run(u"delete from jxc_yhzh where yh_sn = :sn"_s, {{u"sn"_s, sn}});
  tx.commit();
}

void setCashOpeningAmount(const QString& sn, double amount) {
  qdb::Transaction tx(db());
  const QString name = accountName(sn);
  run(u"update jxc_yhzh set yh_zje = :amount where yh_sn = :sn"_s, {{u"sn"_s, sn}, {u"amount"_s, amount}});
  const Row open = openingRow(name);
  if (!open.isEmpty()) {
    run(u"update jxc_xjyh set xj_je = :amount where id = :id"_s, {{u"id"_s, open[0]}, {u"amount"_s, amount}});
    if (!text(open[1]).isEmpty()) rebalanceCash(name, text(open[1]));
  }
  tx.commit();
}
