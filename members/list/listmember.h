#pragma once
// The member on the current row of the member list (Q_Hyxx), as the list read it: the
// dialogs the list opens on a member (card change, password, points, consumption, transfer)
// show it and write to the member by its row id. And the group of caption and value labels
// those dialogs show it in.
#include <QList>
#include <QPair>
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace members {

struct ListMember {
  qint64 id = 0;
  QString sn;  // empty: the list has no current member
  QString cardNo, name;
  QString schemeName, levelName;
  double points = 0, stored = 0, consumption = 0;
  QString mobile;
};
ListMember currentListMember();

// A group box of (caption, value label) rows, the captions right-aligned.
QGroupBox* memberLabelGroup(QWidget* parent, const QString& title, const QList<QPair<QString, QLabel*>>& rows);

// An amount as the member dialogs show it: the money format (moneyText).
QString shownAmount(double amount);

}  // namespace members
