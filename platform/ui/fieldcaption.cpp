/*
 * Turns a column name into the caption the operator sees for its field. fieldCaptionOnScreen lists
 * the windows, fieldCaption collects the widgets in one window that match the column, and
 * captionOf tries the buddy label, the field's own text, the layouts and the group title in turn.
 * The first caption still non-empty after plainCaption wins; a field or window that yields none
 * passes the search to the next, and grid headers are tried after the fields.
 */
#include "platform/ui/fieldcaption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace qui {
namespace {

constexpr char kColumnProperty[] = "quarrowFieldColumn";

QString plainCaption(QString text) {
  // "简码(&J)：" reads "简码", "&Name:" reads "Name".
  static const QRegularExpression accelerator(u"[(（]&\\w[)）]"_s);
  static const QRegularExpression noise(u"[\\s:：&]"_s);
  // The bracketed accelerator must go first and whole: with the & stripped earlier, "简码(&J)" would
  // keep "(J)". Blanks are removed everywhere, so a caption of several words comes out joined.
  return text.remove(accelerator).remove(noise);
}

bool editsColumn(const QWidget* w, const QString& column) {
  // A bound name overrides the object name entirely: a widget bound to another column no longer
  // matches by its objectName.
  const QVariant bound = w->property(kColumnProperty);
  if (bound.isValid()) return bound.toString().compare(column, Qt::CaseInsensitive) == 0;
  return w->objectName().compare(column, Qt::CaseInsensitive) == 0;
}

const QLabel* asLabel(QLayoutItem* item) {
  return item && item->widget() ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
}

bool holds(QLayoutItem* item, const QWidget* field) {
  if (!item) return false;
  // A container with the field somewhere inside counts too, so a label beside a panel can caption
  // a field within it.
  if (item->widget()) return item->widget() == field || item->widget()->isAncestorOf(field);
  if (const QLayout* inner = item->layout())
    for (int i = 0; i < inner->count(); ++i)
      if (holds(inner->itemAt(i), field)) return true;
  return false;
}

// The label that the layouts place before the field: its row's label of a form layout, the
// label to its left in a grid layout, the label just before it in a row, looked for from the
// field's own layout outward.
QString layoutCaption(const QLayout* layout, const QWidget* field) {
  if (!layout) return {};
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!holds(item, field)) continue;
    // The innermost layout has the first say; this layout's own label is used only when the nested
    // one gives no text.
    if (item->layout())
      if (const QString inner = layoutCaption(item->layout(), field); !inner.isEmpty()) return inner;
    if (const auto* form = qobject_cast<const QFormLayout*>(layout)) {
      int row = -1;
      QFormLayout::ItemRole role;
      form->getItemPosition(i, &row, &role);
      if (role == QFormLayout::FieldRole)
        if (const QLabel* label = asLabel(form->itemAt(row, QFormLayout::LabelRole))) return label->text();
    } else if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      // Walks left past empty cells and widgets that are not labels: for a field in column 3 with
      // an edit in column 2 and a label in column 1, that label is taken.
      for (int c = column - 1; c >= 0; --c)
        if (const QLabel* label = asLabel(grid->itemAtPosition(row, c))) return label->text();
    } else if (qobject_cast<const QBoxLayout*>(layout) && i > 0) {
      if (const QLabel* label = asLabel(layout->itemAt(i - 1))) return label->text();
    }
    return {};
  }
  return {};
}

QString captionOf(const QWidget* window, const QWidget* field) {
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy() == field) return label->text();
  // A check box says what it is itself.
  if (const auto* button = qobject_cast<const QAbstractButton*>(field); button && !button->text().isEmpty())
    return button->text();
  // Starts at the field's own parent and climbs to the window, so the nearest layout that gives a
  // text wins. When the window itself is the field, neither this loop nor the next runs.
  for (const QWidget* w = field; w && w != window; w = w->parentWidget())
    if (const QString caption = layoutCaption(w->parentWidget() ? w->parentWidget()->layout() : nullptr, field);
        !caption.isEmpty())
      return caption;
  // A group, or the group a field without a label of its own stands in.
  for (const QWidget* w = field; w && w != window; w = w->parentWidget())
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
  return {};
}

}  // namespace

void bindFieldColumn(QWidget* field, const QString& column) { field->setProperty(kColumnProperty, column); }

QString fieldCaption(const QWidget* window, const QString& column) {
  if (!window || column.isEmpty()) return {};
  QList<const QWidget*> fields;
  // findChildren leaves out the window itself, so it is tested apart.
  if (editsColumn(window, column)) fields << window;
  for (const QWidget* w : window->findChildren<QWidget*>())
    if (editsColumn(w, column)) fields << w;
  for (const QWidget* field : fields)
    if (const QString caption = plainCaption(captionOf(window, field)); !caption.isEmpty()) return caption;
  for (const DataGrid* grid : window->findChildren<DataGrid*>()) {
    if (!grid->isVisible() || !grid->model()) continue;
    const int c = grid->columnOf(column);
    if (c >= 0)
      if (const QString caption = plainCaption(grid->model()->headerData(c, Qt::Horizontal).toString());
          !caption.isEmpty())
        return caption;
  }
  return {};
}

QString fieldCaptionOnScreen(const QString& column) {
  QList<const QWidget*> windows;
  // Each widget is reduced to its top-level window and added once, so the order of the calls below
  // is the order of the search.
  const auto add = [&](const QWidget* w) {
    if (w && !windows.contains(w->window())) windows << w->window();
  };
  add(QApplication::activeModalWidget());
  add(QApplication::activeWindow());
  add(QApplication::focusWidget());
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) add(w);
  for (const QWidget* window : windows)
    if (const QString caption = fieldCaption(window, column); !caption.isEmpty()) return caption;
  return {};
}

}  // namespace qui
