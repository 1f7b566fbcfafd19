/*
 * Imports document lines from an Excel sheet in two steps, with the table jxc_tempspxf between
 * them. stageWorkbook judges the sheet's rows and stores them with a verdict under the current
 * operator's name; importStagedRows appends those not refused to an entry and clears the staging.
 * The wizard drives this: opening a file stages it and enables the next step, the second panel
 * shows the staged rows, and importing reports the counts kept from staging. The verdict is stored
 * in ts_dzl as 0 for correct, 1 for doubtful and 2 for refused.
 */
#include "documents/lineimport.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/importpanels.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The width of the staging table's goods number. A sheet's number longer than that names no
// goods (no goods number is longer): its row is refused and staged with the number cut, which
// a server's column would refuse whole.
constexpr int kStagedNumberWidth = 32;

std::optional<double> numberOf(const QString& cell) {
  if (cell.isEmpty()) return 0.0;
  bool ok = false;
  const double value = cell.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Later checks overwrite earlier ones, so the last failing check supplies the note. For an unknown
// goods number with quantity "abc" and price "5" the verdict goes from not existing to not a
// number, and the user sees the latter. A missing storedName means there is no such goods, while
// an empty one means goods without a name.
LineVerdict judgeSheetLine(const LineImportKind& kind, const SheetLine& line,
                           const std::optional<QString>& storedName) {
  LineVerdict v{RowVerdict::Correct, u"可顺利导入"_s};
  if (storedName.value_or(QString()) != line.goodsName) v = {RowVerdict::Doubtful, u"商品名称和编号不一致"_s};
  if (!storedName) v = {RowVerdict::Refused, u"商品不存在"_s};
  const std::optional<double> quantity = numberOf(line.quantity);
  if (line.quantity.isEmpty())
    v = {RowVerdict::Refused, u"数量不能为空"_s};
  else if (quantity && *quantity <= 0)
    v = {RowVerdict::Refused, u"数量不能为零或负数"_s};
  if (kind.priceRequired) {
    const std::optional<double> price = numberOf(line.price);
    if (line.price.isEmpty())
      v = {RowVerdict::Refused, u"单价不能为空"_s};
    else if (price && *price <= 0)
      v = {RowVerdict::Refused, u"单价不能为零或负数"_s};
  }
  // A cell that is no number would be read as some number by chance: the row is refused.
  if (!quantity) v = {RowVerdict::Refused, u"数量不是数字"_s};
  // Applies even when the price is not required: an empty price then passes as 0, but text in the
  // price cell still refuses the row.
  if (!numberOf(line.price)) v = {RowVerdict::Refused, u"单价不是数字"_s};
  return v;
}

// Goes by the suffix alone, in any letter case: "A.XLSX" passes, "a.xlsx.bak" does not. Whether
// the content is a workbook shows when it is opened.
bool isWorkbookFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == u"xlsx" || suffix == u"xls";
}

