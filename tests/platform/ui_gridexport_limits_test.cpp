// A grid exported with texts a workbook cannot hold: a cell longer than the spreadsheet's
// 32,767 characters keeps its first 32,767, a NUL is left out, and the operator is told which
// cells were changed instead of finding them empty or cut short.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/scriptedprompts.h"

using namespace Qt::StringLiterals;

namespace {

TEST(GridExportLimits, TextsAWorkbookCannotHoldAreCutOrCleanedAndTheOperatorIsTold) {
  QTemporaryDir dir;
  qdb::Database db;
  db.open(dir.filePath(u"grid.mdb"_s), u"grid-key"_s);
  db.exec(u"create table t (g_sn text, note text)"_s);
  const QString longText = QString(32767, u'长') + u"尾巴"_s;
  const QString withNul = u"前"_s + QChar(0) + u"后"_s;
  for (const auto& [sn, note] :
       {std::pair{u"001"_s, longText}, std::pair{u"002"_s, QString()}, std::pair{u"003"_s, u"普通"_s}})
    db.exec(u"insert into t values (:sn, :note)"_s, {{u"sn"_s, sn}, {u"note"_s, note}});
  // No bound text carries a NUL; a text an older version stored may hold one.
  db.exec(u"update t set note = '前' || char(0) || '后' where g_sn = '002'"_s);
  qdb::Query query(&db);
  qdb::QueryModel model(&query);
  qui::DataGrid grid;
  grid.setQueryModel(&model);
  grid.setCaption(u"note"_s, u"备注"_s);
  query.setSql(u"select g_sn, note from t order by g_sn"_s);
  query.open();
  ASSERT_EQ(model.data(model.index(1, 1)).toString(), withNul);

  const QString path = dir.filePath(u"export.xlsx"_s);
  ScriptedFileChooser chooser;
  chooser.answerSave(path);
  ScriptedPrompts prompts;
  prompts.strict().expectMessage(u"第1行“备注”的文字超过32767个字符，只导出了前32767个字符"_s);
  EXPECT_EQ(qui::exportGridWithDialog(grid), path);
  prompts.verifyDone();
  EXPECT_TRUE(prompts.texts().value(0).contains(u"第2行“备注”的文字含有空字符，已去掉"_s));

  qexcel::WorkbookReader reader;
  reader.prepare(path);
  const QList<QStringList> rows = reader.readSheet();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[1][1], longText.left(32767));
  EXPECT_EQ(rows[2][1], u"前后"_s);
  EXPECT_EQ(rows[3][1], u"普通"_s);
}

}  // namespace
