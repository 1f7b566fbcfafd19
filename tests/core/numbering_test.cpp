/*
 * Tests how serials, document numbers, class numbers and goods numbers are derived from what the
 * tables already hold, and how a document number claimed twice is settled. The fixture fixes the
 * clock and the operator name, since a document number carries the day and a claim on it depends
 * on who wrote the lines. The tests insert existing numbers, ask for the next one and compare it
 * literally; a refusal shows as NumberingError. The collision tests build on the same fixture and
 * add whole receipts, headers with their lines.
 */
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "core/schema/drivers.h"
#include "platform/db/database.h"
#include "platform/os/clock.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"
#include "tests/support/tabletext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

class NumberingTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    // The fixed day is what puts 261214 into the numbers expected below.
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    // The same name is the default owner in insertNumber, so rows inserted without an operator
    // belong to the current one.
    curOperatorName = QStringLiteral("甲");
  }
  void TearDown() override {
    curOperatorName.clear();
    ProgramFolderTest::TearDown();
  }

  // Table and column names cannot be bound as parameters and are put into the statement text; the
  // number and operator are bound, so they may hold quotes.
  static void insertNumber(const QString& table, const QString& column, const QString& number,
                           const QString& operatorName = QStringLiteral("甲")) {
    execSql(QStringLiteral("insert into [%1] ([%2], a_name) values (:n, :op)").arg(table, column),
            {{"n", number}, {"op", operatorName}});
  }
  static QString nextSale() { return nextDocNo("jxc_lsxsd", "gl_djh", "XS"); }
};

TEST_F(NumberingTest, NextSnIsTheNumericallyLargestPlusOne) {
  // The template brings a supplier of its own, which would otherwise decide the first serial; an
  // empty table starts at 100001.
  execSql("delete from jxc_ghsxx");
  EXPECT_EQ(nextSn("jxc_ghsxx", "ghs_sn"), "100001");
  for (const char* sn : {"100001", "100007"}) execSql("insert into jxc_ghsxx (ghs_sn) values (:sn)", {{"sn", sn}});
  EXPECT_EQ(nextSn("jxc_ghsxx", "ghs_sn"), "100008");
  // As text "999999" sorts above "1000000"; the result 1000001 shows that the longer number counts
  // as the larger.
  for (const char* sn : {"999999", "1000000"}) execSql("insert into jxc_ghsxx (ghs_sn) values (:sn)", {{"sn", sn}});
  EXPECT_EQ(nextSn("jxc_ghsxx", "ghs_sn"), "1000001");
}

TEST_F(NumberingTest, NextSnRefusesALargestValueThatIsNoNumberAndNamesThatAreNotPlain) {
  // At eight characters this is the longest value and so the largest, and it cannot be counted up
  // from.
  execSql("insert into jxc_ghsxx (ghs_sn) values ('A100001x')");
  EXPECT_THROW(nextSn("jxc_ghsxx", "ghs_sn"), NumberingError);
  // Table and column names become part of the statement, so anything but a plain name is refused
  // before it runs; the table named in the text must still exist afterwards.
  EXPECT_THROW(nextSn("jxc_ghsxx; drop table jxc_admin", "ghs_sn"), NumberingError);
  EXPECT_THROW(nextSn("jxc_ghsxx", "ghs_sn) --"), NumberingError);
  EXPECT_TRUE(dataModule().ADOConn.tableExists("jxc_admin"));
}

TEST_F(NumberingTest, NextSnReadsTheLargestSerialThroughAnIndex) {
  QUARROW_FILE_ONLY("the file engine's plan of the statement");
  nextSn("jxc_ghsxx", "ghs_sn");
  qdb::Query plan(&dataModule().ADOConn);
  openQuery(
      plan,
      "explain query plan select [ghs_sn] from [jxc_ghsxx] order by length([ghs_sn]) desc, [ghs_sn] desc limit 1");
  QString detail;
  // The readable description of a plan step is in the last column of its row.
  for (; !plan.eof(); plan.next()) detail += plan.field(plan.columnCount() - 1).asText() + "\n";
  EXPECT_TRUE(detail.contains("INDEX")) << detail.toStdString();
  // A temporary B-tree would mean that the engine sorts the rows itself instead of reading them in
  // index order.
  EXPECT_FALSE(detail.contains("TEMP B-TREE")) << detail.toStdString();
}

