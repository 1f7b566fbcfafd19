/*
 * Imports the ingredients of one goods item in two panels, by way of a staging table. openFile has
 * the workbook checked and staged under the operator's name, showStaged lists the staged rows with
 * their verdicts, and importRows adds the passed ones and reports the result. rowsRead_ and
 * problems_ carry the counts from staging to that report, and the next button is enabled only
 * after a successful staging. The grid shows a query that belongs to the shared data module, so
 * the form closes it on leaving.
 */
#include "basicdata/imports/spxxglplimport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "basicdata/imports/importwizard.h"
#include "basicdata/imports/spxxglplimportrows.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/importpanels.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxxgl_PlImport, F_Spxxgl_PlImport)

TF_Spxxgl_PlImport::TF_Spxxgl_PlImport(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_PlImport"_s);
  setWindowTitle(u"配料信息导入"_s);
  resize(760, 520);
  auto* layout = new QVBoxLayout(this);
  pages = new QStackedWidget(this);
  pages->setObjectName(u"pages"_s);
  layout->addWidget(pages);

  QVBoxLayout* first = importui::addPanel(pages, panel1, u"panel1"_s, u"第一步：准备导入数据"_s);
  QPushButton* link = importui::link(panel1, u"btnTemplate"_s, u"软件提供的Excel模板"_s);
  importui::addTemplateLine(first, u"1、编辑处理您要导入的Excel文件，格式必须和"_s, link, u"中的数据格式一致。"_s);
  for (const QString& text : {u"   第一列为配料的商品编号，第二列为数量。"_s,
                              u"2、点击“打开文件”按钮，打开整理好的Excel数据文件，点击“下一步”按钮。"_s,
                              u"3、每行数据第一列的符号标示出哪些数据可以导入，点击“导入”按钮导入正确的数据。"_s})
    first->addWidget(new QLabel(text, panel1));
  first->addStretch(1);
  connect(link, &QPushButton::clicked, this, [] { importui::openTemplate(u"模板文件/配料模板.xlsx"_s); });
  btnOpen = importui::button(panel1, u"btnOpen"_s, u"打开文件(F2)"_s);
  btnNext = importui::button(panel1, u"btnNext"_s, u"下一步(&N)"_s);
  importui::finishPanel(this, pages, first,
                        {btnOpen, btnNext, importui::button(panel1, u"btnCancel1"_s, u"取消(Esc)"_s)});
  connect(btnOpen, &QPushButton::clicked, this, &TF_Spxxgl_PlImport::openFile);
  connect(btnNext, &QPushButton::clicked, this, &TF_Spxxgl_PlImport::showStaged);

  QVBoxLayout* second = importui::addPanel(pages, panel2, u"panel2"_s, u"选择要导入的 商品"_s);
  importui::addVerdictLegend(second);
  cxGrid = new qui::DataGrid(panel2);
  cxGrid->setObjectName(u"cxGrid"_s);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->verticalHeader()->setVisible(true);
  cxGrid->setQueryModel(&F_DataModule->D_JhImport);
  // Captions, hidden columns and widths go by the column names of the select in showStaged; a
  // column renamed there must be renamed here too. The first entry spells out std::pair so that
  // the type of the plain braces after it can be deduced.
  for (const auto& [column, caption] : {std::pair{"mark", ""},
                                        {"g_sn", "商品编号"},
                                        {"g_name", "商品名称"},
                                        {"dw_name", "单位"},
                                        {"gg_name", "规格型号"},
                                        {"ts_sl", "数量"},
                                        {"ts_note", "提示信息"}})
    cxGrid->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  for (const char* hidden : {"id", "ts_dzl", "color_name", "ts_dj"})
    cxGrid->setColumnHidden(QString::fromLatin1(hidden), true);
  cxGrid->setColumnWidth(u"mark"_s, 28);
  cxGrid->setColumnWidth(u"g_name"_s, 170);
  cxGrid->setColumnWidth(u"ts_note"_s, 170);
  // Reads ts_dzl, which is hidden in the grid but must stay in the select. Verdict 2 is a refused
  // row, the one marked '✘'.
  cxGrid->setRedRows([](const qdb::Query& q, int row) { return q.value(row, u"ts_dzl"_s).toInt() == 2; });
  second->addWidget(cxGrid, 1);
  auto* prior = importui::button(panel2, u"btnPrior"_s, u"上一步(&P)"_s);
  btnImport = importui::button(panel2, u"btnImport"_s, u"导入(F5)"_s);
  importui::finishPanel(this, pages, second,
                        {prior, btnImport, importui::button(panel2, u"btnCancel2"_s, u"取消(Esc)"_s)});
  connect(prior, &QPushButton::clicked, this, &TF_Spxxgl_PlImport::backToFirst);
  connect(btnImport, &QPushButton::clicked, this, &TF_Spxxgl_PlImport::importRows);
  setConfirmButton(u"btnImport"_s);
}

