/*
 * Lists, stores and deletes customers and suppliers with one set of functions: the PartnerKind
 * passed in supplies the table, column prefix and texts spliced into the SQL, while typed values
 * travel as bound parameters. A partner's opening amount lives as one row in the document table
 * jxc_ysyfk_dj and its copy in the ledger jxc_ysyfk, both recognised by the kind's openingText.
 * Adding writes that pair and modifying updates it; rebalanceAccount then brings the balances into
 * line. The helpers in the unnamed namespace open no transaction and run inside the caller's. A
 * delete must be preceded by partnerDeleteRefusal, because deletePartner itself checks nothing.
 */
#include "basicdata/partners/customersupplier.h"

#include "basicdata/staff/warehousebinding.h"
#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/textsafety.h"
#include "core/zones.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

// The values are positional and follow the field order of PartnerKind. All its fields are QString,
// so two swapped lines would still compile and put a text where a column name belongs. The object
// is built at the first call and lives until the program ends, so the reference may be kept.
const PartnerKind& customerKind() {
  static const PartnerKind kind{u"kh"_s,
                                u"jxc_khxx"_s,
                                u"客户"_s,
                                u"客户名称必须填写！"_s,
                                u"客户已经存在，确认重复添加吗？"_s,
                                u"客户已经存在，确认可以重复吗？"_s,
                                u"该客户已发生过业务，不能删除！"_s,
                                u"该客户为系统内置客户，不能删除！"_s,
                                u"您确定要删除当前客户吗！"_s,
                                u"kt_name"_s,
                                u"YS"_s,
                                u"期初应收款"_s,
                                u"客户的期初应收款"_s,
                                u"我方应收金额"_s,
                                u"khxx.fr3"_s};
  return kind;
}

// openingText is more than a caption: it is stored in k_djtxt and compared there to find the
// opening row. Rewording it would leave the opening rows already stored unrecognised, so their
// amounts could no longer be edited and deleting the partner would be refused.
const PartnerKind& supplierKind() {
  static const PartnerKind kind{u"ghs"_s,
                                u"jxc_ghsxx"_s,
                                u"供货商"_s,
                                u"供货商名称必须填写！"_s,
                                u"供货商名称已经存在，确认重复添加吗？"_s,
                                u"供货商名称已经存在，确认可以重复吗？"_s,
                                u"该供货商已发生过业务，不能删除！"_s,
                                u"该供货商为系统内置供货商，不能删除！"_s,
                                u"您确定要删除当前供货商吗！"_s,
                                u"gt_name"_s,
                                u"YF"_s,
                                u"期初应付款"_s,
                                u"供货商的期初应付款"_s,
                                u"我方应付金额"_s,
                                u"ghsxx.fr3"_s};
  return kind;
}

qdb::Query& PartnerKind::query() const { return isCustomer() ? F_DataModule->Q_Khxx : F_DataModule->Q_Ghsxx; }

qdb::QueryModel& PartnerKind::model() const { return isCustomer() ? F_DataModule->D_Khxx : F_DataModule->D_Ghsxx; }

// The quick text doesn't count. As soon as one of these six is filled, openPartnerListQuery builds
// its conditions from them and ignores quick.
bool PartnerCriteria::detailed() const {
  for (const QString* s : {&name, &contact, &tele, &address, &type, &zone})
    if (!s->isEmpty()) return true;
  return false;
}