TEST_F(NumberingTest, NextMemberSnCountsOnlySixDigitNumbers) {
  execSql("delete from jxc_hyxx");
  EXPECT_EQ(nextMemberSn("jxc_hyxx", "hy_bh"), "100001");
  // Of these four, 100004 alone has six digits; "A0001" and "99999" are too short and "1000001" is
  // too long, so the next is 100005.
  for (const char* bh : {"100004", "A0001", "1000001", "99999"})
    execSql("insert into jxc_hyxx (hy_bh) values (:b)", {{"b", bh}});
  EXPECT_EQ(nextMemberSn("jxc_hyxx", "hy_bh"), "100005");
  execSql("delete from jxc_hyxx");
  // Six digits, but below the starting value: the result is 100001 and not 000124.
  execSql("insert into jxc_hyxx (hy_bh) values ('000123')");
  EXPECT_EQ(nextMemberSn("jxc_hyxx", "hy_bh"), "100001");
}

TEST_F(NumberingTest, TheThirdSaleOfADayGetsSequence10003) {
  // A number is the prefix, the day as yymmdd and a five-digit sequence that starts at 10001.
  EXPECT_EQ(nextSale(), "XS26121410001");
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121410001");
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121410002");
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121510050");  // the next day
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121310090");  // the day before
  EXPECT_EQ(nextSale(), "XS26121410003");
  // The day comes from the argument and not from the clock, so 10050 of the 15th leads to 10051.
  EXPECT_EQ(nextDocNoForDate("jxc_lsxsd", "gl_djh", "XS", "2026-12-15"), "XS26121510051");
}

TEST_F(NumberingTest, TheTillsLinesMoveTheNextNumberPastThem) {
  struct Case {
    const char* prefix;
    const char* table;
    const char* tillTable;
  };
  for (const Case& c : {Case{"XS", "jxc_lsxsd", "jxc_lsxssptemp"}, Case{"XS", "jxc_lsxssp", "jxc_posxssp"},
                        Case{"XT", "jxc_xsthd", "jxc_posthsp"}, Case{"YS", "jxc_ysyfk", "jxc_ysyfk_dj"},
                        Case{"FK", "jxc_ysyfk", "jxc_ysyfk_dj"}}) {
    SCOPED_TRACE(c.tillTable);
    const QString stem = QString(c.prefix) + "261214";
    insertNumber(c.table, "gl_djh", stem + "10002");
    insertNumber(c.tillTable, "gl_djh", stem + "10007");
    // The till's 10007 beats the table's own 10002. In the second case the 10020 that the first
    // one left in jxc_lsxsd does not count, because the number is asked for jxc_lsxssp.
    EXPECT_EQ(nextDocNo(c.table, "gl_djh", c.prefix), stem + "10008");
    insertNumber(c.table, "gl_djh", stem + "10020");
    // Now the table's own 10020 is the larger, so whichever source is further on decides.
    EXPECT_EQ(nextDocNo(c.table, "gl_djh", c.prefix), stem + "10021");
  }
  // Prefixes without further sources look at their own table only.
  insertNumber("jxc_xsd", "gl_djh", "XD26121410001");
  insertNumber("jxc_posxssp", "gl_djh", "XD26121410009");
  EXPECT_EQ(nextDocNo("jxc_xsd", "gl_djh", "XD"), "XD26121410002");
}

TEST_F(NumberingTest, ShortSequencesAndNumbersOfOtherLengthsDoNotCount) {
  // The length is right but the sequence 00005 is below the start, so the day still begins at
  // 10001.
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121400005");
  EXPECT_EQ(nextSale(), "XS26121410001");
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121410004");
  // Compared as text, this and the next number would both rank above 10004 and spoil the result if
  // they were let in.
  insertNumber("jxc_lsxsd", "gl_djh", "XS2612149999");   // 12 characters: not a number of the day
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121499x99");  // no sequence
  EXPECT_EQ(nextSale(), "XS26121410005");
  EXPECT_EQ(nextDocNo("jxc_jhd", "j_sn", "CJ"), "CJ26121410001");
}

