/*
 * Writes five query results as sheets of one workbook and then records the day of the export in
 * jxc_fd. branchSheets fixes the order, SQL and progress share of the sheets, and
 * writeBranchWorkbook runs them one after another through the shared query QueryTmp2. The form
 * supplies the target folder, the period and a callback for the progress bar. The date is written
 * last, so a failed export leaves the earlier date in place.
 */
#include "admin/fdexport.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/accountsetsfile.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/transaction.h"
#include "platform/excel/workbookwriter.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_FdExport, F_FdExport)

namespace {

// The shares add up to 100 (20 + 15 + 35 + 25 + 5), the top of the progress bar's range. A new
// sheet means dividing them again.
struct BranchSheet {
  QString name;
  QString sql;
  int share;  // of the progress bar
};

// The sheets in their order; the period is :from to :to on the date part of the header's date.
const QList<BranchSheet>& branchSheets() {
  // Cutting the header's date to ten characters drops the time, so a sale late on the last day
  // still falls within the period. The comparison is between texts and works because yyyy-MM-dd
  // sorts in date order; both end days are included. A start later than the end gives sheets "3"
  // and "4" no rows.
  static const QList<BranchSheet> sheets = {
      {u"1"_s, u"select * from jxc_goods order by id"_s, 20},
      {u"2"_s, u"select g_sn, kc_sl, kc_cbj from jxc_kcsp order by id"_s, 15},
      {u"3"_s,
       u"select s.gl_djh, s.ls_dj, s.ls_sl, s.a_name, s.ls_zhje, d.ls_xsrq from jxc_lsxssp s "
       "join jxc_lsxsd d on d.gl_djh = s.gl_djh where substr(d.ls_xsrq, 1, 10) between :from and :to order by s.id"_s,
       35},
      {u"4"_s,
       u"select s.gl_djh, s.th_dj, s.th_sl, s.a_name, s.th_zhje, d.th_xsrq from jxc_xsthsp s "
       "join jxc_xsthd d on d.gl_djh = s.gl_djh where substr(d.th_xsrq, 1, 10) between :from and :to order by s.id"_s,
       25},
      {u"5"_s, u"select fd_sn, fd_name from jxc_fd order by id"_s, 5},
  };
  return sheets;
}

}  // namespace

QString branchWorkbookName() { return u"系统数据库"_s + fileTimeStamp() + u".xlsx"_s; }

void writeBranchWorkbook(const QString& file, const QString& from, const QString& to,
                         const std::function<void(int)>& progress) {
  qexcel::WorkbookWriter writer(file);
  // Shared with other code through the data module, so a caller must not be in the middle of
  // reading it.
  qdb::Query& q = F_DataModule->QueryTmp2;
  int done = 0;
  for (const BranchSheet& sheet : branchSheets()) {
    QVariantMap params;
    // Just the sheets whose SQL names :from are limited to the period. Goods, stock and branches
    // are exported whole, whatever dates are chosen.
    if (sheet.sql.contains(u":from"_s)) params = {{u"from"_s, from}, {u"to"_s, to}};
    openQuery(q, sheet.sql, params);
    QList<qexcel::SheetColumn> columns;
    // The headings are the query's own column names, so a column added to jxc_goods appears in
    // sheet "1" without a change here.
    for (const QString& c : q.columnNames()) columns.append({c, {}, 0});
    // The rows are copied into memory first, which allows the query to be closed before the sheet
    // is written.
    QList<QVariantList> rows;
    rows.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r) {
      QVariantList row;
      for (int c = 0; c < q.columnCount(); ++c) row.append(q.value(r, c));
      rows.append(row);
    }
    q.close();
    writer.addSheet(sheet.name, columns, rows);
    done += sheet.share;
    // Reports the running total after a finished sheet: 20, 35, 70, 95, 100. An empty callback is
    // allowed.
    if (progress) progress(done);
  }
  writer.close();
}

