/*
 * Leads the operator through a workbook import on stacked pages: a file is chosen and its columns
 * mapped, then rows are ticked and imported. Mapping and row list live in work tables, not in the
 * widgets: an edit is stored there and the query reopened, which refreshes the grid.
 * ImportWizardKind and the hooks called on the way supply what differs between wizards.
 * buildImportPanels must run before the first show, because startOver uses its widgets. The
 * workbook is read afresh for the row list and again for the import, so path_ has to stay valid
 * until then.
 */
#include "basicdata/imports/importwizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/importpanels.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNotWorkbook = u"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"_s;
const QString kNoRows = u"模板中没有数据，不能进行导入操作！"_s;

// The workbook's first sheet; false after telling the operator it is no workbook.
bool readSheet(const QString& path, importing::Sheet& sheet) {
  // Only ExcelError becomes a message; other exceptions pass on to the caller. On failure the
  // caller's sheet keeps its former contents.
  try {
    sheet = importing::readFirstSheet(path);
    return true;
  } catch (const qexcel::ExcelError&) {
    qui::info(kNotWorkbook);
    return false;
  }
}

// Both queries belong to F_DataModule and not to the wizard, so one left open would still be open
// at the next use. startOver and formClose therefore close them.
qdb::Query& fieldsQuery() { return F_DataModule->Q_Importchk; }
qdb::Query& rowsQuery() { return F_DataModule->Q_ImportData; }

}  // namespace

ImportWizard::ImportWizard(const ImportWizardKind& kind, QWidget* parent) : qui::BaseForm(parent), kind_(kind) {
  setObjectName(kind_.formName);
  setWindowTitle(kind_.caption);
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  pages = new QStackedWidget(this);
  pages->setObjectName(u"pages"_s);
  layout->addWidget(pages);
  // Given by name, because the button itself is made later, in buildImportPanels.
  setConfirmButton(u"btnImport"_s);
}

QPushButton* ImportWizard::addButton(QWidget* parent, const QString& name, const QString& caption) {
  return importui::button(parent, name, caption);
}

QVBoxLayout* ImportWizard::addPanel(QWidget*& panel, const QString& name, const QString& title) {
  return importui::addPanel(pages, panel, name, title);
}

void ImportWizard::finishPanel(QVBoxLayout* layout, const QList<QPushButton*>& buttons) {
  importui::finishPanel(this, pages, layout, buttons);
}

