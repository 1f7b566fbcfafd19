/*
 * Books a till document's settlement on the member's totals and takes it back by the figures kept
 * on the document's header. The two directions meet in jxc_posxsd: booking writes the columns
 * there, and recordedSettlement reads them for both the refusal check and the reversal. No
 * function here opens a transaction, so the member's row and the document's stay in step only
 * inside the caller's. The reversal does not test what the member still holds, so the refusal
 * check has to come first.
 */
#include "core/posting/membersettlement.h"

#include <cmath>

#include "core/amounts.h"
#include "core/posting/postingdb.h"
#include "core/sysparams.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// The document's settlement as recorded, with the member it names and what he holds now.
struct RecordedSettlement {
  bool found = false;     // a document with a member on file
  bool recorded = false;  // settled since settlements are recorded
  QString memberSn, memberName, cardNo;
  MemberSettlement settled;
  double points = 0, storedValue = 0;  // the member's hy_jf and hy_zhje now
};

// The inner join yields no row when the document names no member or the member's record is gone,
// and found then stays false. A null pos_hycs marks a document without a record, while a stored 0
// counts as recorded. The amount spent comes from pos_czk, which bookMemberSettlement does not
// write, so the header must get it elsewhere.
RecordedSettlement recordedSettlement(const QString& docNo) {
  const Row r = firstRow(
      u"select d.hy_sn, d.pos_hycs is not null, ifnull(d.pos_bcjf, 0), ifnull(d.pos_czk, 0), ifnull(d.pos_jfye, 0), "
      "ifnull(d.pos_hyzje, 0), ifnull(d.pos_hycs, 0), ifnull(d.pos_hlsn1, ''), ifnull(d.pos_hlsn2, ''), "
      "ifnull(h.hy_name, ''), ifnull(h.hy_bh, ''), ifnull(h.hy_jf, 0), ifnull(h.hy_zhje, 0) from jxc_posxsd d "
      "join jxc_hyxx h on h.hy_sn = d.hy_sn where d.gl_djh = :n and ifnull(d.hy_sn, '') <> '' order by d.id limit 1"_s,
      {{u"n"_s, docNo}});
  RecordedSettlement s;
  if (r.isEmpty()) return s;
  s.found = true;
  s.memberSn = text(r[0]);
  s.recorded = r[1].toInt() != 0;
  s.settled.points = num(r[2]);
  s.settled.spent = num(r[3]);
  s.settled.credited = num(r[4]);
  s.settled.consumption = num(r[5]);
  s.settled.purchases = r[6].toInt();
  s.settled.levelBefore = text(r[7]);
  s.settled.levelAfter = text(r[8]);
  s.memberName = text(r[9]);
  s.cardNo = text(r[10]);
  s.points = num(r[11]);
  s.storedValue = num(r[12]);
  return s;
}

// Takes the map by value so that a braced list can be passed straight in and completed with the
// decimals for the round calls.
QVariantMap withMoneyDecimals(QVariantMap params) {
  bindMoneyDecimals(params);
  return params;
}

// Whether the member holds less than the reversal takes from him.
bool shortOf(double held, double takenBack) { return takenBack > 0 && qnum::roundHalfAway(held - takenBack, 6) < 0; }

}  // namespace

void bookMemberSettlement(const QString& docNo, const QString& memberSn, const MemberSettlement& s) {
  // The level is written only when this settlement changes it; otherwise the update leaves hl_sn
  // as it stands in the row.
  const bool levelChanges = s.levelAfter != s.levelBefore;
  const auto moves = [](double v) { return !qnum::exactlyZero(v); };
  if (moves(s.points) || moves(s.spent) || moves(s.credited) || moves(s.consumption) || moves(s.purchases) ||
      levelChanges)
    run(u"update jxc_hyxx set hy_zjf = ifnull(hy_zjf, 0) + :e, hy_jf = ifnull(hy_jf, 0) + :e, "
        "hy_zje = round(ifnull(hy_zje, 0) + :a, :md), hy_cs = ifnull(hy_cs, 0) + :cs, "
        "hy_zhje = round(ifnull(hy_zhje, 0) + :k - :s, :md), hl_sn = case when :moves = 1 then :hl else hl_sn end "
        "where hy_sn = :m"_s,
        withMoneyDecimals({{u"e"_s, s.points},
                           {u"a"_s, s.consumption},
                           {u"cs"_s, s.purchases},
                           {u"k"_s, s.credited},
                           {u"s"_s, s.spent},
                           {u"moves"_s, levelChanges ? 1 : 0},
                           {u"hl"_s, s.levelAfter},
                           {u"m"_s, memberSn}}));
  // Runs even when nothing moved on the member, because a non-null pos_hycs is what later tells a
  // recorded settlement from an unrecorded one.
  run(u"update jxc_posxsd set pos_bcjf = :e, pos_zjf = :p, pos_jfye = :k, pos_hyzje = :a, pos_hycs = :cs, "
      "pos_hlsn1 = :l1, pos_hlsn2 = :l2 where gl_djh = :n"_s,
      {{u"e"_s, s.points},
       {u"p"_s, s.pointsAfter},
       {u"k"_s, s.credited},
       {u"a"_s, s.consumption},
       {u"cs"_s, s.purchases},
       {u"l1"_s, s.levelBefore},
       {u"l2"_s, s.levelAfter},
       {u"n"_s, docNo}});
}