TF_FdExport::TF_FdExport(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_FdExport"_s);
  setWindowTitle(u"数据导出"_s);
  setConfirmButton(u"btnOK"_s);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  tdate1_ = qui::dateEdit(u"tdate1"_s);
  tdate2_ = qui::dateEdit(u"tdate2"_s);
  auto* dates = new QHBoxLayout;
  dates->addWidget(tdate1_);
  dates->addWidget(new QLabel(u"至"_s, this));
  dates->addWidget(tdate2_);
  dates->addStretch(1);
  grid->addWidget(new QLabel(u"导出时间："_s, this), 0, 0);
  grid->addLayout(dates, 0, 1);
  Ldcrq_ = new QLabel(this);
  Ldcrq_->setObjectName(u"Ldcrq"_s);
  Ldcrq_->setStyleSheet(u"color: red"_s);
  grid->addWidget(Ldcrq_, 1, 1);
  tpath_ = new QLineEdit(this);
  tpath_->setObjectName(u"tpath"_s);
  browse_ = qui::namedButton(nullptr, u"btnBrowse"_s, u"浏览"_s);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(tpath_, 1);
  pathRow->addWidget(browse_);
  grid->addWidget(new QLabel(u"导出路径："_s, this), 2, 0);
  grid->addLayout(pathRow, 2, 1);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(u"progress"_s);
  progress_->setRange(0, 100);
  grid->addWidget(new QLabel(u"导出进度："_s, this), 3, 0);
  grid->addWidget(progress_, 3, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  auto* exit = qui::namedButton(nullptr, u"btnExit"_s, u"退出(Esc)"_s);
  buttons->addWidget(ok_);
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { btnOK2Click(); });
  connect(exit, &QPushButton::clicked, this, [this] { reject(); });
  connect(browse_, &QPushButton::clicked, this, [this] {
    // An empty result leaves the path in the box as it was.
    const QString folder = qui::chooseFolder(u"选择导出路径"_s, tpath_->text());
    if (!folder.isEmpty()) tpath_->setText(QDir::toNativeSeparators(folder));
  });
  resize(520, 220);
}

void TF_FdExport::formActivate() {
  // The branch with the lowest id is the one named in the title, and its last export date is the
  // one shown.
  openSelect(u"select fd_sn, fd_name, fd_dcrq from jxc_fd order by id limit 1"_s);
  const bool hasBranch = !F_DataModule->QuerySelect.isEmpty();
  // The texts are copied out before the query is closed on the next line.
  const QString sn = selectedText(u"fd_sn"_s), name = selectedText(u"fd_name"_s), dcrq = selectedText(u"fd_dcrq"_s);
  F_DataModule->QuerySelect.close();
  // Set in both directions, because the form instance is reused: a branch entered since the last
  // activation enables the buttons again.
  ok_->setEnabled(hasBranch);
  browse_->setEnabled(hasBranch);
  if (!hasBranch) {
    qui::info(u"分店信息不存在，不能导出！"_s);
    return;
  }
  Ldcrq_->setText(u"最后一次导出时间为："_s + dcrq);
  setWindowTitle(u"数据导出(分店编号:"_s + sn + u"分店名称:"_s + name + u")"_s);
  // Both ends start at today, so the default period is a single day.
  tdate1_->setDate(qos::Clock::today());
  tdate2_->setDate(qos::Clock::today());
  tpath_->setText(QDir::toNativeSeparators(qos::dataDir()));
  progress_->setValue(0);
}

void TF_FdExport::btnOK2Click() {
  const QString path = tpath_->text().trimmed();
  if (path.isEmpty()) {
    qui::info(u"导出路径不能为空，请重新输入！"_s);
    return;
  }
  // The box shows native separators, while QDir works with forward slashes, hence the conversion
  // back.
  const QString file = QDir(QDir::fromNativeSeparators(path)).filePath(branchWorkbookName());
  progress_->setValue(0);
  try {
    writeBranchWorkbook(file, tdate1_->date().toString(u"yyyy-MM-dd"_s), tdate2_->date().toString(u"yyyy-MM-dd"_s),
                        [this](int percent) { progress_->setValue(percent); });
  } catch (const qexcel::ExcelError&) {
    progress_->setValue(0);
    qui::info(u"导出失败，未能写入文件：\r\n"_s + QDir::toNativeSeparators(file));
    return;
  }
  // The day of the last export is stored only once the workbook is complete.
  {
    qdb::Transaction transaction(F_DataModule->ADOConn);
    // Stores today, not the end of the chosen period. There is no where clause, so all branch rows
    // receive the date, including the one formActivate reads.
    execSql(u"update jxc_fd set fd_dcrq = :today"_s, {{u"today"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)}});
    transaction.commit();
  }
  qui::info(u"备份完成！"_s);
  accept();
}