// Staged rows are told apart by operator name alone, so this removes whatever the operator had
// staged, from whichever import, and leaves the rows of others.
void clearStagedRows() { execSql(u"delete from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, curOperatorName}}); }

// Reads the first sheet whole, then replaces the operator's staged rows in one transaction that is
// committed after the last row. Refused rows are staged too, so that the user can see why they
// failed. Throws ExcelError for a file with another suffix, before anything is opened or cleared.
StagedCount stageWorkbook(const LineImportKind& kind, const QString& path) {
  if (!isWorkbookFile(path)) throw qexcel::ExcelError(path);
  connectExcel(path);
  // Closes the workbook on every way out from here, including an exception while reading or
  // staging.
  struct CloseWorkbook {
    ~CloseWorkbook() { closeExcel(); }
  } closeWorkbook;
  qexcel::WorkbookReader& reader = F_DataModule->XLSConn;
  const QStringList sheets = reader.sheetNames();
  QList<QStringList> rows = reader.readSheet(sheets.value(0));
  if (!rows.isEmpty()) rows.removeFirst();  // the caption row

  StagedCount count;
  qdb::Transaction tx(F_DataModule->ADOConn);
  clearStagedRows();
  qdb::Query goods(&F_DataModule->ADOConn);
  for (const QStringList& row : rows) {
    // A kind with its own stageRow delivers the finished columns, verdict included. What is added
    // here is the limit on the number's width, the operator and the counts.
    if (kind.stageRow) {
      QStringList cells;
      for (const QString& cell : row) cells << cell.trimmed();
      QVariantMap staged = kind.stageRow(cells);
      if (const QString sn = staged.value(u"g_sn"_s).toString(); sn.size() > kStagedNumberWidth) {
        staged.insert(u"g_sn"_s, sn.left(kStagedNumberWidth));
        // A row the kind has already refused keeps its own note; another is refused here, because
        // its cut number might happen to match different goods.
        if (staged.value(u"ts_dzl"_s).toInt() != static_cast<int>(RowVerdict::Refused)) {
          staged.insert(u"ts_dzl"_s, static_cast<int>(RowVerdict::Refused));
          staged.insert(u"ts_note"_s, u"商品不存在"_s);
        }
      }
      staged.insert(u"a_name"_s, curOperatorName);
      insertRow(u"jxc_tempspxf"_s, staged);
      ++count.rowsRead;
      if (staged.value(u"ts_dzl"_s).toInt() == static_cast<int>(RowVerdict::Refused)) ++count.failed;
      continue;
    }
    // QList::value gives an empty string beyond the end of the row, so a short row reads as empty
    // cells and is refused for its missing quantity.
    const auto cell = [&row](int column) { return row.value(column).trimmed(); };
    const SheetLine line{cell(kind.goodsColumn), cell(kind.nameColumn), cell(kind.priceColumn),
                         cell(kind.quantityColumn)};
    // No row means unknown goods. A null name is read as an empty one, so it matches an empty name
    // cell and differs from any other.
    openQuery(goods, u"select ifnull(g_name, '') from jxc_goods where g_sn = :g"_s, {{u"g"_s, line.goodsSn}});
    const std::optional<QString> stored = goods.isEmpty() ? std::nullopt
                                                          : std::optional<QString>(goods.field(0).value().toString());
    goods.close();
    LineVerdict verdict = judgeSheetLine(kind, line, stored);
    // Comes after judgeSheetLine so that it has the last word: the number is staged cut, and the
    // refusal keeps the cut number out of the import.
    if (line.goodsSn.size() > kStagedNumberWidth) verdict = {RowVerdict::Refused, u"商品不存在"_s};
    // Cells that are no numbers are staged as 0; judgeSheetLine has refused such rows already, so
    // these zeros do not reach a document. A quantity of 3 at 2.5 gives a total of 7.5.
    const double price = numberOf(line.price).value_or(0);
    const double quantity = numberOf(line.quantity).value_or(0);
    const double total = roundTotal(quantity * price);
    execSql(
        u"insert into jxc_tempspxf (g_sn, ts_dj, ts_sl, ts_zje, ts_dzl, ts_note, a_name) "
        "values (:g, :price, :qty, :total, :verdict, :note, :op)"_s,
        {{u"g"_s, line.goodsSn.left(kStagedNumberWidth)},
         {u"price"_s, price},
         {u"qty"_s, quantity},
         {u"total"_s, total},
         {u"verdict"_s, static_cast<int>(verdict.verdict)},
         {u"note"_s, verdict.note},
         {u"op"_s, curOperatorName}});
    ++count.rowsRead;
    if (verdict.verdict == RowVerdict::Refused) ++count.failed;
  }
  tx.commit();
  return count;
}

// Appends the rows with verdict 0 or 1 in the order they were staged, which is the sheet's order.
// Appending and clearing share one transaction, so a committed import leaves no staged rows that a
// second run could append again. Returns the number of lines appended.
int importStagedRows(const LineImportKind& kind, EntryState& entry) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  // Called before the first line is appended, so that the lines go under the number the entry has
  // after this call.
  entry.leaveTakenNumber();
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(
      q,
      u"select g_sn, ts_dj, ts_sl, ts_zje, ts_je from jxc_tempspxf where a_name = :op and ts_dzl in (0, 1) order by id"_s,
      {{u"op"_s, curOperatorName}});
  int written = 0;
  for (; !q.eof(); q.next()) {
    // The order of the five values is the contract with kind.line: goods number, price, quantity,
    // total, amount. The plain staging above does not set ts_je, so a kind that needs the amount
    // has to set it in its stageRow.
    entry.appendLine(kind.line({q.field(u"g_sn"_s).value(), q.field(u"ts_dj"_s).value(), q.field(u"ts_sl"_s).value(),
                                q.field(u"ts_zje"_s).value(), q.field(u"ts_je"_s).value()}));
    ++written;
  }
  q.close();
  clearStagedRows();
  tx.commit();
  return written;
}

// ---- the wizard ----

LineImportWizard::LineImportWizard(const LineImportKind& kind, QWidget* parent) : qui::BaseForm(parent), kind_(kind) {
  setWindowTitle(kind.caption);
  resize(880, 540);
  auto* layout = new QVBoxLayout(this);
  pages = new QStackedWidget(this);
  pages->setObjectName(u"pages"_s);
  layout->addWidget(pages);
  buildFirstPanel();
  buildSecondPanel();
  setConfirmButton(u"btnImport"_s);
}

// Instructions given by the kind replace the default text as a whole, but the line with the
// template link above them stays.
void LineImportWizard::buildFirstPanel() {
  QVBoxLayout* layout = importui::addPanel(pages, panel1, u"panel1"_s, u"第一步：准备导入数据"_s);
  layout->addWidget(new QLabel(u"操作说明："_s, panel1));
  btnTemplate = importui::link(panel1, u"btnTemplate"_s, u"软件提供的Excel模板"_s);
  connect(btnTemplate, &QPushButton::clicked, this, &LineImportWizard::openTemplate);
  importui::addTemplateLine(layout, u"1、编辑处理您要导入的Excel文件。格式必须和"_s, btnTemplate,
                            u"中的数据格式一致。"_s);
  const QStringList instructions =
      !kind_.instructions.isEmpty()
          ? kind_.instructions
          : QStringList{u"否则，会导致导入操作失败。"_s,
                        u"2、点击“打开文件”按钮，浏览打开整理好的Excel数据文件，点击“下一步”按钮，进入下个"_s,
                        u"操作步骤的面板。"_s,
                        u"3、在该面板上，每行数据第一列的符号，将标示出哪些数据记录可以导入，哪些是有问题的。"_s,
                        u"此时，用户可以点击“上一步”按钮，返回本面板重新编辑数据文件，或者点击“导入”按钮"_s,
                        u"导入正确的数据记录。"_s,
                        u"4、导入操作完成。点击“完成”按钮，结束当前导入操作。"_s};
  for (const QString& text : instructions) layout->addWidget(new QLabel(text, panel1));
  firstStepLayout_ = layout;
  layout->addStretch(1);
  btnOpen = importui::button(panel1, u"btnOpen"_s, u"打开文件(F2)"_s);
  btnNext = importui::button(panel1, u"btnNext"_s, u"下一步(&N)"_s);
  btnCancel1 = importui::button(panel1, u"btnCancel1"_s, u"取消(Esc)"_s);
  importui::finishPanel(this, pages, layout, {btnOpen, btnNext, btnCancel1});
  connect(btnOpen, &QPushButton::clicked, this, &LineImportWizard::openFile);
  connect(btnNext, &QPushButton::clicked, this, &LineImportWizard::showStaged);
}

void LineImportWizard::buildSecondPanel() {
  QVBoxLayout* layout = importui::addPanel(pages, panel2, u"panel2"_s, kind_.stagedTitle);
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
  // Hidden but still needed in the query: the colouring of refused rows below reads ts_dzl.
  for (const char* hidden : {"id", "ts_dzl", "color_name"}) cxGrid->setColumnHidden(QString::fromLatin1(hidden), true);
  cxGrid->setRedRows([](const qdb::Query& q, int row) { return q.value(row, u"ts_dzl"_s).toInt() == 2; });
  layout->addWidget(cxGrid, 1);

  btnPrior = importui::button(panel2, u"btnPrior"_s, u"上一步(&P)"_s);
  btnImport = importui::button(panel2, u"btnImport"_s, u"导入(F5)"_s);
  btnCancel2 = importui::button(panel2, u"btnCancel2"_s, u"取消(Esc)"_s);
  importui::finishPanel(this, pages, layout, {btnPrior, btnImport, btnCancel2});
  connect(btnPrior, &QPushButton::clicked, this, &LineImportWizard::backToFirst);
  connect(btnImport, &QPushButton::clicked, this, &LineImportWizard::importRows);
}

void LineImportWizard::formActivate() { backToFirst(); }

// Going back forgets the file: with the counters at 0 and the next step disabled, a file must be
// opened again before importRows does anything. The staged rows themselves stay in the table until
// openFile clears them.
void LineImportWizard::backToFirst() {
  rowsRead_ = 0;
  failed_ = 0;
  pages->setCurrentWidget(panel1);
  btnNext->setEnabled(false);
  btnOpen->setFocus();
}

// Clearing comes before the file is chosen, so cancelling the chooser also leaves nothing to
// import.
void LineImportWizard::openFile() {
  // The rows read before are gone from here on: the counters and the next step with them.
  clearStagedRows();
  rowsRead_ = 0;
  failed_ = 0;
  btnNext->setEnabled(false);
  const QString path = qui::chooseOpenFile(u"打开"_s, {}, u"Excel 文件 (*.xlsx);;Excel 97-2003 文件 (*.xls)"_s);
  // The keys come back to the wizard once the chooser is gone (without a window manager
  // nothing would hand the wizard the focus again).
  activateWindow();
  if (path.isEmpty()) return btnOpen->setFocus();
  try {
    // The counters are set once staging has succeeded. After an ExcelError they stay at 0 and the
    // next step stays disabled, so both ways to the import remain closed.
    const StagedCount count = stageWorkbook(kind_, path);
    rowsRead_ = count.rowsRead;
    failed_ = count.failed;
  } catch (const qexcel::ExcelError&) {
    qui::info(u"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"_s);
    return;
  }
  btnNext->setEnabled(true);
  btnNext->setFocus();
}

void LineImportWizard::showStaged() {
  if (!btnNext->isEnabled()) return;
  // The left join keeps rows whose number matches no goods; their name, unit and specification are
  // then empty. Rows come in id order, the same order in which importStagedRows appends them.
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

// The counters, not the table, decide whether there is something to import: 0 means that no file
// was read, that it held no data rows, or that the user went back. Without an entry callback
// nothing happens, as there is no document to append to.
void LineImportWizard::importRows() {
  if (rowsRead_ == 0) return qui::info(u"模板中没有数据，不能进行导入操作！"_s);
  if (!entry) return;
  importStagedRows(kind_, entry());
  const int read = rowsRead_, failed = failed_;
  // The successes are the rows read less those refused at staging: 10 read and 2 refused are
  // reported as 8 imported.
  qui::info(u"导入完毕\r\n\r\n共"_s + QString::number(read) + u"条记录"_s + u"\r\n\r\n"_s + u"成功导入"_s +
            QString::number(read - failed) + u"条"_s + u"\r\n\r\n"_s + u"失败"_s + QString::number(failed) + u"条"_s);
  // Called after the lines are committed and before the dialog closes, so the callback finds the
  // lines in place.
  if (imported) imported();
  rowsRead_ = 0;
  failed_ = 0;
  pages->setCurrentWidget(panel1);
  accept();
}

void LineImportWizard::openTemplate() { importui::openTemplate(kind_.templateFile); }

// True marks the key as handled. F2 on the second panel is therefore swallowed without effect,
// which keeps the rows on view from being replaced.
bool LineImportWizard::formKeyDown(QKeyEvent* event) {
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

// Closes the shared query but leaves the staged rows, which the operator's next openFile removes.
void LineImportWizard::formClose() { F_DataModule->Q_JhImport.close(); }

}  // namespace docs