// Builds the mapping panel, then the row panel, and connects their controls. btnFieldsPrior is
// shown only on request and its click is not connected here, since what precedes the mapping is up
// to the wizard. fieldsOptions_ and rowsOptions_ start as empty layouts that mark the place for
// further controls.
void ImportWizard::buildImportPanels(bool priorOnMapping) {
  QVBoxLayout* fields = addPanel(panelFields, u"panelFields"_s, u"请选择要导入的字段"_s);
  // The title label is found by the panel's name with "Title" added; it is kept because openFile
  // writes the number of columns into it.
  lblFields = panelFields->findChild<QLabel*>(u"panelFieldsTitle"_s);
  fields->addWidget(new QLabel(u"Excel表格的第一行为标题信息,即导入数据的项目名称"_s, panelFields));
  auto* templateLine = new QHBoxLayout;
  btnTemplate = importui::link(panelFields, u"btnTemplate"_s, u"软件提供的Excel模板"_s);
  connect(btnTemplate, &QPushButton::clicked, this, &ImportWizard::openTemplate);
  templateLine->addWidget(btnTemplate);
  templateLine->addStretch(1);
  fields->addLayout(templateLine);

  gridFields = new qui::DataGrid(panelFields);
  gridFields->setObjectName(u"gridFields"_s);
  gridFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridFields->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridFields->setQueryModel(&F_DataModule->D_Importchk);
  gridFields->setCaption(u"sele"_s, u"选择"_s);
  gridFields->setCaption(u"i_excelfield"_s, u"Excel文件的字段"_s);
  gridFields->setCaption(u"fieldname"_s, u"数据库的字段"_s);
  // Hidden but still selected by the query, because the editor below reads these columns of the
  // current row.
  for (const char* hidden : {"id", "i_fieldid", "i_sele"})
    gridFields->setColumnHidden(QString::fromLatin1(hidden), true);
  gridFields->setColumnWidth(u"sele"_s, 50);
  gridFields->setColumnWidth(u"i_excelfield"_s, 260);
  gridFields->setColumnWidth(u"fieldname"_s, 260);
  // Lets eventFilter see the Space key before the grid does.
  gridFields->installEventFilter(this);
  fields->addWidget(gridFields, 1);
  // The grid moves its query with the mouse and the keys alike; the editor follows the query.
  connect(&fieldsQuery(), &qdb::Query::currentRowChanged, this, [this] { loadFieldEditor(); });

  // The current column's tick and field, edited here and stored at once.
  auto* editor = new QHBoxLayout;
  chkFieldSele = new QCheckBox(u"导入该字段"_s, panelFields);
  chkFieldSele->setObjectName(u"chkFieldSele"_s);
  comField = new QComboBox(panelFields);
  comField->setObjectName(u"comField"_s);
  comField->setMinimumWidth(200);
  editor->addWidget(chkFieldSele);
  editor->addWidget(new QLabel(u"数据库的字段："_s, panelFields));
  editor->addWidget(comField);
  editor->addStretch(1);
  fields->addLayout(editor);
  // Both signals also fire when loadFieldEditor sets the controls from code; storeFieldEditor
  // tells the two cases apart by loading_.
  connect(chkFieldSele, &QCheckBox::toggled, this, [this] { storeFieldEditor(); });
  connect(comField, &QComboBox::currentIndexChanged, this, [this] { storeFieldEditor(); });
  fieldsOptions_ = new QVBoxLayout;
  fields->addLayout(fieldsOptions_);

  btnOpen = addButton(panelFields, u"btnOpen"_s, u"打开文件"_s);
  btnFieldsPrior = addButton(panelFields, u"btnFieldsPrior"_s, u"上一步"_s);
  btnFieldsPrior->setVisible(priorOnMapping);
  btnFieldsNext = addButton(panelFields, u"btnFieldsNext"_s, u"下一步"_s);
  finishPanel(fields,
              {btnOpen, btnFieldsPrior, btnFieldsNext, addButton(panelFields, u"btnFieldsCancel"_s, u"取消"_s)});
  connect(btnOpen, &QPushButton::clicked, this, &ImportWizard::openFile);
  connect(btnFieldsNext, &QPushButton::clicked, this, &ImportWizard::showRows);

  QVBoxLayout* rows = addPanel(panelRows, u"panelRows"_s, kind_.rowsTitle);
  lblRows = panelRows->findChild<QLabel*>(u"panelRowsTitle"_s);
  gridRows = new qui::DataGrid(panelRows);
  gridRows->setObjectName(u"gridRows"_s);
  gridRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridRows->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridRows->setQueryModel(&F_DataModule->D_ImportData);
  gridRows->setCaption(u"sele"_s, u"选择"_s);
  gridRows->setCaption(u"mark"_s, QString());
  gridRows->setCaption(u"id_exceldata"_s, kind_.rowsColumn);
  gridRows->setCaption(u"id_status"_s, u"导入状态"_s);
  for (const char* hidden : {"id", "id_sele", "id_image"}) gridRows->setColumnHidden(QString::fromLatin1(hidden), true);
  gridRows->setColumnWidth(u"sele"_s, 50);
  gridRows->setColumnWidth(u"mark"_s, 30);
  gridRows->setColumnWidth(u"id_exceldata"_s, 330);
  gridRows->setColumnWidth(u"id_status"_s, 240);
  // importing::importRows sets id_image to Failed when a row is refused, so the failures show in
  // red once the list is reopened.
  gridRows->setRedRows(
      [](const qdb::Query& q, int row) { return q.value(row, u"id_image"_s).toInt() == importing::Failed; });
  gridRows->installEventFilter(this);
  connect(gridRows, &QAbstractItemView::doubleClicked, this, [this] { toggleCurrentRow(); });
  rows->addWidget(gridRows, 1);
  auto* options = new QHBoxLayout;
  chkAll = new QCheckBox(u"全选"_s, panelRows);
  chkAll->setObjectName(u"chkAll"_s);
  // Set before toggled is connected below, so building the form does not touch the entries in the
  // table.
  chkAll->setChecked(true);
  options->addWidget(chkAll);
  if (!kind_.rowsNote.isEmpty()) options->addWidget(new QLabel(kind_.rowsNote, panelRows));
  options->addStretch(1);
  options->addWidget(new QLabel(u"导入进度："_s, panelRows));
  progress = new QProgressBar(panelRows);
  progress->setObjectName(u"progress"_s);
  progress->setRange(0, 100);
  progress->setMinimumWidth(200);
  options->addWidget(progress);
  rows->addLayout(options);
  // The ticks are stored first and the query reopened after, because the grid shows what the table
  // holds and not the state of this box.
  connect(chkAll, &QCheckBox::toggled, this, [this](bool on) {
    importing::tickAllRows(on);
    reopenRows();
    btnImport->setEnabled(on);
  });
  rowsOptions_ = new QVBoxLayout;
  rows->addLayout(rowsOptions_);
  btnRowsPrior = addButton(panelRows, u"btnRowsPrior"_s, u"上一步"_s);
  btnImport = addButton(panelRows, u"btnImport"_s, u"导入"_s);
  finishPanel(rows, {btnRowsPrior, btnImport, addButton(panelRows, u"btnRowsCancel"_s, u"取消"_s)});
  // Going back only changes the page. The mapping is still stored, and the next showRows builds
  // the row list anew from it.
  connect(btnRowsPrior, &QPushButton::clicked, this, [this] { pages->setCurrentWidget(panelFields); });
  connect(btnImport, &QPushButton::clicked, this, &ImportWizard::importRows);
}

