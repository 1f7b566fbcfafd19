/*
 * Fills the configuration globals from single-row tables and works out the values that depend on
 * them. Two tables pair column names with globals, and copyParams walks them over the current row;
 * the backup and message settings are read by position instead. loadSysParams fixes the order,
 * since the report templates need the system parameters and the member-day flag needs the points
 * settings. All loaders share one query object, so each closes it before the next opens it.
 * Failures while reading system parameters or points and message settings are swallowed, while
 * those from the rights or backup step reach the caller.
 */
#include "core/sysparams.h"

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/para.h"
#include "core/rights.h"
#include "core/sealedsecret.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"

namespace {

// Decides how paramText writes a column: Value keeps its text, Switch turns it into one of two
// fixed words.
enum class Kind { Value, Switch };

// One loaded column and the global it goes into.
struct Param {
  const char* column;
  // The table holds the global's address, so copyParams writes straight into it and each load
  // replaces the former text.
  QString* global;
  Kind kind;
};

constexpr Kind V = Kind::Value;
constexpr Kind S = Kind::Switch;

// The loaded columns of jxc_xtcs in the order of the table; the others are read by no one.
const std::initializer_list<Param> kSystemParams = {
    {"cs_cgdj", &csCgdj, V},
    {"cs_xsdj", &csXsdj, V},
    {"cs_xgdj", &csXgdj, S},
    {"cs_kc", &csKc, S},
    {"cs_ysdh", &csYsdh, S},
    {"cs_spbh", &csSpbh, S},
    {"cs_ct", &csCt, S},
    {"cs_xt", &csXt, S},
    {"cs_cgyh", &csCgyh, V},
    {"cs_xsyh", &csXsyh, V},
    {"cs_shdj", &csShdj, S},
    {"cs_shtc", &csShtc, S},
    {"cs_xjyh", &csXjyh, S},
    {"cs_cbjs", &csCbjs, V},
    {"cs_xsws", &csXsws, V},
    {"cs_zjews", &csZjews, S},
    {"cs_jews", &csJews, V},
    {"cs_posdj", &csPosdj, S},
    {"cs_tjcyjf", &csTjcyjf, S},
    {"cs_posfkws", &csPosfkws, V},
    {"cs_poshooktoday", &csPoshooktoday, S},
    {"cs_barunique", &csBarunique, S},
    {"cs_zerocost", &csZerocost, S},
    {"cs_possk", &csPossk, S},
    {"cs_xsjgts", &csXsjgts, V},
    {"cs_djsh", &csDjsh, V},
    {"cs_employ", &csEmploy, S},
    {"cs_wxzf", &csWxzf, S},
    {"cs_mchid", &csMchid, V},
    {"cs_key", &csKey, V},
    {"cs_kp", &csKp, S},
    {"cs_hs", &csHs, S},
    {"cs_tax", &csTax, V},
    {"cs_sms", &csSms, S},
    {"cs_hcj", &csHcj, S},
    {"cs_sprk", &csSprk, S},
    {"cs_spck", &csSpck, S},
    {"cs_lsj", &csLsj, S},
    {"cs_spcz", &csSpcz, S},
    {"cs_dbdj", &csDbdj, V},
    {"cs_jhzk", &csJhzk, S},
    {"cs_zdzk", &csZdzk, V},
    {"cs_ht", &csHt, S},
    {"cs_kddy", &csKddy, S},
    {"cs_fzdw", &csFzdw, S},
    {"cs_cgje", &csCgje, V},
    {"cs_xsje", &csXsje, V},
    {"cs_activate", &csActivate, S},
    {"cs_activatets", &csActivatets, V},
    {"cs_djrq", &csDjrq, V},
    {"cs_dysx", &csDysx, V},
    {"cs_cs001", &csCs001, S},
    {"cs_cs002", &csCs002, S},
    {"cs_cs003", &csCs003, S},
    {"cs_cs004", &csCs004, V},
    {"cs_cs007", &csCs007, S},
    {"cs_cs008", &csCs008, S},
    {"cs_cs009", &csCs009, S},
    {"cs_cs010", &csCs010, S},
    {"cs_cs011", &csCs011, S},
    {"cs_cs013", &csCs013, S},
    {"cs_cs014", &csCs014, S},
    {"cs_bcqdy", &csBcqdy, S},
    {"cs_djzddy", &csDjzddy, S},
    {"cs_djzddysl", &csDjzddysl, V},
    {"cs_tmzdsc", &csTmzdsc, S},
    {"cs_tmscff", &csTmscff, V},
};

// The order matters, because copyParams stops at the first column it does not find. A column that
// older databases lack belongs after the ones they have, or it would keep those from loading.
const std::initializer_list<Param> kPointsParams = {
    {"jf_jfgz", &jfJfgz, V},     {"jf_mfje", &jfMfje, V},       {"jf_djjf", &jfDjjf, S},
    {"jf_jsrjf", &jfJsrjf, V},   {"jf_jsrjl", &jfJsrjl, V},     {"jf_dbjf", &jfDbjf, V},
    {"jf_dbrq1", &jfDbrq1, V},   {"jf_dbrq2", &jfDbrq2, V},     {"jf_yelj", &jfYelj, S},
    {"jf_hysk", &jfHysk, S},     {"jf_qchy", &jfQchy, S},       {"jf_xgxf", &jfXgxf, S},
    {"jf_ick", &jfIck, S},       {"jf_icktype", &jfIcktype, V}, {"jf_srjflx", &jfSrjflx, V},
    {"jf_srjfbs", &jfSrjfbs, V}, {"jf_srjfts", &jfSrjfts, V},   {"jf_hyr", &jfHyr, V},
    {"jf_hyr1", &jfHyr1, V},     {"jf_hyr2", &jfHyr2, V},       {"jf_hyrmy1", &jfHyrmy1, V},
    {"jf_hyrmy2", &jfHyrmy2, V}, {"jf_hyrzk", &jfHyrzk, V},
};

// openSelect opens its statement on this same query, which is why the loaders take the reference
// first and then read their fields from it. Opening another select before the fields are read
// would replace the row.
qdb::Query& selectQuery() { return F_DataModule->QuerySelect; }

// Switches read as the text "True" / "False" (empty when null), other columns as their text.
QString paramText(const qdb::Field& field, Kind kind) {
  // Going through asBool gives a switch one spelling, however the column stores it, and "False" is
  // a word strToBool recognises.
  if (kind == Kind::Value || field.isNull()) return field.asText();
  return field.asBool() ? QStringLiteral("True") : QStringLiteral("False");
}

// Copies the current row into the globals in order; a column the row lacks (a database not
// yet upgraded) ends the copy, leaving the rest at their old values.
void copyParams(const qdb::Query& q, const std::initializer_list<Param>& params) {
  for (const Param& p : params) {
    // Found by name, as "select *" returns the columns in the database's order, not in that of the
    // list.
    const int column = q.columnIndex(QLatin1String(p.column));
    if (column < 0) return;
    *p.global = paramText(q.field(column), p.kind);
  }
}

void loadSystemParams() {
  try {
    qdb::Query& q = selectQuery();
    openSelect(QStringLiteral("select * from jxc_xtcs order by id limit 1"));
    // An empty table leaves the globals as they were; the defaults below still apply.
    if (!q.eof()) copyParams(q, kSystemParams);
    q.close();
  } catch (const std::exception&) {
    // A database not yet upgraded runs with the parameters read so far.
  }
  // From here on the code also runs after a failed read. An empty text keeps the number of
  // decimals already set, while a text that is not a number becomes 0 through toInt.
  if (!csCbjs.isEmpty()) qtyDecimals = csCbjs.toInt();
  if (!csXsws.isEmpty()) moneyDecimals = csXsws.toInt();
  if (csZdzk.isEmpty()) csZdzk = QStringLiteral("0");
  if (csJews.isEmpty()) csJews = QStringLiteral("2");
  if (csDjrq.isEmpty()) csDjrq = QStringLiteral("0");
  // Turns the column's code into the speed itself: "0" gives 2400, and anything else, an empty
  // text included, gives 9600.
  csCs004 = csCs004 == u"0" ? QStringLiteral("2400") : QStringLiteral("9600");
}

// Relies on csLsj and csDbdj being loaded and on the rights of the current operator. Later
// assignments win over earlier ones, so the order of the blocks is the order of precedence.
void deriveRightsAndTemplates() {
  canSeeCost = checkRight(QStringLiteral("qtcz"), 7);
  canChangeDocDate = checkRight(QStringLiteral("qtcz"), 8);
  canSeePrice = checkRight(QStringLiteral("qtcz"), 9);
  canSeeSaleCost = checkRight(QStringLiteral("xsgl"), 17);

  // The plain templates are set first on each call, so that a reload under other rights or
  // parameters does not keep a variant chosen before.
  rptSale = QStringLiteral("spxs.fr3");
  rptSaleReturn = QStringLiteral("xsth.fr3");
  rptTransfer = QStringLiteral("kcdbd.fr3");
  rptPurchase = QStringLiteral("cgjh.fr3");
  rptPurchaseReturn = QStringLiteral("cgth.fr3");
  if (strToBool(csLsj)) {
    rptSale = QStringLiteral("spxs2.fr3");
    rptSaleReturn = QStringLiteral("xsth2.fr3");
  }
  if (csDbdj == u"1") rptTransfer = QStringLiteral("kcdbd2.fr3");
  if (!canSeeCost) {
    rptPurchase = QStringLiteral("cgjh2.fr3");
    rptPurchaseReturn = QStringLiteral("cgth2.fr3");
  }
  // Comes after the csLsj block on purpose: with retail prices switched on but no right to see
  // prices, rptSale ends as spxs4.fr3, not spxs2.fr3.
  if (!canSeePrice) {
    rptSale = QStringLiteral("spxs4.fr3");
    rptSaleReturn = QStringLiteral("xsth4.fr3");
  }
}

void loadBackup() {
  qdb::Query& q = selectQuery();
  openSelect(QStringLiteral("select back_sj, back_auto, back_exit from jxc_backup order by id limit 1"));
  // A new database has no backup row until the backup settings are saved: nothing automatic.
  backSj = static_cast<int>(q.field(0).asInteger());
  // These two hold "1" or "0", unlike the switches copied by copyParams, which hold "True" or
  // "False".
  backAuto = q.field(1).asBool() ? QStringLiteral("1") : QStringLiteral("0");
  backExit = q.field(2).asBool() ? QStringLiteral("1") : QStringLiteral("0");
  q.close();
}

// Both modes compare text, with both ends included. That works only for zero-padded values: on the
// 9th, "09" lies between "05" and "10", but it would sort before an unpadded "5". A first day
// after the last, such as "28" to "03", matches no day, and any mode other than "1" and "2" gives
// false.
bool isMemberDay(const QDate& today) {
  if (jfHyr == u"1") {
    const QString day = today.toString(QStringLiteral("dd"));
    return day >= jfHyrmy1 && day <= jfHyrmy2;
  }
  if (jfHyr == u"2") {
    const QString date = today.toString(QStringLiteral("yyyy-MM-dd"));
    return date >= jfHyr1 && date <= jfHyr2;
  }
  return false;
}

void loadPointsAndMemberDay() {
  // Cleared before anything can fail, so a "1" from an earlier load does not outlive its day.
  memberDayToday.clear();
  try {
    qdb::Query& q = selectQuery();
    openSelect(QStringLiteral("select * from jxc_jfsz order by id limit 1"));
    if (!q.eof()) copyParams(q, kPointsParams);
    q.close();
    // Has to follow copyParams, whose values isMemberDay reads. It also precedes the message
    // settings, so a failure there does not cost the flag.
    if (isMemberDay(qos::Clock::today())) memberDayToday = QStringLiteral("1");
    loadSmsParams();
  } catch (const std::exception&) {
    // Points and message settings that can't be read leave the member functions as they were.
  }
}

}  // namespace