void TF_Spxxgl_PlImport::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored; they must not throw away a staged file. Any other showing takes the goods number
  // from openParam and starts afresh.
  if (!event->spontaneous()) {
    goodsSn_ = openParam;
    backToFirst();
  }
  qui::BaseForm::showEvent(event);
}

void TF_Spxxgl_PlImport::backToFirst() {
  // Going back drops the counts and disables the next button, so a file has to be opened again
  // before the rows panel can be reached.
  rowsRead_ = 0;
  problems_ = 0;
  pages->setCurrentWidget(panel1);
  btnNext->setEnabled(false);
  btnOpen->setFocus();
}

void TF_Spxxgl_PlImport::openFile() {
  const QString path = qui::chooseOpenFile(u"打开"_s, {}, u"Excel 文件 (*.xlsx);;Excel 97-2003 文件 (*.xls)"_s);
  // A cancelled chooser changes nothing: a file staged before stays usable.
  if (path.isEmpty()) return;
  // Disabled until the new file is staged, so a workbook that cannot be read leaves no way on to
  // the rows panel.
  btnNext->setEnabled(false);
  try {
    const importing::IngredientStaging staged = importing::stageIngredientWorkbook(path, goodsSn_);
    rowsRead_ = staged.rowsRead;
    problems_ = staged.problems;
  } catch (const qexcel::ExcelError&) {
    return qui::info(u"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"_s);
  }
  btnNext->setEnabled(true);
}

void TF_Spxxgl_PlImport::showStaged() {
  // Guards direct calls; a disabled button sends no click.
  if (!btnNext->isEnabled()) return;
  // The left join keeps rows whose number matches no goods, with empty name, unit and model, so
  // that the operator sees why they were refused. The filter on a_name shows only lines staged
  // under this operator's name.
  openQuery(F_DataModule->Q_JhImport,
            u"select t.id, case t.ts_dzl when 0 then '✔' when 1 then '！' else '✘' end as mark, t.ts_dzl, t.g_sn, "
            "g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_dj, t.ts_sl, t.ts_note from jxc_tempspxf t "
            "left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
  setQtyColumnFormat(*cxGrid, u"ts_sl"_s);
  pages->setCurrentWidget(panel2);
  btnImport->setFocus();
}

void TF_Spxxgl_PlImport::importRows() {
  // F5 leads here from either panel, so this also stops an import before any file was read.
  if (rowsRead_ == 0) return qui::info(u"模板中没有数据，不能进行导入操作！"_s);
  importing::importStagedIngredients(goodsSn_);
  // The figures come from the staging: with 10 rows read and 3 problems the message says 10
  // records, 7 imported, 3 failed.
  qui::info(u"导入完毕\r\n\r\n共%1条记录\r\n\r\n成功导入%2条\r\n\r\n失败%3条"_s.arg(rowsRead_)
                .arg(rowsRead_ - problems_)
                .arg(problems_));
  rowsRead_ = 0;
  problems_ = 0;
  accept();
}

bool TF_Spxxgl_PlImport::formKeyDown(QKeyEvent* event) {
  // F2 works only on the first panel, where the open button is; a new file staged behind the rows
  // panel would not match the list on screen.
  if (event->key() == Qt::Key_F2 && pages->currentWidget() == panel1) {
    openFile();
    return true;
  }
  if (event->key() == Qt::Key_F5) {
    importRows();
    return true;
  }
  return false;
}

void TF_Spxxgl_PlImport::formClose() { F_DataModule->Q_JhImport.close(); }