void ImportWizard::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. Starting over then would throw away the operator's mapping.
  if (!event->spontaneous()) startOver();
  qui::BaseForm::showEvent(event);
}

// The queries are closed before showMapping so that reopenFields finds no old position to return
// to and begins at the first row.
void ImportWizard::startOver() {
  fieldsQuery().close();
  rowsQuery().close();
  path_.clear();
  showMapping();
}

// Puts the mapping page in its state before a file is chosen: no mapping rows, no path and the
// next step disabled. The rows are deleted and committed before reopenFields, so the grid comes up
// empty.
void ImportWizard::showMapping() {
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"delete from jxc_importchk"_s);
  tx.commit();
  path_.clear();
  reopenFields();
  lblFields->setText(u"请选择要导入的字段"_s);
  btnFieldsNext->setEnabled(false);
  pages->setCurrentWidget(panelFields);
  btnOpen->setFocus();
}

// The current row is noted before reopening and restored after it, so that storing an edit does
// not throw the operator back to the top. A position the new result no longer has, such as row 5
// of 3, is not restored.
void ImportWizard::reopenFields() {
  const int row = fieldsQuery().isOpen() ? fieldsQuery().recNo() : 0;
  // The tick is turned into text here, and coalesce gives a column without a matching dictionary
  // field an empty name instead of null.
  openQuery(fieldsQuery(),
            u"select c.id, case when c.i_sele <> 0 then '√' else '' end as sele, c.i_excelfield, "
            "coalesce((select d.i_fieldname from jxc_import d where d.i_fieldid = c.i_fieldid and d.i_tablename = :t "
            "order by d.id limit 1), '') as fieldname, c.i_fieldid, c.i_sele from jxc_importchk c order by c.id"_s,
            {{u"t"_s, kind_.table}});
  if (row > 0 && row < fieldsQuery().recordCount()) fieldsQuery().moveTo(row);
  if (fieldsQuery().recordCount() > 0) gridFields->selectRow(fieldsQuery().recNo());
  // Called directly and not left to currentRowChanged, because the values of the row can change
  // while its position stays the same.
  loadFieldEditor();
}

// Keeps the position in the same way as reopenFields. The mark comes from id_image: 2 gives the
// tick, 3 the cross and other values the circle, so a row imported with a note still shows the
// circle beside its note.
void ImportWizard::reopenRows() {
  const int row = rowsQuery().isOpen() ? rowsQuery().recNo() : 0;
  openQuery(rowsQuery(),
            u"select id, case when id_sele <> 0 then '√' else '' end as sele, case id_image when 2 then '✔' "
            "when 3 then '✘' else '○' end as mark, id_exceldata, id_status, id_sele, id_image from jxc_importdata "
            "order by id"_s);
  if (row > 0 && row < rowsQuery().recordCount()) rowsQuery().moveTo(row);
  if (rowsQuery().recordCount() > 0) gridRows->selectRow(rowsQuery().recNo());
}

