#include "purchasing/cgjhimport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/excel/workbookreader.h"
#include "platform/os/desktop.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/importpanels.h"
#include "platform/ui/prompt.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhimportrows.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_Import, F_Cgjh_Import)

namespace {

const QString kTemplateFile = u"模板文件/采购进货单模板.xlsx"_s;

}  // namespace

TF_Cgjh_Import::TF_Cgjh_Import(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cgjh_Import"_s);
  setWindowTitle(u"采购单据导入"_s);
  resize(880, 540);
  auto* layout = new QVBoxLayout(this);
  pages = new QStackedWidget(this);
  pages->setObjectName(u"pages"_s);
  layout->addWidget(pages);
  buildFirstPanel();
  buildSecondPanel();
  setConfirmButton(u"btnImport"_s);
}

void TF_Cgjh_Import::buildFirstPanel() {
  QVBoxLayout* layout = importui::addPanel(pages, panel1, u"panel1"_s, u"第一步：准备导入数据"_s);
  layout->addWidget(new QLabel(u"操作说明："_s, panel1));
  btnTemplate = importui::link(panel1, u"btnTemplate"_s, u"软件提供的Excel模板"_s);
  connect(btnTemplate, &QPushButton::clicked, this, &TF_Cgjh_Import::openTemplate);
  importui::addTemplateLine(layout, u"1、编辑处理您要导入的Excel文件。格式必须和"_s, btnTemplate,
                            u"中的数据格式一致。"_s);
  for (const QString& text :
       {u"否则，会导致导入操作失败。"_s,
        u"2、点击“打开文件”按钮，浏览打开整理好的Excel数据文件，点击“下一步”按钮，进入下个"_s, u"操作步骤的面板。"_s,
        u"3、在该面板上，每行数据第一列的符号，将标示出哪些数据记录可以导入，哪些是有问题的。"_s,
        u"此时，用户可以点击“上一步”按钮，返回本面板重新编辑数据文件，或者点击“导入”按钮"_s, u"导入正确的数据记录。"_s,
        u"4、导入操作完成。点击“完成”按钮，结束当前导入操作。"_s})
    layout->addWidget(new QLabel(text, panel1));
  layout->addStretch(1);
  btnOpen = importui::button(panel1, u"btnOpen"_s, u"打开文件(F2)"_s);
  btnNext = importui::button(panel1, u"btnNext"_s, u"下一步(&N)"_s);
  btnCancel1 = importui::button(panel1, u"btnCancel1"_s, u"取消(Esc)"_s);
  importui::finishPanel(this, pages, layout, {btnOpen, btnNext, btnCancel1});
  connect(btnOpen, &QPushButton::clicked, this, &TF_Cgjh_Import::openFile);
  connect(btnNext, &QPushButton::clicked, this, &TF_Cgjh_Import::showStaged);
}

void TF_Cgjh_Import::buildSecondPanel() {
  QVBoxLayout* layout = importui::addPanel(pages, panel2, u"panel2"_s, u"选择要导入的 商品"_s);
  importui::addVerdictLegend(layout);

  cxGrid = new qui::DataGrid(panel2);
  cxGrid->setObjectName(u"cxGrid"_s);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->verticalHeader()->setVisible(true);  // the row indicator numbers the rows from 1
  cxGrid->setQueryModel(&F_DataModule->D_JhImport);
  cxGrid->setCaption(u"mark"_s, QString());
  cxGrid->setCaption(u"g_sn"_s, u"商品编号"_s);
  cxGrid->setCaption(u"g_name"_s, u"商品名称"_s);
  cxGrid->setCaption(u"dw_name"_s, u"单位"_s);
  cxGrid->setCaption(u"gg_name"_s, u"规格型号"_s);
  cxGrid->setCaption(u"ts_dj"_s, u"单价"_s);
  cxGrid->setCaption(u"ts_sl"_s, u"数量"_s);
  cxGrid->setCaption(u"ts_note"_s, u"提示信息"_s);
  for (const auto& [column, width] : {std::pair{"mark", 28},
                                      {"g_sn", 110},
                                      {"g_name", 170},
                                      {"dw_name", 50},
                                      {"gg_name", 90},
                                      {"ts_dj", 80},
                                      {"ts_sl", 70},
                                      {"ts_note", 170}})
    cxGrid->setColumnWidth(QString::fromLatin1(column), width);
  for (const char* hidden : {"id", "ts_dzl", "color_name"}) cxGrid->setColumnHidden(QString::fromLatin1(hidden), true);
  cxGrid->setRedRows([](const qdb::Query& q, int row) { return q.value(row, u"ts_dzl"_s).toInt() == 2; });
  layout->addWidget(cxGrid, 1);

  btnPrior = importui::button(panel2, u"btnPrior"_s, u"上一步(&P)"_s);
  btnImport = importui::button(panel2, u"btnImport"_s, u"导入(F5)"_s);
  btnCancel2 = importui::button(panel2, u"btnCancel2"_s, u"取消(Esc)"_s);
  importui::finishPanel(this, pages, layout, {btnPrior, btnImport, btnCancel2});
  connect(btnPrior, &QPushButton::clicked, this, &TF_Cgjh_Import::backToFirst);
  connect(btnImport, &QPushButton::clicked, this, &TF_Cgjh_Import::importRows);
}

