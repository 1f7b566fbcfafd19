#pragma once
// Customers and suppliers are twins: one table each (jxc_khxx, jxc_ghsxx) with the same
// columns under their own prefix, one receivable or payable side of the ledger jxc_ysyfk.
// A PartnerKind says what differs; the rules below serve both.
#include <QString>
#include <QStringList>
#include <optional>

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

struct PartnerKind {
  QString kind;   // "kh" / "ghs": the column prefix and the ledger's k_type
  QString table;  // "jxc_khxx" / "jxc_ghsxx"
  QString noun;   // "客户" / "供货商"
  QString nameRequired;
  QString duplicateOnAdd;
  QString duplicateOnModify;
  QString inBusiness;
  QString builtIn;
  QString deleteQuestion;
  QString typeColumn;      // the stored type name searched: "kt_name" / "gt_name"
  QString openingPrefix;   // "YS" / "YF"
  QString openingText;     // "期初应收款" / "期初应付款"
  QString openingNote;     // "客户的期初应收款" / "供货商的期初应付款"
  QString balanceCaption;  // "我方应收金额" / "我方应付金额"
  QString reportFile;      // "khxx.fr3" / "ghsxx.fr3"

  bool isCustomer() const { return kind == QStringLiteral("kh"); }
  // The column of the partner table: column("name") is "kh_name" or "ghs_name".
  QString column(const QString& suffix) const { return kind + u'_' + suffix; }
  qdb::Query& query() const;  // Q_Khxx / Q_Ghsxx
  qdb::QueryModel& model() const;
};

const PartnerKind& customerKind();
const PartnerKind& supplierKind();

// The built-in partner that can't be deleted.
inline const QString kBuiltInPartner = QStringLiteral("100001");

// What the add and modify dialogs store, already trimmed and mapped.
struct PartnerRecord {
  QString name;
  QString shortCode;
  QString contact;
  QString tele;
  QString address;
  QString note;
  double amount = 0;
  QString openingNote;  // the opening row's note; the kind's when empty
  bool isDefault = false;
  bool forbidden = false;
  QString typeSn;    // customers only
  QString typeName;  // kt_name / gt_name
  QString zone;
  QString staffNames;  // customers only: kh_uname
  QString staffSns;    // kh_usn
  QString warehouseSn;
  QString warehouseName;
};

// Search criteria of the list, each empty or a text to be contained.
struct PartnerCriteria {
  QString quick;  // number, name, short code, contact, telephone or address
  QString name, contact, tele, address, type, zone;
  bool detailed() const;
};

// Opens the kind's query for its list form: every partner (disabled ones included) the
// operator may use, matching the criteria, in id order.
void openPartnerListQuery(const PartnerKind& kind, const PartnerCriteria& criteria = {});

// True when a partner other than the one of that id (0: none) has exactly the name.
bool partnerNameTaken(const PartnerKind& kind, const QString& name, qint64 exceptId);
// Adds the partner with its opening amount and region, in one transaction; its number.
QString addPartner(const PartnerKind& kind, const PartnerRecord& record);
// Stores the partner of that id; a changed name is carried into the ledger copies. Its balance
// is never written here: it is the postings' (the record's amount is not stored). With a new
// opening amount the opening rows take it and the balance follows from the ledger, refused
// (the text returned, nothing written) when something was booked after the opening row
// meanwhile. One transaction: all or nothing.
QString modifyPartner(const PartnerKind& kind, qint64 id, const PartnerRecord& record,
                      std::optional<double> newOpening = std::nullopt);
// True while the partner's last ledger row is its opening amount (nothing booked after it).
bool openingAmountEditable(const PartnerKind& kind, const QString& sn);
// The amount of the partner's opening row; 0 without one.
double openingAmount(const PartnerKind& kind, const QString& sn);
// Carries a new name into the movement ledger and the cash journal rows of the partner.
void carryPartnerRename(const PartnerKind& kind, const QString& sn, const QString& oldName, const QString& newName);

// The refusal of deleting the partner, empty when it may be deleted: sales or receipts, a
// return, exchange or order of it (pending ones too) or any ledger row but its opening one
// (naming the document), or the built-in partner.
QString partnerDeleteRefusal(const PartnerKind& kind, const QString& sn);
// Deletes the partner and its receivable or payable rows, in one transaction.
void deletePartner(const PartnerKind& kind, const QString& sn);
// Sets the disabled flag; stores a short code (upper-cased, mapped through safeName).
void setPartnerForbidden(const PartnerKind& kind, qint64 id, bool forbidden);
void setPartnerShortCode(const PartnerKind& kind, qint64 id, const QString& code);
