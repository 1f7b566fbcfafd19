/*
 * Fills a map of report variables from one saved document, so that a report template can show its
 * header, partner and amounts. setPrintVars compares the kind with the rows of kPartnerKinds first
 * and hands a match to setPartnerDoc; the other kinds go to a routine of their own. These routines
 * open a select, copy its columns into the map as text and close it again. The select is shared
 * state, so a value needed after the close has to be copied out before it. Stock kinds add to what
 * the map already holds, while partner kinds and the customer loan start it afresh.
 */
#include "core/printvars.h"

#include <QStringList>
#include <QVector>

#include "core/amounts.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/moneywords.h"
#include "core/numberformat.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace {

// The documents with a partner: one header table, one column prefix, a few optional groups.
struct PartnerDocKind {
  // Compared with the kind passed to setPrintVars. The names in this struct are spliced into SQL
  // text, so they must stay fixed literals.
  const char* kind;
  const char* table;
  const char* keyColumn;
  const char* prefix;  // j, th, ls
  const char* dateColumn;
  bool account;          // Kmmc
  const char* secondNo;  // gldjh2's column, or ""
  bool charges;          // yunfei, baozfei, fpno, xxyh
  bool amounts;          // xxyf, xxsf
  bool supplier;         // else customer
  bool customerNote;     // khNote
  // None sets no balance variables. Current shows the customer's present balance in both khqk and
  // ljqkje. Rule starts from the same figure and then moves one of the two by this document's due
  // less paid, depending on its status.
  enum Balance { None, Rule, Current } balance;
  bool negated;  // a customer return stores its amounts negative
};

// Values follow the field order of PartnerDocKind, so a field added in the middle shifts every
// row. For example "spxs" reads jxc_lsxsd by gl_djh, takes its columns from ls_, also prints
// gl_djh2 and uses the Rule balance.
const PartnerDocKind kPartnerKinds[] = {
    {"cgjh", "jxc_jhd", "j_sn", "j", "j_jhrq", true, "j_sn2", true, true, true, false, PartnerDocKind::None, false},
    {"cgth", "jxc_thd", "gl_djh", "th", "th_thrq", true, "", false, false, true, false, PartnerDocKind::None, false},
    {"spxs", "jxc_lsxsd", "gl_djh", "ls", "ls_xsrq", true, "gl_djh2", true, true, false, true, PartnerDocKind::Rule,
     false},
    {"xsth", "jxc_xsthd", "gl_djh", "th", "th_xsrq", true, "", false, false, false, false, PartnerDocKind::Rule, true},
    {"xshh", "jxc_xshhd", "gl_djh", "ls", "ls_xsrq", false, "gl_djh2", false, true, false, true, PartnerDocKind::Rule,
     false},
    {"cgd", "jxc_cgd", "gl_djh", "j", "j_jhrq", true, "", false, true, true, false, PartnerDocKind::None, false},
    {"spdd", "jxc_xsd", "gl_djh", "ls", "ls_xsrq", true, "", false, true, false, true, PartnerDocKind::Current, false},
};

// Latin-1 is enough because the table above holds only ASCII names.
QString str(const char* s) { return QString::fromLatin1(s); }

// The number is bound under "no", so the statement passed in has to use :no for it.
void selectFirst(const QString& sql, const QString& docNo) { openSelect(sql, {{QStringLiteral("no"), docNo}}); }

void closeSelect() { F_DataModule->QuerySelect.close(); }

// Clearing comes first, so nothing of a document printed earlier shows through. It also means this
// has to run before any other variable is set.
void setCompany(PrintVariables& vars) {
  vars.clear();
  vars[QStringLiteral("comName")] = ownCompany().name;
  vars[QStringLiteral("comTele")] = ownCompany().tele;
  vars[QStringLiteral("comAddress")] = ownCompany().address;
}

