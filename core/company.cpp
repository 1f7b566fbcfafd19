/*
 * Keeps the company row in one process-wide value and writes it back. ownCompany() fills the value
 * on first use through the shared QuerySelect; saveOwnCompany() empties it, compares the stored
 * row with the new data and commits last. A reference handed out is good only until the next
 * forgetOwnCompany().
 */
#include "core/company.h"

#include <optional>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<OwnCompany>& kept() {
  static std::optional<OwnCompany> company;
  return company;
}

}  // namespace

const OwnCompany& ownCompany() {
  if (!kept()) {
    qdb::Query& q = F_DataModule->QuerySelect;
    openSelect(u"select c_name, c_jc, c_tele, c_address from jxc_company order by id limit 1"_s);
    OwnCompany c;
    if (!q.eof()) c = {q.field(0).asText(), q.field(1).asText(), q.field(2).asText(), q.field(3).asText()};
    q.close();
    kept() = c;
  }
  return *kept();
}

// company must not be the reference ownCompany() returned: the reset below would destroy it while
// it is still needed.
void saveOwnCompany(const OwnCompany& company) {
  const QVariantMap values{{u"name"_s, company.name},
                           {u"jc"_s, company.shortName},
                           {u"tele"_s, company.tele},
                           {u"address"_s, company.address}};
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Dropped first so that before is read from the table, not from an older kept value; dropped
  // again so that the next reader sees the new row.
  forgetOwnCompany();
  const OwnCompany before = ownCompany();
  forgetOwnCompany();
  if (queryValue(u"select count(*) from jxc_company"_s) == u"0")
    execSql(
        u"insert into jxc_company (c_sn, c_name, c_jc, c_tele, c_address) "
        "values ('100001', :name, :jc, :tele, :address)"_s,
        values);
  else
    execSql(u"update jxc_company set c_name = :name, c_jc = :jc, c_tele = :tele, c_address = :address"_s, values);
  if (company != before)
    writeLog(u"修改公司信息：公司全名："_s + company.name + u"，公司简称："_s + company.shortName + u"，联系电话："_s +
             company.tele + u"，联系地址："_s + company.address);
  transaction.commit();
}

void forgetOwnCompany() { kept().reset(); }