void loadSysParams() {
  projectName = QStringLiteral("quarrow");
  productTitle = QStringLiteral("沧朴");
  forgetOwnCompany();
  // Must come before deriveRightsAndTemplates, which picks templates by csLsj and csDbdj.
  loadSystemParams();
  deriveRightsAndTemplates();
  loadBackup();
  loadPointsAndMemberDay();
}

void loadSmsParams() {
  // Emptied up front, so a missing row or a failing select leaves no sign, user or password from
  // an earlier load. Errors are not caught here; a direct caller has to expect them.
  for (QString* g : {&smsSign, &smsUser, &smsPwd, &smsTopupNote, &smsSaleNote}) g->clear();
  qdb::Query& q = selectQuery();
  openSelect(
      QStringLiteral("select sms_sign, sms_user, sms_pwd, sms_cznote, sms_xfnote from jxc_smscs order by id limit 1"));
  if (!q.eof()) {
    smsSign = q.field(0).asText();
    smsUser = q.field(1).asText();
    // The purpose has to be the one the password was sealed under, so changing that constant would
    // make stored passwords load as empty.
    smsPwd = core::unsealSecret(q.field(2).asText(), kSmsPasswordPurpose).text;
    smsTopupNote = q.field(3).asText();
    smsSaleNote = q.field(4).asText();
  }
  q.close();
}

// Anything not listed counts as on: "1" and "True", but also "false" in lower case, "00" or a
// single space.
bool strToBool(const QString& text) {
  return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("False"));
}