namespace {

qdb::Database& db() { return F_DataModule->ADOConn; }

// The list's columns in the order the grid shows them, the hidden ones last.
QString listColumns(const PartnerKind& k) {
  // The result ends after the from clause, so the caller can append its where directly, and its
  // conditions rely on the alias a. For customers ktname is the type's present name from
  // jxc_khtype, while a.kt_name is the copy stored with the customer, which is the one searched.
  if (k.isCustomer())
    return u"a.kh_sn, a.kh_name, a.kh_lxr, a.kh_tele, b.kt_name as ktname, a.z_name, a.kh_lwje, a.kh_address, "
           "a.kh_default, a.kh_forbid, a.kh_jm, a.kh_note, a.kh_uname, a.ck_name, a.id, a.kh_usn, a.kt_sn, "
           "a.kt_name, a.kh_pl, a.ck_sn from jxc_khxx a inner join jxc_khtype b on a.kt_sn = b.kt_sn"_s;
  return u"a.ghs_sn, a.ghs_name, a.ghs_lxr, a.ghs_tele, a.gt_name, a.z_name, a.ghs_lwje, a.ghs_address, "
         "a.ghs_default, a.ghs_forbid, a.ghs_jm, a.ghs_note, a.ck_name, a.id, a.ghs_pl, a.ck_sn from jxc_ghsxx a"_s;
}

// " and (c1 like :p escape '\' or c2 ...)" for a non-empty text.
QString containsAny(const QStringList& columns, const QString& param, const QString& text, QVariantMap& params) {
  // An empty text adds neither condition nor parameter. For the column a.kh_name and the parameter
  // c0 the result is " and (a.kh_name like :c0 escape '\')"; several columns share the one
  // parameter. The leading "and" needs a where clause before it.
  if (text.isEmpty()) return {};
  QStringList parts;
  for (const QString& c : columns) parts << c + u" like :"_s + param + u" escape '\\'"_s;
  params.insert(param, qdb::containsPattern(text));
  return u" and ("_s + parts.join(u" or "_s) + u')';
}

// The keys are the parameter names of both the insert in addPartner and the update built from
// assignments(), so a renamed key must change in both statements. The type number and the staff
// lists are bound for customers only, as the supplier statements have no placeholders for them.
QVariantMap recordValues(const PartnerKind& k, const PartnerRecord& r) {
  QVariantMap v{{u"name"_s, r.name},        {u"jm"_s, r.shortCode},           {u"lxr"_s, r.contact},
                {u"tele"_s, r.tele},        {u"address"_s, r.address},        {u"note"_s, r.note},
                {u"lwje"_s, r.amount},      {u"dflt"_s, r.isDefault ? 1 : 0}, {u"forbid"_s, r.forbidden ? 1 : 0},
                {u"zone"_s, r.zone},        {u"cksn"_s, r.warehouseSn},       {u"ckname"_s, r.warehouseName},
                {u"typename"_s, r.typeName}};
  if (k.isCustomer()) {
    v.insert(u"typesn"_s, r.typeSn);
    v.insert(u"uname"_s, r.staffNames);
    v.insert(u"usn"_s, r.staffSns);
  }
  return v;
}

// "kh_name = :name, ..." for every field a modify stores: all but the balance, which is the
// postings'.
QString assignments(const PartnerKind& k) {
  // The prefix replaces every %1, while z_name, ck_sn and ck_name are called the same in both
  // tables and stay bare. A field added here needs its value in recordValues and its place in
  // addPartner's insert.
  QString set =
      u"%1_name = :name, %1_jm = :jm, %1_lxr = :lxr, %1_tele = :tele, %1_address = :address, "
      "%1_note = :note, %1_default = :dflt, %1_forbid = :forbid, z_name = :zone, "
      "ck_sn = :cksn, ck_name = :ckname"_s.arg(k.kind);
  set += k.isCustomer() ? u", kt_sn = :typesn, kt_name = :typename, kh_uname = :uname, kh_usn = :usn"_s
                        : u", gt_name = :typename"_s;
  return set;
}

// Clears the flag on every row of the table, so it has to run before the statement that sets it
// for the new default. Run afterwards, it would leave no default partner at all.
void clearDefaultFlag(const PartnerKind& k) { execSql(u"update %1 set %2 = 0"_s.arg(k.table, k.column(u"default"_s))); }

// The partner row must already exist, since the closing rebalance also brings its stored balance
// into line. The document row is written first and the ledger row copied from it.
void writeOpeningAmount(const PartnerKind& k, const QString& sn, double amount, const QString& note) {
  const QVariantMap partner{{u"type"_s, k.kind}, {u"sn"_s, sn}};
  // Whatever is stored under this number goes first, so the opening row stands alone. The k_type
  // condition matters because customers and suppliers are numbered separately and can share a
  // number, as the built-in 100001 shows.
  execSql(u"delete from jxc_ysyfk_dj where k_type = :type and k_ghskh = :sn"_s, partner);
  execSql(u"delete from jxc_ysyfk where k_type = :type and k_ghskh = :sn"_s, partner);
  // The date is taken once, so the document number, the row's k_rq and the start of the
  // rebalancing agree even when midnight passes in between.
  const QString today = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
  const QString docNo = nextDocNoForDate(u"jxc_ysyfk"_s, u"gl_djh"_s, k.openingPrefix, today);
  execSql(
      u"insert into jxc_ysyfk_dj (k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, k_qcje, k_ljje, k_yfje, "
      "k_type, k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh, k_check, k_checker, k_chkrq) values (:sn, "
      ":operator, :staff, :text, 0, 0, 0, :amount, :amount, :type, :prefix, :text, :note, 1, :today, :docno, "
      "1, :operator, :today)"_s,
      {{u"sn"_s, sn},
       {u"operator"_s, curOperatorName},
       {u"staff"_s, firstStaffSn()},
       {u"text"_s, k.openingText},
       {u"amount"_s, amount},
       {u"type"_s, k.kind},
       {u"prefix"_s, k.openingPrefix},
       {u"note"_s, note.isEmpty() ? k.openingNote : note},
       {u"today"_s, today},
       {u"docno"_s, docNo}});
  // Copying by document number gives both tables the same values without binding them twice. The
  // three check columns are left out of the copy.
  execSql(
      u"insert into jxc_ysyfk (k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, k_qcje, k_ljje, k_yfje, k_type, "
      "k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh) select k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, "
      "k_qcje, k_ljje, k_yfje, k_type, k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh from jxc_ysyfk_dj "
      "where gl_djh = :docno"_s,
      {{u"docno"_s, docNo}});
  // The running balance and the partner's stored balance follow from the ledger.
  rebalanceAccount(sn, k.kind, today);
}

// Sets both amount columns in both tables and leaves the running balance as it was: the caller
// must rebalance afterwards. Without an opening row nothing matches and nothing changes.
void updateOpeningAmount(const PartnerKind& k, const QString& sn, double amount) {
  const QVariantMap values{{u"type"_s, k.kind}, {u"sn"_s, sn}, {u"text"_s, k.openingText}, {u"amount"_s, amount}};
  for (const QString& table : {u"jxc_ysyfk"_s, u"jxc_ysyfk_dj"_s})
    execSql(
        u"update %1 set k_ljje = :amount, k_yfje = :amount where k_type = :type and k_ghskh = :sn "
        "and k_djtxt = :text"_s.arg(table),
        values);
}

}  // namespace

