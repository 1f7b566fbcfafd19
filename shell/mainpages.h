#pragma once
// The main window's pages: which buttons each page holds, in which row, and which command
// each runs. The main window builds its pages from this list; the commands and their rights
// are in shell/commands.h.
#include <QColor>
#include <QList>
#include <QString>

#include "coreui/glyphicons.h"

struct PageButton {
  QString name;     // objectName, e.g. "btn_Menu1_Btn1"
  QString caption;  // the caption under the icon
  QString command;  // key of the command it runs; empty: a button without a command
  int row = 0;      // row of the centre panel (right-column buttons: 0)
};

struct MainPage {
  QString panel;       // "RzPanel_Menu1"
  QString pageButton;  // "menu1_btn"
  QString caption;     // 进货管理
  QString module;      // rights module most of its commands use
  QColor colour;       // the page's tile colour
  Glyph glyph;         // the page button's icon
  QList<PageButton> centre;
  QList<PageButton> right;
};

// The seven pages, top to bottom of the page column.
const QList<MainPage>& mainPages();
// The seven buttons of the top bar, left to right.
const QList<PageButton>& topButtons();
// Items of the till-report menu PopupMenu_Pos (caption, command), in order.
const QList<PageButton>& tillReportItems();
// The icon of a command.
Glyph commandGlyph(const QString& commandKey);