// A stored amount or quantity as the prints show it (the money or quantity format); an empty
// value stays empty.
QString printedMoney(const QString& stored) {
  return stored.trimmed().isEmpty() ? stored : moneyText(stored.toDouble());
}
QString printedQty(const QString& stored) { return stored.trimmed().isEmpty() ? stored : qtyText(stored.toDouble()); }

QString negatedText(const QString& amount) {
  if (amount.trimmed().isEmpty()) return amount;
  return qdb::Field::numberText(-amount.toDouble());
}

// Works in two passes: the header row with its warehouse and user, then the partner's own row. The
// due, the paid amount and the partner's key are carried between them in locals.
void setPartnerDoc(PrintVariables& vars, const QString& docNo, const PartnerDocKind& k) {
  setCompany(vars);
  // With the prefix "ls" this is "ls_", so p + "sfje" names the column ls_sfje.
  const QString p = str(k.prefix) + QLatin1Char('_');
  // The pv_ aliases keep the joined names apart from the columns that h.* brings in. The joins are
  // inner, so a header is found only together with its warehouse and its user. Table and key
  // column come from kPartnerKinds, while the number is bound.
  selectFirst(QStringLiteral("select h.*, c.ck_name as pv_ck_name, u.u_name as pv_u_name from %1 h "
                             "join jxc_ckxx c on c.ck_sn = h.ck_sn join jxc_user u on u.u_sn = h.u_sn "
                             "where h.%2 = :no")
                  .arg(str(k.table), str(k.keyColumn)),
              docNo);
  vars[QStringLiteral("ckName")] = selectedText(QStringLiteral("pv_ck_name"));
  vars[QStringLiteral("jhDate")] = selectedText(str(k.dateColumn));
  vars[QStringLiteral("uName")] = selectedText(QStringLiteral("pv_u_name"));
  // Nothing paid or refunded went through an account: the print names none.
  if (k.account)
    vars[QStringLiteral("Kmmc")] = isZeroMoney(selectedText(p + "sfje").toDouble()) ? QString()
                                                                                    : selectedText(p + "kmmc");
  vars[QStringLiteral("Note")] = selectedText(p + "note");
  // A kind without a second number leaves gldjh2 out of the map instead of setting it empty.
  if (*k.secondNo) vars[QStringLiteral("gldjh2")] = selectedText(str(k.secondNo));
  if (k.charges) {
    vars[QStringLiteral("yunfei")] = printedMoney(selectedText(p + "yf"));
    vars[QStringLiteral("baozfei")] = printedMoney(selectedText(p + "bzf"));
    vars[QStringLiteral("fpno")] = selectedText(p + "fpno");
  }
  vars[QStringLiteral("checker")] = selectedText(p + "checker");
  vars[QStringLiteral("chkrq")] = selectedText(p + "chkrq");
  if (k.charges) vars[QStringLiteral("xxyh")] = printedMoney(selectedText(p + "yhje"));
  // Read even for kinds that print no xxyf and xxsf, because the amounts in words and the Rule
  // balance need them too.
  const QString due = selectedText(p + "yfje");
  const QString paid = selectedText(p + "sfje");
  if (k.amounts) {
    vars[QStringLiteral("xxyf")] = printedMoney(due);
    vars[QStringLiteral("xxsf")] = printedMoney(paid);
  }
  // The words are made from the positive amount: a customer return stored as "-120" is worded as
  // 120. The signed due and paid stay as they are for the balance below.
  const QString dueWords = moneyToChinese(k.negated ? negatedText(due) : due);
  const QString paidWords = moneyToChinese(k.negated ? negatedText(paid) : paid);

  // Must be read while the header is still open; it is the key for both the balance and the
  // partner select.
  const QString partnerSn = selectedText(k.supplier ? QStringLiteral("ghs_sn") : QStringLiteral("kh_sn"));
  if (k.balance != PartnerDocKind::None) {
    // Only customer kinds have a balance setting other than None, so the key here is a customer's
    // and "kh" fits. A supplier kind given a balance would need another argument.
    const QString b = currentBalance(partnerSn, QStringLiteral("kh"));
    vars[QStringLiteral("khqk")] = printedMoney(b);
    vars[QStringLiteral("ljqkje")] = printedMoney(b);
    // khqk is the balance before the document and ljqkje the one after it. With due 300 and paid
    // 100, status "0" and a balance of 500 leave khqk at 500 and make ljqkje 700. With status "1"
    // and a balance of 700, ljqkje stays 700 and khqk becomes 500. Under another status or another
    // jsfs value both show the plain balance.
    if (k.balance == PartnerDocKind::Rule) {
      const QString status = selectedText(p + "status");
      const bool onAccount = selectedText(p + "jsfs") == QLatin1String("1");
      // The stored signs are kept here: a return with due -300 and paid -100 moves the balance by
      // -200, so it lowers ljqkje or raises khqk.
      const double dueNo = due.toDouble(), paidNo = paid.toDouble(), bNo = b.toDouble();
      if (status == QLatin1String("0") && onAccount) vars[QStringLiteral("ljqkje")] = moneyText(bNo + dueNo - paidNo);
      if (status == QLatin1String("1") && onAccount) vars[QStringLiteral("khqk")] = moneyText(bNo - dueNo + paidNo);
    }
  }
  // The header's columns can't be read past this point, as the partner select below takes over.
  closeSelect();

  // Partner details come from the partner's present record, not from the document, so a later
  // print shows a changed phone or address.
  if (k.supplier) {
    openSelect(QStringLiteral("select * from jxc_ghsxx where ghs_sn = :sn"), {{QStringLiteral("sn"), partnerSn}});
    vars[QStringLiteral("ghsName")] = selectedText(QStringLiteral("ghs_name"));
    vars[QStringLiteral("ghsLxr")] = selectedText(QStringLiteral("ghs_lxr"));
    vars[QStringLiteral("ghsTele")] = selectedText(QStringLiteral("ghs_tele"));
    vars[QStringLiteral("ghsAddress")] = selectedText(QStringLiteral("ghs_address"));
  } else {
    openSelect(QStringLiteral("select * from jxc_khxx where kh_sn = :sn"), {{QStringLiteral("sn"), partnerSn}});
    vars[QStringLiteral("khName")] = selectedText(QStringLiteral("kh_name"));
    vars[QStringLiteral("khLxr")] = selectedText(QStringLiteral("kh_lxr"));
    vars[QStringLiteral("khTele")] = selectedText(QStringLiteral("kh_tele"));
    vars[QStringLiteral("khAddress")] = selectedText(QStringLiteral("kh_address"));
    if (k.customerNote) vars[QStringLiteral("khNote")] = selectedText(QStringLiteral("kh_note"));
  }
  closeSelect();
  // Set for every partner kind, including those that leave out the figures xxyf and xxsf.
  vars[QStringLiteral("yf")] = dueWords;
  vars[QStringLiteral("sf")] = paidWords;
}

