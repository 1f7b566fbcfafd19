#include "finance/tabpage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "queries/queryframe.h"

using namespace Qt::StringLiterals;

namespace finance {

FilterPage addFilterPage(queries::QueryFrame& frame, int tab, const std::function<void()>& ownParts) {
  const QString n = QString::number(tab);
  auto* page = qui::named(new QWidget, u"cxTab"_s + n);
  FilterPage p{new QVBoxLayout(page), {}, nullptr};
  auto* row = new QHBoxLayout;
  p.layout->addLayout(row);
  frame.setFilterRow(row);
  p.period = frame.addPeriod(u"日期："_s, u"tdate"_s + n + u"1"_s, u"tdate"_s + n + u"2"_s, u"btnMenu"_s + n);
  ownParts();
  frame.addSearchButton(u"btnSearch"_s + n);
  p.search = frame.btnSearch;
  frame.setFilterRow(nullptr);
  return p;
}

void showTabCommands(const QList<QPushButton*>& shown, const QList<QPushButton*>& hidden) {
  for (QPushButton* b : hidden) b->hide();
  for (QPushButton* b : shown) b->show();
}

}  // namespace finance
