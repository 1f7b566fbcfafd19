#pragma once
// Which control of the settings form edits which parameter column: the fixed-list combo
// boxes (the item index is stored) and the check boxes (a bit is stored) of the tabs
// 系统参数 and POS参数, in the order the form shows them.
#include <QList>
#include <QString>
#include <QStringList>

struct SettingCombo {
  QString control;
  QString before;  // caption before the box
  QString after;   // caption after it, often empty
  QStringList items;
  QString table;
  QString column;
};

struct SettingCheck {
  QString control;
  QString caption;
  QString table;
  QString column;
  // Loaded as ticked only when the stored text is exactly "1" (integer columns).
  bool onlyOne = false;
};

// 系统参数: the combo boxes and the check boxes of its grid (合计金额保留 stands beside its
// number field and is not among them).
const QList<SettingCombo>& systemCombos();
const QList<SettingCheck>& systemChecks();
// POS参数: its combo boxes and check boxes, each with its own place on the tab.
const QList<SettingCombo>& posCombos();
const QList<SettingCheck>& posChecks();

// Every check box of the form that stores a jxc_xtcs or jxc_poscs column, 合计金额保留 among them.
QList<SettingCheck> allSettingChecks();
QList<SettingCombo> allSettingCombos();