void setTransfer(PrintVariables& vars, const QString& docNo) {
  // The value is worked out from the goods' present g_sj, not from a price on the lines: 2 pieces
  // at 10 and 3 at 5 give 35. A changed g_sj therefore changes the amount on a later print.
  const QString value = queryValue(QStringLiteral("select sum(d.db_sl * g.g_sj) from jxc_dbsp d "
                                                  "join jxc_goods g on g.g_sn = d.g_sn where d.gl_djh = :no"),
                                   {{QStringLiteral("no"), docNo}});
  vars[QStringLiteral("yf")] = moneyToChinese(value);
  // The warehouse table is joined twice, as o for the sending and i for the receiving side. Both
  // yield a ck_name, hence the two aliases.
  selectFirst(QStringLiteral("select h.*, o.ck_name as pv_ck_out, i.ck_name as pv_ck_in, u.u_name as pv_u_name "
                             "from jxc_kcdbd h join jxc_ckxx o on o.ck_sn = h.ck_out "
                             "join jxc_ckxx i on i.ck_sn = h.ck_in join jxc_user u on u.u_sn = h.u_sn "
                             "where h.gl_djh = :no"),
              docNo);
  vars[QStringLiteral("jhDate")] = selectedText(QStringLiteral("db_dbrq"));
  vars[QStringLiteral("uName")] = selectedText(QStringLiteral("pv_u_name"));
  vars[QStringLiteral("ckOut")] = selectedText(QStringLiteral("pv_ck_out"));
  vars[QStringLiteral("ckIn")] = selectedText(QStringLiteral("pv_ck_in"));
  vars[QStringLiteral("Note")] = selectedText(QStringLiteral("db_note"));
  closeSelect();
}