TEST_F(NumberingTest, TheLast89999thNumberOfADayIs99999AndThenTheDayIsFull) {
  // The recursive query writes the sequences 10001 to 99998, which are 89998 rows, leaving exactly
  // one number free.
  execSql(
      "insert into jxc_lsxsd (gl_djh) with recursive n(i) as (select 10001 union all select i + 1 from n where i < "
      "99998) "
      "select :stem || i from n",
      {{"stem", "XS261214"}});
  EXPECT_EQ(queryValue("select count(*) from jxc_lsxsd where gl_djh like 'XS261214%'"), "89998");
  EXPECT_EQ(nextSale(), "XS26121499999");
  insertNumber("jxc_lsxsd", "gl_djh", "XS26121499999");
  // A sixth digit would break the fixed length of the numbers, so a full day is an error.
  EXPECT_THROW(nextSale(), NumberingError);
}

TEST_F(NumberingTest, AnInvalidDocumentDateIsRefused) {
  // Empty text, a thirteenth month, another order of the parts, and a good date with something
  // after it.
  for (const char* date : {"", "2026-13-01", "14.12.2026", "2026-12-14'; --"}) {
    SCOPED_TRACE(date);
    EXPECT_THROW(nextDocNoForDate("jxc_lsxsd", "gl_djh", "XS", date), NumberingError);
  }
}

TEST_F(NumberingTest, DocNoTakenByAnotherOperatorOrByTheTill) {
  // Quote, percent sign and statement text in one name show that the operator is compared as a
  // plain value.
  const QString tricky = QStringLiteral("O'Brien%--; drop table jxc_jhd");
  insertNumber("jxc_jhd", "j_sn", "CJ26121410001", curOperatorName);
  insertNumber("jxc_jhd", "j_sn", "CJ26121410002", tricky);
  // The operator's own row does not make a number taken; after the switch of operator below, the
  // two answers swap.
  EXPECT_FALSE(docNoTaken("jxc_jhd", "j_sn", "CJ26121410001"));
  EXPECT_TRUE(docNoTaken("jxc_jhd", "j_sn", "CJ26121410002"));
  EXPECT_FALSE(docNoTaken("jxc_jhd", "j_sn", "CJ26121410003"));
  curOperatorName = tricky;
  EXPECT_FALSE(docNoTaken("jxc_jhd", "j_sn", "CJ26121410002"));
  EXPECT_TRUE(docNoTaken("jxc_jhd", "j_sn", "CJ26121410001"));
  curOperatorName = "甲";

  insertNumber("jxc_lsxssptemp", "gl_djh", "XS26121410001", "乙");
  insertNumber("jxc_posxssp", "gl_djh", "XS26121410002", "乙");
  insertNumber("jxc_posthsp", "gl_djh", "XT26121410001", "乙");
  // jxc_lsxsd itself holds neither of these numbers; the rows in the two till tables are enough.
  EXPECT_TRUE(docNoTaken("jxc_lsxsd", "gl_djh", "XS26121410001"));
  EXPECT_TRUE(docNoTaken("jxc_lsxsd", "gl_djh", "XS26121410002"));
  EXPECT_FALSE(docNoTaken("jxc_lsxsd", "gl_djh", "XS26121410003"));
  EXPECT_TRUE(docNoTaken("jxc_xsthd", "gl_djh", "XT26121410001"));
  // Neither the quote nor the percent sign acts as a pattern, so nothing matches.
  EXPECT_FALSE(docNoTaken("jxc_xsthd", "gl_djh", "XS'%"));
}