// "where 1 = 1" lets every following condition start with "and", whether or not the warehouse
// clause or a criterion adds anything.
void openPartnerListQuery(const PartnerKind& k, const PartnerCriteria& c) {
  QVariantMap params;
  QString sql = u"select "_s + listColumns(k) + u" where 1 = 1"_s + warehouseScopeClause(u"a.ck_sn"_s, params);
  // Each typed text in the form its column stores it: names, contacts and phone numbers as typed
  // (safeName), the address shaped (safeText); the type and zone are chosen as they are stored.
  if (c.detailed()) {
    const QList<QPair<QString, QString>> criteria{{k.column(u"name"_s), safeName(c.name)},
                                                  {k.column(u"lxr"_s), safeName(c.contact)},
                                                  {k.column(u"tele"_s), safeName(c.tele)},
                                                  {k.column(u"address"_s), safeText(c.address)},
                                                  {k.typeColumn, c.type},
                                                  {u"z_name"_s, c.zone}};
    int n = 0;
    // The counter advances for empty criteria too, so the name is c0 and the region c5 whatever
    // else is filled. A search by name and region alone binds just c0 and c5.
    for (const auto& [column, text] : criteria) sql += containsAny({u"a."_s + column}, u"c%1"_s.arg(n++), text, params);
  } else if (const QString quick = safeName(c.quick); !quick.isEmpty()) {
    QStringList columns;
    for (const QString& s : {u"sn"_s, u"name"_s, u"jm"_s, u"lxr"_s, u"tele"_s}) columns << u"a."_s + k.column(s);
    const QString address = u"a."_s + k.column(u"address"_s);
    params.insert(u"quick"_s, qdb::containsPattern(quick));
    // The address column holds text shaped by safeText, so it gets a pattern of its own; with the
    // pattern of the other columns, a text the two functions shape differently might not be found
    // in it.
    params.insert(u"quickText"_s, qdb::containsPattern(safeText(quick)));
    QStringList parts;
    for (const QString& column : columns) parts << column + u" like :quick escape '\\'"_s;
    parts << address + u" like :quickText escape '\\'"_s;
    sql += u" and ("_s + parts.join(u" or "_s) + u')';
  }
  openQuery(k.query(), sql + u" order by a.id"_s, params);
}