// Split ("cf") and bundle ("kb"): the same variable names for both.
void setAssembly(PrintVariables& vars, const QString& docNo, const QString& table, const QString& p,
                 const QString& dateColumn) {
  // %1 is the table and %2 the column prefix, so "kb_" gives h.kb_cbj * h.kb_sl, for example 12.5
  // * 4 = 50. If several headers carry the number, the one with the highest id is printed.
  selectFirst(QStringLiteral("select h.*, h.%2cbj * h.%2sl as pv_zje, g.g_name as pv_g_name, g.g_sn as pv_g_sn, "
                             "g.dw_name as pv_dw_name, g.gg_name as pv_gg_name, g.color_name as pv_color_name, "
                             "c.ck_name as pv_ck_name, u.u_name as pv_u_name from %1 h "
                             "join jxc_goods g on g.g_sn = h.g_sn join jxc_ckxx c on c.ck_sn = h.ck_sn "
                             "join jxc_user u on u.u_sn = h.u_sn where h.gl_djh = :no order by h.id desc limit 1")
                  .arg(table, p),
              docNo);
  vars[QStringLiteral("jhDate")] = selectedText(dateColumn);
  vars[QStringLiteral("aName")] = selectedText(QStringLiteral("a_name"));
  vars[QStringLiteral("ckName")] = selectedText(QStringLiteral("pv_ck_name"));
  vars[QStringLiteral("uName")] = selectedText(QStringLiteral("pv_u_name"));
  vars[QStringLiteral("gName")] = selectedText(QStringLiteral("pv_g_name"));
  vars[QStringLiteral("gSn")] = selectedText(QStringLiteral("pv_g_sn"));
  vars[QStringLiteral("dwName")] = selectedText(QStringLiteral("pv_dw_name"));
  vars[QStringLiteral("ggName")] = selectedText(QStringLiteral("pv_gg_name"));
  vars[QStringLiteral("colorName")] = selectedText(QStringLiteral("pv_color_name"));
  vars[QStringLiteral("cfCbj")] = printedMoney(selectedText(p + "cbj"));
  vars[QStringLiteral("cfSl")] = printedQty(selectedText(p + "sl"));
  vars[QStringLiteral("cfZje")] = printedMoney(selectedText(QStringLiteral("pv_zje")));
  vars[QStringLiteral("cfNote")] = selectedText(p + "note");
  closeSelect();
}

// Loss ("bs") and overflow ("by").
void setLossOrOverflow(PrintVariables& vars, const QString& docNo, const QString& table, const QString& p,
                       const QString& dateColumn, const QString& title) {
  // Set before the select, so the title is there even when the number finds no header.
  vars[QStringLiteral("title")] = title;
  selectFirst(QStringLiteral("select h.*, c.ck_name as pv_ck_name, u.u_name as pv_u_name from %1 h "
                             "join jxc_ckxx c on c.ck_sn = h.ck_sn join jxc_user u on u.u_sn = h.u_sn "
                             "where h.gl_djh = :no")
                  .arg(table),
              docNo);
  vars[QStringLiteral("jhDate")] = selectedText(dateColumn);
  vars[QStringLiteral("aName")] = selectedText(QStringLiteral("a_name"));
  vars[QStringLiteral("ckName")] = selectedText(QStringLiteral("pv_ck_name"));
  vars[QStringLiteral("uName")] = selectedText(QStringLiteral("pv_u_name"));
  vars[QStringLiteral("dNote")] = selectedText(p + "note");
  closeSelect();
}

