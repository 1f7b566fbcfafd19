#pragma once
// The own company (the one row of jxc_company): what documents print as comName, comTele and
// comAddress and what the windows' titles show. It is read once and kept until the row is
// written: saveOwnCompany drops what is kept, and so do the creation of the table (a
// clearing recreates it with its default row) and every reload of the parameters, so the next
// print after a change shows the new name without a restart.
#include <QString>

struct OwnCompany {
  QString name{};       // c_name, 公司全名
  QString shortName{};  // c_jc, 公司简称
  QString tele{};       // c_tele
  QString address{};    // c_address

  bool operator==(const OwnCompany&) const = default;
};

// The company as stored; a missing row reads as empty texts.
const OwnCompany& ownCompany();
// Writes the company into its one row (inserting the row when the table has none), as given:
// the caller shapes and bounds the texts, and logs the new data when they differ from the row.
// Inside the caller's transaction, or its own.
void saveOwnCompany(const OwnCompany& company);
// Drops what is kept, so the next ownCompany() reads the row again.
void forgetOwnCompany();