// The name must come in its stored form, after safeName, as the comparison is with the column
// itself. Disabled partners count as well.
bool partnerNameTaken(const PartnerKind& k, const QString& name, qint64 exceptId) {
  return !queryValue(u"select id from %1 where %2 = :name and id <> :id limit 1"_s.arg(k.table, k.column(u"name"_s)),
                     {{u"name"_s, name}, {u"id"_s, exceptId}})
              .isEmpty();
}

// The steps depend on their order: the old default is cleared before the new row may claim the
// flag, the number is drawn before the insert, and the opening amount follows the insert because
// its rebalancing needs the partner row.
QString addPartner(const PartnerKind& k, const PartnerRecord& r) {
  qdb::Transaction transaction(db());
  if (r.isDefault) clearDefaultFlag(k);
  const QString sn = nextSn(k.table, k.column(u"sn"_s));
  QVariantMap values = recordValues(k, r);
  values.insert(u"sn"_s, sn);
  // Both lists must keep the same order, as they fill %3 and %4 of the insert side by side.
  const QString columns = k.isCustomer() ? u", kt_sn, kt_name, kh_uname, kh_usn"_s : u", gt_name"_s;
  const QString params = k.isCustomer() ? u", :typesn, :typename, :uname, :usn"_s : u", :typename"_s;
  execSql(
      u"insert into %1 (%2_sn, %2_name, %2_jm, %2_lxr, %2_tele, %2_address, %2_note, %2_lwje, %2_default, "
      "%2_forbid, %2_pl, z_name, ck_sn, ck_name%3) values (:sn, :name, :jm, :lxr, :tele, :address, :note, "
      ":lwje, :dflt, :forbid, 0, :zone, :cksn, :ckname%4)"_s.arg(k.table, k.kind, columns, params),
      values);
  addZoneIfNew(r.zone);
  // An amount of zero writes no ledger row. openingAmountEditable then finds no opening row and
  // answers false, so a partner added with 0 can't be given an opening amount through
  // modifyPartner.
  if (!isZeroMoney(r.amount)) writeOpeningAmount(k, sn, r.amount, r.openingNote);
  transaction.commit();
  return sn;
}

