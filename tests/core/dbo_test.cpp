/*
 * Runs the database helpers against the connection in dataModule() and checks what they hand back.
 * Cases write through createTable and execSql, then read through queryValue, which reduces a
 * result to one text, or through the module's own queries, which keep their rows after openSelect
 * or openQuery returns. Those queries are shared state, and connecting again closes them.
 */
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/tabledef.h"
#include "tests/support/programfolder.h"

namespace {

using DboTest = ProgramFolderTest;

TEST_F(DboTest, QueryValueGivesFirstFieldOfFirstRowOrEmpty) {
  createTable(TableDef{"jxc_x", {{"v", "varchar(10)"}}});
  EXPECT_EQ(queryValue("select v from jxc_x"), "");
  execSql("insert into jxc_x (v) values (null)");
  // A first row holding null reads the same as no row at all, so a caller can't tell the two apart
  // by this value.
  EXPECT_EQ(queryValue("select v from jxc_x"), "");
  execSql("insert into jxc_x (v) values (:v)", {{"v", "b"}});
  execSql("insert into jxc_x (v) values (:v)", {{"v", "c"}});
  EXPECT_EQ(queryValue("select v from jxc_x where v is not null order by id"), "b");
  // The null row counts too: null, b and c make 3.
  EXPECT_EQ(queryValue("select count(*) from jxc_x"), "3");
}

TEST_F(DboTest, DropTableNeverFails) {
  EXPECT_NO_THROW(dropTable("jxc_missing"));
  EXPECT_NO_THROW(dropTable("jxc_x; drop table jxc_admin"));
  execSql("create table jxc_y (id integer)");
  dropTable("jxc_y");
  EXPECT_FALSE(dataModule().ADOConn.tableExists("jxc_y"));
}

// Halves go away from zero: 2.5 gives 3 and -12.345 gives -12.35.
TEST_F(DboTest, RoundingInsideStatementsIsTheEngineRounding) {
  EXPECT_EQ(queryValue("select round(12.345, 2)"), "12.35");
  EXPECT_EQ(queryValue("select round(-12.345, 2)"), "-12.35");
  EXPECT_EQ(queryValue("select round(2.5, 0)"), "3");
  EXPECT_EQ(queryValue("select iif(1>2, 'a', 'b')"), "b");
}

TEST_F(DboTest, OpenQueryAndOpenSelectHoldTheirRows) {
  createTable(TableDef{"jxc_z", {{"n", "varchar(10)"}}});
  for (const char* n : {"甲", "乙"}) execSql("insert into jxc_z (n) values (:n)", {{"n", QString::fromUtf8(n)}});
  openSelect("select n from jxc_z where n<>:skip order by id", {{"skip", "甲"}});
  qdb::Query& sel = dataModule().QuerySelect;
  ASSERT_EQ(sel.recordCount(), 1);
  EXPECT_EQ(sel.field("n").asText(), "乙");
  openQuery(dataModule().Q_Dw, "select * from jxc_z");
  EXPECT_EQ(dataModule().D_Dw.rowCount(), 2);
  EXPECT_EQ(TF_DataModule::tablesOfQuery("Q_Kcsp"), "jxc_goods, jxc_goodsclass, jxc_kcsp");
}

TEST_F(DboTest, ConnectingAgainClosesTheQueriesOnTheConnection) {
  openQuery(dataModule().Q_Dw, "select 1 as a");
  ASSERT_TRUE(dataModule().Q_Dw.isOpen());
  connectDatabase("jxc.mdb");
  EXPECT_FALSE(dataModule().Q_Dw.isOpen());
}

}  // namespace