// Reads hy_zje from the table, so it must follow the update of that total. With "10.5" per point
// the divisor is 10, and a total of 123.45 leaves 123 % 10 = 3.
void updateMemberBalance(const QString& memberSn) {
  if (!strToBool(jfYelj) || jfMfje.trimmed().isEmpty()) return;
  // An amount per point below 1 has no whole part to carry towards.
  const qint64 perPoint = static_cast<qint64>(std::trunc(jfMfje.toDouble()));
  if (perPoint == 0) return;
  run(u"update jxc_hyxx set hy_ye = %1 % :p where hy_sn = :m"_s.arg(dialect().truncated(u"ifnull(hy_zje, 0)"_s)),
      {{u"p"_s, perPoint}, {u"m"_s, memberSn}});
}

QString memberSettlementRefusal(const QString& docNo) {
  const RecordedSettlement s = recordedSettlement(docNo);
  if (!s.found) return {};
  const QString member = u"会员"_s + s.memberName + u"（卡号"_s + s.cardNo + u"）"_s;
  // Without recorded figures the tests below would compare against zeros and pass, so this case
  // must come first.
  if (!s.recorded) return member + u"在该单据的积分和储值变动没有记录，无法准确冲回，"_s;
  if (shortOf(s.points, s.settled.points)) return member + u"已用去该单据所得的积分，"_s;
  // Only the net credit is taken back: 20 credited and 8 spent needs 12 on the card, while 5
  // credited and 30 spent returns 25 and cannot fall short.
  if (shortOf(s.storedValue, s.settled.credited - s.settled.spent)) return member + u"已用去该单据返还的储值，"_s;
  return {};
}

// Mirrors the booking with the signs turned: 30 spent and 5 credited puts 25 back on the card. The
// level returns to levelBefore only while the member still has levelAfter, so a later change of
// level survives. The document's record is not cleared, so a second call would take the amounts
// off again.
void takeBackMemberSettlement(const QString& docNo) {
  const RecordedSettlement s = recordedSettlement(docNo);
  if (!s.found || !s.recorded) return;
  const MemberSettlement& b = s.settled;
  run(u"update jxc_hyxx set hy_zjf = ifnull(hy_zjf, 0) - :e, hy_jf = ifnull(hy_jf, 0) - :e, "
      "hy_zje = round(ifnull(hy_zje, 0) - :a, :md), hy_cs = ifnull(hy_cs, 0) - :cs, "
      "hy_zhje = round(ifnull(hy_zhje, 0) + :s - :k, :md), "
      "hl_sn = case when :l1 <> :l2 and hl_sn = :l2 then :l1 else hl_sn end where hy_sn = :m"_s,
      withMoneyDecimals({{u"e"_s, b.points},
                         {u"a"_s, b.consumption},
                         {u"cs"_s, b.purchases},
                         {u"s"_s, b.spent},
                         {u"k"_s, b.credited},
                         {u"l1"_s, b.levelBefore},
                         {u"l2"_s, b.levelAfter},
                         {u"m"_s, s.memberSn}}));
  // The carried amount depends on hy_zje alone, so it is worked out anew only when consumption
  // moved, and after the update above has stored the new total.
  if (!qnum::exactlyZero(b.consumption)) updateMemberBalance(s.memberSn);
}

}  // namespace posting
