/*
 * Checks which suppliers and customers the two list openers show to the current operator. The
 * globals curOperatorSn, curRoleSn and csShtc steer the result, so a test changes them, opens a
 * list again and reads the numbers from the data module's query. The fixture sets all three and
 * clears them afterwards.
 */
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"

namespace {

// Starts from the first row whatever position the query was left in, and leaves it at the end.
QStringList column(qdb::Query& q, const QString& name) {
  QStringList values;
  for (q.first(); !q.eof(); q.next()) values << q.field(name).asText();
  return values;
}

// Suppliers and customers bound to all warehouses, to the main warehouse (whose operator
// list holds only look-alikes of 100002) and to the parts warehouse (which lists 100002),
// one of each forbidden; the operator 100002 outside the administrator role.
class PartnersTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    // Both entries contain 100002 as part of a longer number, so a plain substring search would
    // wrongly match.
    execSql("update jxc_ckxx set ck_asn = '1000021,2100002,' where ck_sn = '100001'");
    execSql("update jxc_ckxx set ck_asn = '100001,100002,' where ck_sn = '100002'");
    execSql(
        "insert into jxc_ghsxx (ghs_sn, ghs_name, ck_sn, ghs_forbid) values "
        "('100002', 'main', '100001', 0), ('100003', 'parts', '100002', 0), ('100004', 'shut', '-1', 1)");
    execSql(
        "insert into jxc_khxx (kh_sn, kh_name, ck_sn, kh_forbid, kt_sn) values "
        "('100002', 'main', '100001', 0, '1001'), ('100003', 'parts', '100002', 0, '1002'), "
        "('100004', 'shut', '-1', 1, '1000'), ('100005', 'typeless', '-1', 0, '1099')");
    curOperatorSn = "100002";
    curRoleSn = "100002";
    // "True" switches on the filter by warehouse.
    csShtc = "True";
  }
  void TearDown() override {
    curOperatorSn.clear();
    curRoleSn.clear();
    csShtc.clear();
    ProgramFolderTest::TearDown();
  }
};

TEST_F(PartnersTest, AnOperatorSeesPartnersOfAllOrOwnedWarehouses) {
  openSupplierList();
  // 100001 comes from the template and is open to all, 100003 through the parts warehouse; 100002
  // belongs to the main one.
  EXPECT_EQ(column(F_DataModule->Q_Ghsxx, "ghs_sn"), (QStringList{"100001", "100003"}));
  openCustomerList();
  EXPECT_EQ(column(F_DataModule->Q_Khxx, "kh_sn"), (QStringList{"100001", "100003"}));
  EXPECT_EQ(column(F_DataModule->Q_Khxx, "ktname"), (QStringList{"零售客户", "二级"}));

  curOperatorSn = "100009";  // in no warehouse's list
  openSupplierList();
  EXPECT_EQ(column(F_DataModule->Q_Ghsxx, "ghs_sn"), (QStringList{"100001"}));
  // Taken as a plain value this matches no list; inside the statement text it would let every row
  // through.
  curOperatorSn = "100002' or '1'='1";
  openCustomerList();
  EXPECT_EQ(column(F_DataModule->Q_Khxx, "kh_sn"), (QStringList{"100001"}));
}

TEST_F(PartnersTest, TheAdministratorAndUnboundListsShowEveryPartnerInUse) {
  curRoleSn = "100001";
  openSupplierList();
  EXPECT_EQ(column(F_DataModule->Q_Ghsxx, "ghs_sn"), (QStringList{"100001", "100002", "100003"}));
  curRoleSn = "100002";
  csShtc = "False";
  openCustomerList();  // the customer of a missing type is never listed
  EXPECT_EQ(column(F_DataModule->Q_Khxx, "kh_sn"), (QStringList{"100001", "100002", "100003"}));
}

}  // namespace