void ImportWizard::openFile() {
  const QString path = qui::chooseOpenFile(u"打开"_s, {}, u"Excel 文件 (*.xlsx);;Excel 97-2003 文件 (*.xls)"_s);
  if (path.isEmpty()) return;
  importing::Sheet sheet;
  // The file is read before anything is changed, so a cancelled dialog or a file that is no
  // workbook leaves the present path and mapping as they were.
  if (!readSheet(path, sheet)) return;
  path_ = path;
  const int columns = importing::fillMapping(sheet.captions, kind_.table);
  lblFields->setText(u"请选择要导入的字段（共%1个字段）"_s.arg(columns));
  // clear and the first addItem change the current index. storeFieldEditor would take that for an
  // edit while the query still shows the previous mapping.
  comField->blockSignals(true);
  comField->clear();
  // The empty item at index 0 stands for "no field"; loadFieldEditor falls back to it.
  comField->addItem(QString(), QString());
  qdb::Query dictionary(&F_DataModule->ADOConn);
  openQuery(dictionary, u"select i_fieldid, i_fieldname from jxc_import where i_tablename = :t order by id"_s,
            {{u"t"_s, kind_.table}});
  for (int r = 0; r < dictionary.recordCount(); ++r)
    comField->addItem(dictionary.value(r, u"i_fieldname"_s).toString(), dictionary.value(r, u"i_fieldid"_s));
  comField->blockSignals(false);
  reopenFields();
  btnFieldsNext->setEnabled(true);
  gridFields->setFocus();
}

// Copies the current mapping row into the tick and the combo box. With the query closed or empty,
// both are cleared and disabled.
void ImportWizard::loadFieldEditor() {
  const qdb::Query& q = fieldsQuery();
  const bool has = q.isOpen() && q.recordCount() > 0;
  // While this is set, storeFieldEditor returns at once, so showing a row does not write it back.
  loading_ = true;
  chkFieldSele->setEnabled(has);
  chkFieldSele->setChecked(has && q.value(q.recNo(), u"i_sele"_s).toInt() != 0);
  // findData returns -1 for an empty or unknown field when no item matches, and max turns that
  // into 0, the empty item.
  comField->setCurrentIndex(has ? std::max(0, comField->findData(q.value(q.recNo(), u"i_fieldid"_s).toString())) : 0);
  // Comes after setChecked, since with tickClearsTarget the combo box is usable only when this
  // row's own tick is set.
  comField->setEnabled(has && (!kind_.tickClearsTarget || chkFieldSele->isChecked()));
  loading_ = false;
}

// Stores the editor in the current mapping row. The edit then comes back through reopenFields,
// which reloads grid and editor, so what is shown is what the table holds. With tickClearsTarget,
// unticking also stores an empty field.
void ImportWizard::storeFieldEditor() {
  const qdb::Query& q = fieldsQuery();
  if (loading_ || !q.isOpen() || q.recordCount() == 0) return;
  const bool selected = chkFieldSele->isChecked();
  QString field = comField->currentData().toString();
  if (kind_.tickClearsTarget && !selected) field.clear();
  importing::setMapping(q.value(q.recNo(), u"id"_s).toLongLong(), selected, field);
  reopenFields();
  // Ticking a column asks for its field next.
  if (selected && field.isEmpty() && kind_.tickClearsTarget) comField->setFocus();
}

// Goes through the check box, whose toggled signal makes storeFieldEditor save the change; nothing
// is written here.
void ImportWizard::toggleCurrentField() {
  if (fieldsQuery().recordCount() > 0) chkFieldSele->setChecked(!chkFieldSele->isChecked());
}

// The rows have no editor, so the opposite tick is written straight to the table: an id_sele of 0
// becomes 1, any other value 0.
void ImportWizard::toggleCurrentRow() {
  const qdb::Query& q = rowsQuery();
  if (!q.isOpen() || q.recordCount() == 0) return;
  const int row = q.recNo();
  importing::setRowTicked(q.value(row, u"id"_s).toLongLong(), q.value(row, u"id_sele"_s).toInt() == 0);
  reopenRows();
}