QString modifyPartner(const PartnerKind& k, qint64 id, const PartnerRecord& r, std::optional<double> newOpening) {
  qdb::Transaction transaction(db());
  const QVariantMap byId{{u"id"_s, id}};
  // The ledger knows the partner by number, not by id, so the number is looked up first. The old
  // name has to be read before the update overwrites it, or the rename below would have nothing to
  // compare.
  const QString sn = queryValue(u"select %1 from %2 where id = :id"_s.arg(k.column(u"sn"_s), k.table), byId);
  const QString oldName = queryValue(u"select %1 from %2 where id = :id"_s.arg(k.column(u"name"_s), k.table), byId);
  // Asked again here: the till or another workstation may have booked since the dialog opened.
  if (newOpening && !openingAmountEditable(k, sn))
    return u"该"_s + k.noun + u"已发生过业务，"_s + k.openingText + u"不能再修改！"_s;
  if (r.isDefault) clearDefaultFlag(k);
  QVariantMap values = recordValues(k, r);
  // The update has no :lwje placeholder, because the balance belongs to the postings; the value is
  // dropped to match.
  values.remove(u"lwje"_s);
  values.insert(u"id"_s, id);
  execSql(u"update %1 set %2 where id = :id"_s.arg(k.table, assignments(k)), values);
  addZoneIfNew(r.zone);
  if (oldName != r.name) carryPartnerRename(k, sn, oldName, r.name);
  if (newOpening) {
    updateOpeningAmount(k, sn, *newOpening);
    // Rebalancing starts at the partner's earliest ledger date, so the changed amount reaches
    // every row dated from there on. Without ledger rows there is no date and nothing to
    // rebalance.
    const QString firstDate = queryValue(u"select min(k_rq) from jxc_ysyfk where k_type = :type and k_ghskh = :sn"_s,
                                         {{u"type"_s, k.kind}, {u"sn"_s, sn}});
    if (!firstDate.isEmpty()) rebalanceAccount(sn, k.kind, firstDate);
  }
  transaction.commit();
  return {};
}

// The last row is the one with the highest id, the latest inserted, whatever its k_rq says.
// Without any row the value is empty and never equals openingText, so the answer is false.
bool openingAmountEditable(const PartnerKind& k, const QString& sn) {
  return queryValue(u"select k_djtxt from jxc_ysyfk where k_type = :type and k_ghskh = :sn order by id desc limit 1"_s,
                    {{u"type"_s, k.kind}, {u"sn"_s, sn}}) == k.openingText;
}

double openingAmount(const PartnerKind& k, const QString& sn) {
  return queryValue(
             u"select k_yfje from jxc_ysyfk where k_type = :type and k_ghskh = :sn and k_djtxt = :text "
             "order by id desc limit 1"_s,
             {{u"type"_s, k.kind}, {u"sn"_s, sn}, {u"text"_s, k.openingText}})
      .toDouble();
}

void carryPartnerRename([[maybe_unused]] const PartnerKind& k, const QString& sn, const QString& oldName,
                        const QString& newName) {
  // A row must carry both the number and the old name; one stored under the same number with
  // another name keeps it.
  const QVariantMap values{{u"old"_s, oldName}, {u"new"_s, newName}, {u"sn"_s, sn}};
  for (const QString& table : {u"jxc_goodslist"_s, u"jxc_xjyh"_s})
    execSql(u"update %1 set ghs_name = :new where ghs_name = :old and ghs_sn = :sn"_s.arg(table), values);
}

