/*
 * Offers the building blocks of a two-tab list window as free functions that keep no state of
 * their own. addFilterPage and addDetailOrTotals build the widgets and hand back pointers to them,
 * while the other functions act on the buttons, query and grid the caller passes in. The caller
 * places the page in its tabs and decides what a click or a search does.
 */
#include "finance/tabpage.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "queries/queryframe.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace finance {

FilterPage addFilterPage(queries::QueryFrame& frame, int tab, const std::function<void()>& ownParts) {
  const QString n = QString::number(tab);
  auto* page = qui::named(new QWidget, u"cxTab"_s + n);
  FilterPage p{new QVBoxLayout(page), {}, nullptr};
  auto* row = new QHBoxLayout;
  p.layout->addLayout(row);
  // The frame adds its parts to whichever row is set here, so it must be set before addPeriod and
  // ownParts, and is released once the search button stands.
  frame.setFilterRow(row);
  p.period = frame.addPeriod(u"日期："_s, u"tdate"_s + n + u"1"_s, u"tdate"_s + n + u"2"_s, u"btnMenu"_s + n);
  ownParts();
  frame.addSearchButton(u"btnSearch"_s + n);
  // Taken at once, since the next page's addSearchButton replaces the frame's btnSearch.
  p.search = frame.btnSearch;
  frame.setFilterRow(nullptr);
  return p;
}

void showTabCommands(const QList<QPushButton*>& shown, const QList<QPushButton*>& hidden) {
  for (QPushButton* b : hidden) b->hide();
  for (QPushButton* b : shown) b->show();
}

DetailOrTotals addDetailOrTotals(QVBoxLayout* layout, qui::DataGrid* detail, qui::DataGrid* totals, QObject* context,
                                 const std::function<void()>& chosen) {
  DetailOrTotals d{qui::named(new QRadioButton(u"明细表"_s), u"rbMx"_s),
                   qui::named(new QRadioButton(u"汇总表"_s), u"rbHz"_s), new QStackedWidget};
  auto* choice = new QHBoxLayout;
  choice->addWidget(d.detail);
  choice->addWidget(d.totals);
  choice->addStretch();
  layout->addLayout(choice);
  d.views->addWidget(detail);
  d.views->addWidget(totals);
  layout->addWidget(d.views, 1);
  // With context as receiver, the connections end when it is destroyed, so chosen is not called on
  // a window that is gone.
  for (QRadioButton* button : {d.detail, d.totals}) QObject::connect(button, &QRadioButton::clicked, context, chosen);
  return d;
}

bool reopenAtRow(qdb::Query& list, qui::DataGrid* grid) {
  if (!list.isOpen() && list.sql().isEmpty()) return false;
  // The position is read before open replaces the rows: row 4 of 5, counted from 0, becomes min(4,
  // 3) = 3 when one row has gone.
  const int row = list.recNo();
  list.open();
  if (list.recordCount() > 0) grid->selectRow(std::min(row, list.recordCount() - 1));
  return true;
}

void previewList(const ListPrint& print, const qui::PeriodPicker& period, QWidget* parent) {
  coreui::previewTemplate(print.layout, print.rows,
                          queries::periodVariables(period.from->date().toString(u"yyyy-MM-dd"_s),
                                                   period.to->date().toString(u"yyyy-MM-dd"_s)),
                          parent);
}

}  // namespace finance