void TF_Cgjh_Import::formActivate() { backToFirst(); }

void TF_Cgjh_Import::backToFirst() {
  rowsRead_ = 0;
  failed_ = 0;
  pages->setCurrentWidget(panel1);
  btnNext->setEnabled(false);
  btnOpen->setFocus();
}

void TF_Cgjh_Import::openFile() {
  // The rows read before are gone from here on: the counters and the next step with them.
  purchasing::clearStagedRows();
  rowsRead_ = 0;
  failed_ = 0;
  btnNext->setEnabled(false);
  const QString path = qui::chooseOpenFile(u"打开"_s, {}, u"Excel 文件 (*.xlsx);;Excel 97-2003 文件 (*.xls)"_s);
  if (path.isEmpty()) return;
  try {
    const purchasing::StagedCount count = purchasing::stageReceiptWorkbook(path);
    rowsRead_ = count.rowsRead;
    failed_ = count.failed;
  } catch (const qexcel::ExcelError&) {
    qui::info(u"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"_s);
    return;
  }
  btnNext->setEnabled(true);
}

void TF_Cgjh_Import::showStaged() {
  if (!btnNext->isEnabled()) return;
  openQuery(
      F_DataModule->Q_JhImport,
      u"select t.id, case t.ts_dzl when 0 then :ok when 1 then :doubt else :refused end as mark, t.ts_dzl, t.g_sn, "
      "g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_dj, t.ts_sl, t.ts_note "
      "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
      {{u"ok"_s, importui::kMarkCorrect},
       {u"doubt"_s, importui::kMarkDoubtful},
       {u"refused"_s, importui::kMarkRefused},
       {u"op"_s, curOperatorName}});
  setMoneyColumnFormat(*cxGrid, u"ts_dj"_s);
  setQtyColumnFormat(*cxGrid, u"ts_sl"_s);
  pages->setCurrentWidget(panel2);
  btnImport->setFocus();
}

void TF_Cgjh_Import::importRows() {
  if (rowsRead_ == 0) return qui::info(u"模板中没有数据，不能进行导入操作！"_s);
  TF_Cgjh* receipt = F_Cgjh();
  purchasing::importStagedRows(receipt->entry());
  const int read = rowsRead_, failed = failed_;
  qui::info(u"导入完毕\r\n\r\n共"_s + QString::number(read) + u"条记录"_s + u"\r\n\r\n"_s + u"成功导入"_s +
            QString::number(read - failed) + u"条"_s + u"\r\n\r\n"_s + u"失败"_s + QString::number(failed) + u"条"_s);
  receipt->numberLabel->setText(receipt->entry().number());
  receipt->openGridViewData(receipt->entry().number());
  rowsRead_ = 0;
  failed_ = 0;
  pages->setCurrentWidget(panel1);
  accept();
}

void TF_Cgjh_Import::openTemplate() {
  const QString path = qos::programDir() + u'/' + kTemplateFile;
  if (!qos::openWithDesktop(path)) qui::info(u"无法打开模板文件：\r\n\r\n"_s + path);
}

bool TF_Cgjh_Import::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F2:
      if (pages->currentWidget() == panel1) openFile();
      return true;
    case Qt::Key_F5:
      importRows();  // from either panel: reading a file is enough
      return true;
    default:
      return false;
  }
}

void TF_Cgjh_Import::formClose() { F_DataModule->Q_JhImport.close(); }