void setStocktaking(PrintVariables& vars, const QString& docNo) {
  // Neither warehouse nor user is joined, so ckName and uName keep whatever the map held before.
  selectFirst(QStringLiteral("select * from jxc_kcpd where gl_djh = :no"), docNo);
  vars[QStringLiteral("jhDate")] = selectedText(QStringLiteral("pd_rq"));
  vars[QStringLiteral("Note")] = selectedText(QStringLiteral("pd_note"));
  closeSelect();
}

void setCustomerLoan(PrintVariables& vars, const QString& docNo) {
  setCompany(vars);
  // The first two characters of the number decide the title: "HH" prints as a return, anything
  // else as a loan.
  vars[QStringLiteral("djName")] = docNo.left(2) == QLatin1String("HH") ? QStringLiteral("还货")
                                                                        : QStringLiteral("借货");
  // The customer is joined into the header select, so unlike setPartnerDoc no second select is
  // needed.
  selectFirst(QStringLiteral("select h.*, c.ck_name as pv_ck_name, u.u_name as pv_u_name, k.kh_name as pv_kh_name, "
                             "k.kh_lxr as pv_kh_lxr, k.kh_tele as pv_kh_tele, k.kh_address as pv_kh_address "
                             "from jxc_khjh h join jxc_ckxx c on c.ck_sn = h.ck_sn join jxc_user u on u.u_sn = h.u_sn "
                             "join jxc_khxx k on k.kh_sn = h.kh_sn where h.gl_djh = :no"),
              docNo);
  vars[QStringLiteral("ckName")] = selectedText(QStringLiteral("pv_ck_name"));
  vars[QStringLiteral("jhDate")] = selectedText(QStringLiteral("jh_rq"));
  vars[QStringLiteral("Note")] = selectedText(QStringLiteral("jh_note"));
  vars[QStringLiteral("uName")] = selectedText(QStringLiteral("pv_u_name"));
  vars[QStringLiteral("khName")] = selectedText(QStringLiteral("pv_kh_name"));
  vars[QStringLiteral("khLxr")] = selectedText(QStringLiteral("pv_kh_lxr"));
  vars[QStringLiteral("khTele")] = selectedText(QStringLiteral("pv_kh_tele"));
  vars[QStringLiteral("khAddress")] = selectedText(QStringLiteral("pv_kh_address"));
  closeSelect();
}

}  // namespace

// Kinds are compared exactly, including case. The kind only picks a branch and never becomes part
// of a statement; the table names and column prefixes passed on are literals.
void setPrintVars(PrintVariables& vars, const QString& docNo, const QString& kind) {
  for (const PartnerDocKind& k : kPartnerKinds)
    if (kind == QLatin1String(k.kind)) return setPartnerDoc(vars, docNo, k);
  if (kind == QLatin1String("kcdb")) return setTransfer(vars, docNo);
  if (kind == QLatin1String("spcf"))
    return setAssembly(vars, docNo, QStringLiteral("jxc_cfd"), QStringLiteral("cf_"), QStringLiteral("cf_cfrq"));
  if (kind == QLatin1String("spkb"))
    return setAssembly(vars, docNo, QStringLiteral("jxc_kbd"), QStringLiteral("kb_"), QStringLiteral("kb_kbrq"));
  if (kind == QLatin1String("spbs"))
    return setLossOrOverflow(vars, docNo, QStringLiteral("jxc_bsd"), QStringLiteral("bs_"), QStringLiteral("bs_bsrq"),
                             QStringLiteral("商品报损单"));
  if (kind == QLatin1String("spby"))
    return setLossOrOverflow(vars, docNo, QStringLiteral("jxc_byd"), QStringLiteral("by_"), QStringLiteral("by_byrq"),
                             QStringLiteral("商品报溢单"));
  if (kind == QLatin1String("kcpd")) return setStocktaking(vars, docNo);
  if (kind == QLatin1String("khjh")) return setCustomerLoan(vars, docNo);
}