// The checks run from sales or receipts through other documents to the ledger, and the first hit
// decides the text. The built-in test comes last, so a built-in partner with business is refused
// for its business.
QString partnerDeleteRefusal(const PartnerKind& k, const QString& sn) {
  const QVariantMap bySn{{u"sn"_s, sn}};
  const QStringList business = k.isCustomer() ? QStringList{u"select 1 from jxc_lsxsd where kh_sn = :sn limit 1"_s,
                                                            u"select 1 from jxc_posxsd where kh_sn = :sn limit 1"_s}
                                              : QStringList{u"select 1 from jxc_jhd where ghs_sn = :sn limit 1"_s};
  for (const QString& sql : business)
    if (!queryValue(sql, bySn).isEmpty()) return k.inBusiness;
  const auto naming = [&k](const QString& doc) {
    return u"该"_s + k.noun + u"已发生过业务，单据号："_s + doc + u" 不能删除！"_s;
  };
  // Its returns, exchanges and orders name it, the pending ones too, which book nothing yet: the
  // partner stays while one of them does.
  const QStringList documents = k.isCustomer() ? QStringList{u"jxc_xsthd"_s, u"jxc_xshhd"_s, u"jxc_xsd"_s}
                                               : QStringList{u"jxc_thd"_s, u"jxc_cgd"_s};
  for (const QString& table : documents) {
    // The '-' tells a document without a number from no document at all. No row gives an empty
    // text and the next table is tried; a row with an empty gl_djh gives '-' and the general
    // refusal; a row numbered X12 is named in the message.
    const QString doc = queryValue(
        u"select coalesce(nullif(gl_djh, ''), '-') from %1 where %2 = :sn order by id limit 1"_s.arg(table,
                                                                                                     k.column(u"sn"_s)),
        bySn);
    if (!doc.isEmpty()) return doc == u"-" ? k.inBusiness : naming(doc);
  }
  // The delete takes the partner's ledger rows with it: only its opening row may go. Any other
  // (a payment or receipt) is history the ledger must keep.
  const QVariantMap partner{{u"type"_s, k.kind}, {u"sn"_s, sn}, {u"opening"_s, k.openingText}};
  for (const QString& table : {u"jxc_ysyfk"_s, u"jxc_ysyfk_dj"_s}) {
    // ifnull is needed because comparing a null k_djtxt with <> gives null, which would let such a
    // row slip past the condition. A row without a document number is named by its k_djtxt
    // instead.
    const QString doc = queryValue(
        u"select coalesce(nullif(gl_djh, ''), k_djtxt) from %1 where k_type = :type "
        "and k_ghskh = :sn and ifnull(k_djtxt, '') <> :opening order by id limit 1"_s.arg(table),
        partner);
    if (!doc.isEmpty()) return naming(doc);
  }
  if (sn == kBuiltInPartner) return k.builtIn;
  return {};
}

// The caller must have had an empty answer from partnerDeleteRefusal, as this removes the ledger
// rows whatever they are. The k_type condition spares a partner of the other kind with the same
// number.
void deletePartner(const PartnerKind& k, const QString& sn) {
  qdb::Transaction transaction(db());
  execSql(u"delete from %1 where %2 = :sn"_s.arg(k.table, k.column(u"sn"_s)), {{u"sn"_s, sn}});
  const QVariantMap partner{{u"type"_s, k.kind}, {u"sn"_s, sn}};
  execSql(u"delete from jxc_ysyfk_dj where k_type = :type and k_ghskh = :sn"_s, partner);
  execSql(u"delete from jxc_ysyfk where k_type = :type and k_ghskh = :sn"_s, partner);
  transaction.commit();
}

void setPartnerForbidden(const PartnerKind& k, qint64 id, bool forbidden) {
  qdb::Transaction transaction(db());
  execSql(u"update %1 set %2 = :v where id = :id"_s.arg(k.table, k.column(u"forbid"_s)),
          {{u"v"_s, forbidden ? 1 : 0}, {u"id"_s, id}});
  transaction.commit();
}

// The text " abc " reaches safeName as "ABC". PartnerDialog derives the short code from the name
// at each save, so a code set here lasts only until the partner is next saved there.
void setPartnerShortCode(const PartnerKind& k, qint64 id, const QString& code) {
  qdb::Transaction transaction(db());
  execSql(u"update %1 set %2 = :jm where id = :id"_s.arg(k.table, k.column(u"jm"_s)),
          {{u"jm"_s, safeName(code.trimmed().toUpper())}, {u"id"_s, id}});
  transaction.commit();
}