// Who holds a number's unsaved lines, seen from a window of the operator 甲: its own, another
// open window of this run, another station, another operator are holders; lines whose window
// is gone (no mark, a closed window of this run, an earlier run of this station) are 甲's to
// take up, and become the window's.
TEST_F(NumberingTest, AWindowTakesANumberOnlyWhereNoOtherWindowKeepsLines) {
  const LineWindow window;
  const LineWindow open;
  QString closed;
  {
    // The inner block ends this window's life, while the copy of its mark stays behind as that of
    // a closed window.
    const LineWindow gone;
    closed = gone.mark();
  }
  // A mark has three parts divided by slashes, the first being the station; the middle part here
  // is not this run's.
  const QString earlierRun = lineStation() + u"/00000000000000aa/1"_s;
  const QString otherStation = u"0123456789ab/00000000000000bb/1"_s;
  struct Line {
    QString op;
    QVariant mark;
  };
  struct Case {
    const char* what;
    QList<Line> lines;
    bool taken;        // docNoTaken: lines are not to be added under it
    bool leftForNew;   // takeUpLeftLines refuses it for a new document
    int windowsAfter;  // 甲's lines carrying the window's mark once it took the number
  };
  const QString me = QStringLiteral("甲"), other = QStringLiteral("乙");
  const Case cases[] = {
      {"the window's own", {{me, window.mark()}}, false, false, 1},
      {"no mark: written before lines named their window", {{me, QVariant()}, {me, QVariant()}}, false, false, 2},
      {"a closed window of this run", {{me, closed}}, false, false, 1},
      {"an earlier run of this station", {{me, earlierRun}}, false, false, 1},
      {"another open window of this run", {{me, open.mark()}}, true, true, 0},
      {"another station", {{me, otherStation}}, true, true, 0},
      {"another operator's alone", {{other, QVariant()}}, true, false, 0},
      {"another operator's beside the window's own", {{other, otherStation}, {me, window.mark()}}, false, false, 1},
      {"another station's beside the window's own", {{me, otherStation}, {me, window.mark()}}, true, true, 1},
  };
  const QString n = "XS26121410001";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    execSql("delete from jxc_lsxssp");
    for (const Line& l : c.lines)
      execSql("insert into jxc_lsxssp (gl_djh, a_name, a_window) values (:n, :op, :w)",
              {{"n", n}, {"op", l.op}, {"w", l.mark}});
    // This question must come first, because the two calls after it may write the window's mark
    // into left lines and so change what there is to see.
    EXPECT_EQ(docNoTaken("jxc_lsxssp", "gl_djh", n, window), c.taken);
    EXPECT_EQ(takeUpLeftLines("jxc_lsxssp", "gl_djh", n, window), !c.leftForNew);
    EXPECT_EQ(takeDocNo("jxc_lsxssp", "gl_djh", n, window), !c.taken);
    EXPECT_EQ(queryValue("select count(*) from jxc_lsxssp where a_name = :op and a_window = :w",
                         {{"op", me}, {"w", window.mark()}}),
              QString::number(c.windowsAfter));
    // Taking up lines changes their mark and must neither delete nor add any.
    EXPECT_EQ(queryValue("select count(*) from jxc_lsxssp"), QString::number(c.lines.size())) << "no line goes";
  }
  // A number no line holds is the till's while its sales or suspended sales hold it.
  execSql("delete from jxc_lsxssp");
  insertNumber("jxc_posxssp", "gl_djh", n, "乙");
  // With no line left in jxc_lsxssp, the till's row alone decides.
  EXPECT_TRUE(docNoTaken("jxc_lsxssp", "gl_djh", n, window));
  EXPECT_FALSE(docNoTaken("jxc_lsxssp", "gl_djh", "XS26121410002", window));
}

class DocNoCollisionTest : public NumberingTest {
 protected:
  // The header's date matters because a renumbered receipt gets a number of that day; with 0 lines
  // the receipt is a bare header.
  static void receipt(const QString& number, const QString& op, int status, const QString& date, int lines) {
    execSql("insert into jxc_jhd (j_sn, a_name, j_status, j_jhrq) values (:n, :op, :s, :d)",
            {{"n", number}, {"op", op}, {"s", status}, {"d", date}});
    for (int i = 0; i < lines; ++i) insertNumber("jxc_jhsp", "j_sn", number, op);
  }
  // Lists the operator's numbers in order of entry, so a duplicate header that survived would show
  // as a second number.
  static QString headers(const QString& op) {
    return tableText("select j_sn from jxc_jhd where a_name = :op order by id", {{"op", op}}, "", " ");
  }
  static QString lineCount(const QString& number, const QString& op) {
    return queryValue("select count(*) from jxc_jhsp where j_sn = :n and a_name = :op", {{"n", number}, {"op", op}});
  }
};

