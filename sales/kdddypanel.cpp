/*
 * Lays a pick list over a form and reports the choice by signal. The panel copies no data itself:
 * take hides it and emits taken, and text typed into the optional search field goes out through
 * searched, leaving it to the receiver to query again. The owner opens it with showOver and passes
 * key presses to handleKey.
 */
#include "sales/kdddypanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/ui/baseform.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

WaybillPickPanel::WaybillPickPanel(const QString& name, const QString& gridName, qdb::QueryModel* model,
                                   const QList<QPair<QString, QString>>& captions, QWidget* form)
    : QFrame(form) {
  setObjectName(name);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  layout_ = new QVBoxLayout(this);
  grid = qui::captionedGrid(gridName, model, captions);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
  layout_->addWidget(grid, 1);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> made = qui::addButtons(buttons,
                                                   {{u"确定(F5)"_s, u"btnOK"_s}, {u"退出(Esc)"_s, u"btnExit"_s}});
  btnOK = made[0];
  btnExit = made[1];
  // In a dialog, push buttons are auto-default, so Enter could press one of them.
  for (QPushButton* b : made) b->setAutoDefault(false);
  layout_->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &WaybillPickPanel::take);
  connect(grid, &QAbstractItemView::doubleClicked, this, &WaybillPickPanel::take);
  connect(btnExit, &QPushButton::clicked, this, &QWidget::hide);
  // A child hidden explicitly does not appear along with its parent; it waits for showOver.
  hide();
}

QLineEdit* WaybillPickPanel::addSearchField(const QString& caption, const QString& name) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption, this));
  search = new QLineEdit(this);
  search->setObjectName(name);
  qui::refuseReservedPunctuation(search);
  qui::BaseForm::setEnterMovesFocus(search, false);
  row->addWidget(search, 1);
  // Position 0 puts the field above the grid, which the constructor has already added.
  layout_->insertLayout(0, row);
  // textEdited reports only the user's typing, so setting the text from code emits nothing.
  connect(search, &QLineEdit::textEdited, this, [this](const QString& text) { emit searched(text.trimmed()); });
  return search;
}

void WaybillPickPanel::showOver(const QRect& area) {
  setGeometry(area);
  show();
  // Brings the panel in front of sibling widgets that would otherwise cover it.
  raise();
  if (hasRows()) grid->selectRow(0);
  if (search)
    search->setFocus();
  else
    grid->setFocus();
}

bool WaybillPickPanel::hasRows() const { return qui::gridHasRows(grid); }

void WaybillPickPanel::take() {
  // Hidden first, so directly connected slots run with the panel already gone. The signal also
  // comes when the grid is empty; hasRows tells the two cases apart.
  hide();
  emit taken();
}

bool WaybillPickPanel::handleKey(QKeyEvent* event) {
  // While hidden the panel claims no key, so F5 and Esc stay available to the form.
  if (!isVisible()) return false;
  switch (event->key()) {
    case Qt::Key_F5:
      take();
      return true;
    case Qt::Key_Escape:
      hide();
      return true;
    case Qt::Key_F2:
      if (!search) return false;
      search->setFocus();
      search->selectAll();
      return true;
    default:
      return false;
  }
}