// The sheet row is not needed for a name; it is there for texts that depend on it, such as
// proposedGoodsNumber.
QString ImportWizard::entryText(const importing::MappedRow& row, int) { return row.text(kind_.nameField); }

// Reads the chosen file again, replaces the row list with its named rows and turns to the row
// page. An unreadable file leaves the mapping page in front.
void ImportWizard::showRows() {
  if (!btnFieldsNext->isEnabled() || path_.isEmpty()) return;
  importing::Sheet sheet;
  if (!readSheet(path_, sheet)) return;
  // importRows passes the same flag. The two mappings have to agree, because entries and sheet
  // rows are paired by position.
  const importing::FieldColumns columns = importing::mappedColumns(kind_.tickClearsTarget);
  // Called before the entries are made, so whatever it prepares is in place when entryText runs
  // for each row.
  prepareRowList();
  const int added = importing::fillRowList(
      sheet, columns, kind_.nameField, chkAll->isChecked(),
      [this](const importing::MappedRow& row, int r) { return entryText(row, r); });
  lblRows->setText(kind_.rowsTitle + u"（共%1条记录）"_s.arg(added));
  progress->setValue(0);
  reopenRows();
  // The entries were just filled with the state of chkAll, so the button follows that box too.
  btnImport->setEnabled(chkAll->isChecked());
  pages->setCurrentWidget(panelRows);
  gridRows->setFocus();
}

// Imports the ticked entries and reports the outcome. The checks come first, then file and mapping
// are read again, so the import works from the mapping as stored now.
void ImportWizard::importRows() {
  if (pages->currentWidget() != panelRows || !btnImport->isEnabled()) return;
  if (importing::rowListCount() == 0) return qui::info(kNoRows);
  // A false answer stops here, before the file is read and before any row is written.
  if (!prepareImport()) return;
  importing::Sheet sheet;
  if (!readSheet(path_, sheet)) return;
  const importing::FieldColumns columns = importing::mappedColumns(kind_.tickClearsTarget);
  importing::ImportCounts counts;
  {
    // The block ends the progress display before the summary appears; counts is declared outside
    // it because the summary still needs it.
    qui::ProgressShow shown(progress);
    counts = importing::importRows(
        sheet, columns, kind_.nameField,
        [this](const importing::MappedRow& row) {
          // Runs inside the transaction importing::importRows opens for the row. A RowRefused
          // thrown here fails this row alone, and the note is asked for only once the write has
          // succeeded.
          writeRow(row);
          return rowNote(row);
        },
        shown.progress());
    // The walk reports an entry when it starts, so with 5 entries its last report is 4 of 5. This
    // call completes the bar.
    shown.finish();
  }
  // A run that imported nothing leaves no log entry.
  if (counts.imported > 0)
    writeLog(kind_.caption + u"：共%1条记录，成功导入%2条"_s.arg(counts.total).arg(counts.imported));
  // Reopened before the message, so the new marks and statuses already stand in the list behind
  // it.
  reopenRows();
  qui::info(importing::summaryText(counts));
  importFinished();
}

void ImportWizard::openTemplate() { importui::openTemplate(kind_.templateFile); }

bool ImportWizard::formKeyDown(QKeyEvent* event) {
  // F2 is limited to the mapping page, because openFile replaces the mapping, and the row list on
  // the other page was built from it.
  if (event->key() == Qt::Key_F2 && pages->currentWidget() == panelFields) {
    openFile();
    return true;
  }
  return false;
}

bool ImportWizard::eventFilter(QObject* watched, QEvent* event) {
  // Space ticks or unticks the current column or row, as a click on its tick would.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    if (watched == gridFields) {
      toggleCurrentField();
      // Returning true keeps the key from the grid, whose own handling of Space would otherwise
      // follow.
      return true;
    }
    if (watched == gridRows) {
      toggleCurrentRow();
      return true;
    }
  }
  return qui::BaseForm::eventFilter(watched, event);
}

// Only the queries are closed. The work tables keep their rows until the next show empties the
// mapping and the next showRows replaces the entries.
void ImportWizard::formClose() {
  F_DataModule->Q_Import.close();
  fieldsQuery().close();
  rowsQuery().close();
}
