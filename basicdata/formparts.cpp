/*
 * Builds the recurring pieces of the basic-data forms: grids, search rows, button rows and line
 * fields. The free functions set up widgets and hand them to the form for its layout, and
 * reopenAtSameRow keeps the list position over a requery. The two base classes add toolbar
 * buttons, report preview and length-limited fields to the platform forms.
 */
#include "basicdata/formparts.h"

#include <algorithm>

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QString checkMarkText(const QVariant& value) { return qdb::Field(value).asBool() ? u"√"_s : QString(); }

qui::DataGrid* makeChoiceGrid(QWidget* parent, qdb::QueryModel& model, const QList<QPair<QString, QString>>& captions) {
  qui::DataGrid* grid = qui::captionedGrid(u"grid"_s, &model, captions);
  grid->setParent(parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

QLineEdit* addSearchRow(QWidget* parent, QBoxLayout* layout, const QString& caption) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption, parent));
  auto* field = new QLineEdit(parent);
  field->setObjectName(u"tSearch"_s);
  qui::refuseReservedPunctuation(field);
  // Enter stays in the search field instead of moving on to the next one.
  qui::BaseForm::setEnterMovesFocus(field, false);
  row->addWidget(field, 1);
  layout->addLayout(row);
  return field;
}

// The id is read before open() runs, since reopening loses the current row. 0 stands for a closed
// or empty query, and then no row is looked for.
void reopenAtSameRow(qdb::Query& query, const std::function<void()>& open) {
  const qint64 id = query.isOpen() && !query.isEmpty() ? query.field(u"id"_s).asInteger() : 0;
  open();
  if (id) query.locate(u"id"_s, id);
}

QWidget* sideBySide(std::initializer_list<QWidget*> widgets, bool firstStretches) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  bool first = true;
  for (QWidget* w : widgets) {
    row->addWidget(w, first && firstStretches ? 1 : 0);
    first = false;
  }
  // The empty stretch at the end takes the spare width, which packs the widgets to the left.
  if (!firstStretches) row->addStretch(1);
  return box;
}

QPushButton* BasicDataList::addToolButton(const char* name, const QString& caption) {
  QPushButton* b = qui::namedButton(nullptr, QString::fromLatin1(name), caption);
  b->setParent(this);
  b->setAutoDefault(false);
  // Never narrower than its caption: a list with many buttons grows rather than clips one.
  b->setMinimumWidth(std::max(70, b->sizeHint().width()));
  // The exit button is last in the row, so count() - 1 places the new one just before it: in a row
  // of four items it goes in at index 3.
  buttonRow()->insertWidget(buttonRow()->count() - 1, b);
  return b;
}

void BasicDataList::printReport(const QString& file, const QString& dataset, const qdb::Query& query) {
  // An empty list opens no preview.
  if (!hasRows()) return;
  try {
    qreport::Report report;
    report.load(qos::reportFile(file));
    // The report gets the query's address, so the query must stay alive until preview() returns.
    report.bindDataset(dataset, &query);
    report.preview(this);
  } catch (const qreport::ReportError& e) {
    qui::warning(QString::fromUtf8(e.what()));
  }
}

QLineEdit* FieldDialog::addLine(const QString& caption, const QString& objectName, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setMaxLength(maxLength);
  addField(caption, edit, objectName);
  return edit;
}
