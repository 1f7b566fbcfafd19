// Booking the settlement difference of a purchase receipt or a sale into its lines, before
// the document is posted: on the price-difference line (csXsjgts "1") or spread over the
// lines (csXsjgts "0").
#include "core/amounts.h"
#include "core/globals.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace posting;

namespace {

// The statements of one document kind's spreading.
struct SpreadStatements {
  QString countLines;   // lines that take a share
  QString takeShare;    // lowers those lines by :s where the total reaches it
  QStringList reprice;  // unit prices and amounts from the new totals, in order
  QString total;        // sum of the line totals
  QString setHeader;    // due and paid of the header := :t
};

// Spreads due − paid over the lines in equal shares until 0.4 or less is left; then the
// header's due and paid are the lines' total. Only a shortfall is spread: a payment above what
// is due settles the document at its due amount and the excess goes back as change, so the cash
// book, the partner's account and the lines agree. A pass that changes no line ends the
// spreading.
void spreadDifference(const SpreadStatements& st, const QString& docNo, double due, double paid) {
  const QVariantMap doc{{QStringLiteral("n"), docNo}, {QStringLiteral("md"), moneyDecimals}};
  const int lines = value(st.countLines, doc).toInt();
  if (lines == 0) return;
  double total = due;
  double gap = due - paid;
  while (gap > 0.4) {
    const double share = roundMoney(gap / lines);
    if (share <= 0) break;
    QVariantMap p = doc;
    p.insert(QStringLiteral("s"), share);
    run(st.takeShare, p);
    if (db().changes() == 0) break;
    for (const QString& sql : st.reprice) run(sql, doc);
    total = num(value(st.total, doc));
    const double newGap = total - paid;
    if (!(newGap < gap)) break;
    gap = newGap;
  }
  run(st.setHeader, {{QStringLiteral("n"), docNo}, {QStringLiteral("t"), total}});
}

QString defaultSupplierSn() {
  QString sn = text(
      value(QStringLiteral("select ghs_sn from jxc_ghsxx where ifnull(ghs_forbid,0)=0 and "
                           "ifnull(ghs_default,0)<>0 order by id limit 1")));
  if (sn.isEmpty())
    sn = text(value(QStringLiteral("select ghs_sn from jxc_ghsxx where ifnull(ghs_forbid,0)=0 order by id limit 1")));
  return sn;
}

}  // namespace

void balancePurchaseDiscount(const QString& docNo, double due, double paid) {
  qdb::Transaction tx(db());
  if (csXsjgts == QLatin1String("1")) {
    const double d = paid - due;
    const QVariantMap p{{QStringLiteral("n"), docNo},
                        {QStringLiteral("d"), d},
                        {QStringLiteral("diff"), kPriceDifferenceGoods},
                        {QStringLiteral("aname"), curOperatorName}};
    run(QStringLiteral("update jxc_jhsp set jh_zje=:d, jh_je=:d where j_sn=:n and g_sn=:diff"), p);
    if (db().changes() == 0)
      run(QStringLiteral("insert into jxc_jhsp (j_sn, jh_dj, jh_sl, jh_zje, g_sn, a_name, jh_je, jh_tax, jh_taxdj, "
                         "jh_taxje, jh_rksl, jh_dzl) values (:n, 0, 0, :d, :diff, :aname, :d, 0, 0, 0, 0, 1)"),
          p);
  } else if (csXsjgts == QLatin1String("0")) {
    spreadDifference(
        {QStringLiteral("select count(*) from jxc_jhsp where j_sn=:n and jh_sl>0"),
         QStringLiteral("update jxc_jhsp set jh_zje=jh_zje-:s where j_sn=:n and jh_sl>0 and jh_zje>=:s"),
         {QStringLiteral("update jxc_jhsp set jh_taxdj=round(jh_zje/jh_sl,3) where j_sn=:n and jh_sl>0"),
          QStringLiteral("update jxc_jhsp set jh_dj=round(jh_taxdj/(1+ifnull(jh_tax,0)/100.0),3) where j_sn=:n "
                         "and jh_sl>0"),
          QStringLiteral("update jxc_jhsp set jh_je=round(jh_dj*jh_sl,:md), jh_taxje=round(jh_zje-jh_dj*jh_sl,:md) "
                         "where j_sn=:n and jh_sl>0")},
         QStringLiteral("select ifnull(sum(jh_zje),0) from jxc_jhsp where j_sn=:n"),
         QStringLiteral("update jxc_jhd set j_yfje=:t, j_sfje=:t where j_sn=:n")},
        docNo, due, paid);
  }
  tx.commit();
}

void balanceSaleDiscount(const QString& docNo, double due, double paid) {
  qdb::Transaction tx(db());
  if (csXsjgts == QLatin1String("1")) {
    const double d = paid - due;
    const QVariantMap p{{QStringLiteral("n"), docNo},
                        {QStringLiteral("d"), d},
                        {QStringLiteral("diff"), kPriceDifferenceGoods},
                        {QStringLiteral("aname"), curOperatorName},
                        {QStringLiteral("ghs"), defaultSupplierSn()}};
    run(QStringLiteral("update jxc_lsxssp set ls_zje=:d, ls_je=:d where gl_djh=:n and g_sn=:diff"), p);
    if (db().changes() == 0)
      run(QStringLiteral("insert into jxc_lsxssp (gl_djh, ls_dj, ls_sl, ls_zje, g_sn, a_name, ls_dzl, ls_zhje, t_zp, "
                         "ghs_sn, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, ls_lsj, ls_cbj, ls_zcb) values (:n, 0, "
                         "0, :d, :diff, :aname, 1, 0, '', :ghs, :d, 0, 0, 0, 0, 0, 0, 0)"),
          p);
  } else if (csXsjgts == QLatin1String("0")) {
    // Only non-gift lines take a share; a line whose discount factor is 0 (or missing) has no
    // unit price to recompute and keeps its amounts.
    const QString sharing = QStringLiteral("gl_djh=:n and ifnull(t_zp,'')='' and ls_sl>0 and ifnull(ls_dzl,0)<>0");
    spreadDifference(
        {QStringLiteral("select count(*) from jxc_lsxssp where ") + sharing,
         QStringLiteral("update jxc_lsxssp set ls_zje=ls_zje-:s where ls_zje>=:s and ") + sharing,
         {QStringLiteral("update jxc_lsxssp set ls_taxdj=round(ls_zje/(ls_dzl*ls_sl),3) where ") + sharing,
          QStringLiteral("update jxc_lsxssp set ls_dj=round(ls_taxdj/(1+ifnull(ls_tax,0)/100.0),3) where ") + sharing,
          QStringLiteral("update jxc_lsxssp set ls_je=round(ls_dj*ls_sl,:md), ls_taxje=round(ls_zje-ls_dj*ls_sl,:md) "
                         "where gl_djh=:n and ls_sl>0")},
         QStringLiteral("select ifnull(sum(ls_zje),0) from jxc_lsxssp where gl_djh=:n"),
         QStringLiteral("update jxc_lsxsd set ls_yfje=:t, ls_sfje=:t where gl_djh=:n")},
        docNo, due, paid);
  }
  tx.commit();
}