TEST_F(DocNoCollisionTest, ThePendingHolderFirstByNameKeepsTheNumberTheOthersAreRenumbered) {
  const QString n = "CJ26121410001";
  const QString b = QStringLiteral("B'; delete from jxc_jhd; --");
  receipt(n, "A", 0, "2026-12-14 08:00:00", 2);
  receipt(n, b, 0, "2026-12-10 17:00:00", 3);
  receipt(n, b, 0, "2026-12-14 09:00:00", 0);
  // A line without a header still uses up its number, so the next free one of the 10th is 10005.
  insertNumber("jxc_jhsp", "j_sn", "CJ26121010004", "C");

  fixDocNoCollision(n, "CJ");

  EXPECT_EQ(headers("A"), n);
  EXPECT_EQ(lineCount(n, "A"), "2");
  // B's older receipt is dated the 10th and moves to that day together with its 3 lines; the bare
  // second header is removed and not renumbered.
  EXPECT_EQ(headers(b), "CJ26121010005");  // the next free number of B's receipt date; the duplicate is gone
  EXPECT_EQ(lineCount("CJ26121010005", b), "3");
  EXPECT_EQ(lineCount(n, b), "0");
}

TEST_F(DocNoCollisionTest, AnAuditedHolderKeepsTheNumberItsOperatorsDuplicatesGoOthersAreRenumbered) {
  const QString n = "CJ26121410001";
  // Status 1 outranks the order of names: C keeps the number although A sorts first.
  receipt(n, "C", 1, "2026-12-14", 1);
  receipt(n, "C", 0, "2026-12-14", 0);
  receipt(n, "A", 0, "2026-12-14", 1);
  fixDocNoCollision(n, "CJ");
  EXPECT_EQ(headers("C"), n);
  EXPECT_EQ(headers("A"), "CJ26121410002");
  EXPECT_EQ(lineCount("CJ26121410002", "A"), "1");

  // Only the auditor's own duplicates: nothing left to renumber.
  receipt("CJ26121410009", "C", 1, "2026-12-14", 0);
  receipt("CJ26121410009", "C", 0, "2026-12-14", 0);
  fixDocNoCollision("CJ26121410009", "CJ");
  EXPECT_EQ(queryValue("select count(*) from jxc_jhd where j_sn = 'CJ26121410009'"), "1");
}

TEST_F(DocNoCollisionTest, EachKindWorksOnItsOwnTablesOtherKindsChangeNothing) {
  struct Case {
    const char *kind, *header, *status, *date, *lines;
  };
  for (const Case& c : {Case{"CT", "jxc_thd", "th_status", "th_thrq", "jxc_thsp"},
                        Case{"XS", "jxc_lsxsd", "ls_status", "ls_xsrq", "jxc_lsxssp"},
                        Case{"XT", "jxc_xsthd", "th_status", "th_xsrq", "jxc_xsthsp"},
                        Case{"XH", "jxc_xshhd", "ls_status", "ls_xsrq", "jxc_xshhsp"}}) {
    SCOPED_TRACE(c.kind);
    const QString n = QString(c.kind) + "26121410001";
    // B is entered before A, so A keeping the number shows that the name decides and not the order
    // of entry.
    for (const char* op : {"B", "A"}) {
      execSql(QStringLiteral("insert into [%1] (gl_djh, a_name, [%2], [%3]) values (:n, :op, 0, '2026-12-14')")
                  .arg(c.header, c.status, c.date),
              {{"n", n}, {"op", op}});
      insertNumber(c.lines, "gl_djh", n, op);
    }
    fixDocNoCollision(n, c.kind);
    EXPECT_EQ(queryValue(QStringLiteral("select gl_djh from [%1] where a_name = 'B'").arg(c.header)),
              QString(c.kind) + "26121410002");
    EXPECT_EQ(queryValue(QStringLiteral("select gl_djh from [%1] where a_name = 'B'").arg(c.lines)),
              QString(c.kind) + "26121410002");
    EXPECT_EQ(queryValue(QStringLiteral("select gl_djh from [%1] where a_name = 'A'").arg(c.header)), n);
  }
  execSql("insert into jxc_kcdbd (gl_djh, a_name) values ('DB26121410001', 'A'), ('DB26121410001', 'B')");
  fixDocNoCollision("DB26121410001", "DB");
  // DB is not among the kinds handled, so both headers keep the shared number.
  EXPECT_EQ(queryValue("select count(*) from jxc_kcdbd where gl_djh = 'DB26121410001'"), "2");
}

