#pragma once
// The pane of both programs' status bars that says where the workstation's database is
// (core::databaseLocationText): "本机数据库文件", or the server, its port and the database. A
// pane that takes the room the bar leaves it (a horizontal size policy of Ignored) shortens a
// server's text in its middle to its width, never narrower than the file's words; the whole
// text stands in the pane's tooltip.
class QLabel;

// Shows where the database is now.
void showDatabaseLocation(QLabel* pane);
// Fits the text to the pane's width again, after the pane was resized.
void fitDatabaseLocation(QLabel* pane);
