#pragma once
// The panel pieces the workbook import wizards are made of: buttons, the link to a template,
// step panels headed by their title on a stack of pages with their buttons at the right foot,
// and the legend of the marks that give each read row its verdict.
#include <QList>
#include <QString>

class QDialog;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace importui {

// The verdict marks of a read row: may be imported, may be imported with a doubt, refused.
inline const QString kMarkCorrect = QStringLiteral("✔");
inline const QString kMarkDoubtful = QStringLiteral("！");
inline const QString kMarkRefused = QStringLiteral("✘");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
// A flat button drawn as a link (red while the mouse is over it), reachable from the keyboard too.
QPushButton* link(QWidget* parent, const QString& name, const QString& caption);
// A panel of the pages headed by its title (a label named name + "Title"); its layout.
QVBoxLayout* addPanel(QStackedWidget* pages, QWidget*& panel, const QString& name, const QString& title);
// The right-aligned row of buttons closing a panel; the last one cancels the form.
void finishPanel(QDialog* form, QStackedWidget* pages, QVBoxLayout* layout, const QList<QPushButton*>& buttons);
// A line of the explanation with the link to the template in it: lead, link, tail.
void addTemplateLine(QVBoxLayout* layout, const QString& lead, QPushButton* link, const QString& tail);
// "符号：" with the three verdict marks and their meanings, as the row list marks the rows.
void addVerdictLegend(QVBoxLayout* layout);
// Opens a template under the program's folder ("模板文件/商品信息模板.xlsx") with the desktop's
// program for it. A template that is missing, or that nothing here opens, is told with the
// full path of where it is (or should be), so the operator can open it by hand.
void openTemplate(const QString& file);

}  // namespace importui