TEST_F(NumberingTest, ClassNumbersFollowTheTree) {
  // The default class "1000" hangs under the root (gc_key 1).
  execSql("insert into jxc_goodsclass (gc_name, gc_pid, gc_key) values ('钢管', 2, 3)");
  dataModule().ADOQueryGoodsClass.open();
  ASSERT_TRUE(dataModule().ADOQueryGoodsClass.locate("gc_key", 3));
  setClassNumbers(dataModule().ADOQueryGoodsClass);
  // The number is the parent's 1000 followed by a three-digit part that starts at 100; gc_jm
  // receives the pinyin initials of the name.
  EXPECT_EQ(queryValue("select gc_sn || ' ' || gc_cid || ' ' || gc_jm from jxc_goodsclass where gc_key = 3"),
            "1000100 3 GG");

  // None of the three has a number yet, so each call below is answered from the numbered classes
  // alone.
  execSql("insert into jxc_goodsclass (gc_name, gc_pid, gc_key) values ('x', 2, 4), ('y', 1, 5), ('z', 3, 6)");
  // Class 4 is a sibling of 1000100 and gets the next one; class 5 hangs under the root, where
  // numbers have four digits; class 6 opens a new level below 1000100.
  EXPECT_EQ(nextClassSn(4), "1000101");
  EXPECT_EQ(nextClassSn(5), "1001");
  EXPECT_EQ(nextClassSn(6), "1000100100");
  // Without a numbered class under the root, counting starts again at 1000.
  execSql("delete from jxc_goodsclass where gc_sn = '1000'");
  EXPECT_EQ(nextClassSn(5), "1000");
}

TEST_F(NumberingTest, RenameClassStoresTheNameLiterally) {
  const QString name = QStringLiteral("不锈钢'; drop table jxc_goods; --%");
  dataModule().ADOQueryGoodsClass.open();
  // renameClass works on the row the query stands on, so the row has to be located first.
  ASSERT_TRUE(dataModule().ADOQueryGoodsClass.locate("gc_key", 2));
  renameClass(dataModule().ADOQueryGoodsClass, name);
  EXPECT_EQ(queryValue("select gc_name from jxc_goodsclass where gc_key = 2"), name);
  EXPECT_EQ(queryValue("select gc_jm from jxc_goodsclass where gc_key = 2"), getPyCode(name));
  // The open query must show the new name as well, not just the table.
  EXPECT_EQ(dataModule().ADOQueryGoodsClass.field("gc_name").asText(), name);
  EXPECT_TRUE(dataModule().ADOConn.tableExists("jxc_goods"));
}

TEST_F(NumberingTest, GoodsNumbersAreHeadedByTheClassId) {
  EXPECT_EQ(nextGoodsSn(7), "70000001");
  // The first counts; the others are seven digits long, not a number, and headed by another class
  // id.
  execSql("insert into jxc_goods (g_sn) values ('70000001'), ('7000001'), ('7A000009'), ('80000009')");
  EXPECT_EQ(nextGoodsSn(7), "70000002");
  EXPECT_EQ(nextGoodsSn(12), "12000001");
  // Goods numbers have eight digits and the serial fills what the class id leaves: 345 leaves five
  // places, 3000 in the next line leaves four.
  EXPECT_EQ(nextGoodsSn(345), "34500001");
  EXPECT_EQ(nextGoodsSn(3000), "30000001");
}

}  // namespace
