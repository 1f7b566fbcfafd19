// The caption a form shows for the field of a column, as the operator reads it: found through
// a label's buddy, the layouts forms are built of, a check box's or group's own text, or a
// grid's header; without the colon, the blanks that space it out and the accelerator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/fieldcaption.h"

using namespace Qt::StringLiterals;

namespace {

QLineEdit* field(const QString& column) {
  auto* edit = new QLineEdit;
  edit->setObjectName(column);
  return edit;
}

TEST(FieldCaption, TheFieldOfAColumnIsNamedAsTheFormShowsIt) {
  QTemporaryDir dir;
  qdb::Database db;
  db.open(dir.filePath(u"captions.mdb"_s), u"captions-key"_s);
  db.exec(u"create table t (g_jj text, g_sj text)"_s);

  QWidget window;
  auto* outer = new QVBoxLayout(&window);
  auto* form = new QFormLayout;
  form->addRow(u"商品名称："_s, field(u"g_name"_s));
  // A field in a row of its own beside a button, the row in the form's field.
  auto* unitRow = new QHBoxLayout;
  unitRow->addWidget(field(u"dw_name"_s));
  form->addRow(u"单        位："_s, unitRow);
  outer->addLayout(form);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(u"条码:"_s), 0, 0);
  grid->addWidget(field(u"g_sptm"_s), 0, 1);
  grid->addWidget(new QLabel(u"备注"_s), 0, 2);
  grid->addWidget(field(u"g_bz"_s), 0, 3);
  outer->addLayout(grid);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"生产厂家"_s));
  row->addWidget(field(u"g_sccj"_s));
  outer->addLayout(row);
  auto* buddy = new QLabel(u"简码(&J)："_s);
  auto* code = field(u"g_jm"_s);
  buddy->setBuddy(code);
  outer->addWidget(code);
  outer->addWidget(buddy);  // far from it: the buddy names it
  auto* stop = new QCheckBox(u"停止销售"_s);
  stop->setObjectName(u"g_stop"_s);
  outer->addWidget(stop);
  auto* other = new QLineEdit;
  qui::bindFieldColumn(other, u"g_ggxh"_s);
  auto* box = new QGroupBox(u"规格型号"_s);
  qui::bindFieldColumn(box, u"g_cd"_s);
  (new QVBoxLayout(box))->addWidget(other);
  outer->addWidget(box);
  auto* unnamed = field(u"g_dj"_s);
  outer->addWidget(unnamed);

  qdb::Query query(&db);
  qdb::QueryModel model(&query);
  auto* prices = new qui::DataGrid;
  prices->setQueryModel(&model);
  prices->setCaption(u"g_jj"_s, u"进价"_s);
  query.setSql(u"select g_jj, g_sj from t"_s);
  query.open();
  outer->addWidget(prices);
  window.show();

  const struct {
    const char* column;
    QString caption;
  } cases[] = {
      {"g_name", u"商品名称"_s},
      {"dw_name", u"单位"_s},
      {"g_sptm", u"条码"_s},
      {"g_bz", u"备注"_s},
      {"g_sccj", u"生产厂家"_s},
      {"g_jm", u"简码"_s},
      {"g_stop", u"停止销售"_s},
      {"g_ggxh", u"规格型号"_s},
      {"g_cd", u"规格型号"_s},
      {"G_NAME", u"商品名称"_s},
      {"g_jj", u"进价"_s},  // a grid's column under its header
      {"g_dj", {}},         // a field with no label before it
      {"g_none", {}},       // no field at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(qui::fieldCaption(&window, QString::fromLatin1(c.column)).toStdString(), c.caption.toStdString());
  }
  EXPECT_EQ(qui::fieldCaptionOnScreen(u"g_bz"_s).toStdString(), "备注");
}

}  // namespace
