#pragma once
// A layout of captioned fields that reflows with the width: the fields stand in rows of equal
// columns, as many columns as the width holds at the widest field's minimum, each field one or
// more columns wide and its caption right-aligned in a caption column common to all fields.
// A narrow window gets fewer columns and more rows, so a form built on it never needs to
// scroll sideways; a wide one gets more fields per row. A field whose body is hidden takes no
// place and its caption is hidden with it, unless the body keeps its size when hidden.
#include <QLayout>
#include <QList>

class QLabel;

namespace qui {

class FieldFlowLayout : public QLayout {
  Q_OBJECT
 public:
  explicit FieldFlowLayout(QWidget* parent = nullptr);
  ~FieldFlowLayout() override;

  // Adds a field at the end (or before the field whose body is `before`): an optional
  // caption and its body, `span` columns wide. The layout takes both into its widget.
  void addField(QLabel* caption, QWidget* body, int span = 1, QWidget* before = nullptr);
  // The caption of the field whose body is given, else null.
  QLabel* captionOf(const QWidget* body) const;
  // The bodies in their order.
  QList<QWidget*> bodies() const;
  // At most this many columns, however wide the layout is (default 6).
  void setMaximumColumns(int columns);
  int columnsFor(int width) const;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

 private:
  struct Field {
    QLayoutItem* caption = nullptr;  // may be null
    QLayoutItem* body = nullptr;
    int span = 1;
  };
  bool shown(const Field& f) const;
  int captionWidth() const;
  // The width of one column: enough for every shown field at its minimum or preferred width.
  int columnWidth(bool preferred) const;
  int columnMinimum() const;
  int columnPreferred() const;
  // Lays the fields out into the rect (or only measures); returns the height used.
  int arrange(const QRect& rect, bool apply) const;

  QList<Field> fields_;
  int maxColumns_ = 6;
};

}  // namespace qui
