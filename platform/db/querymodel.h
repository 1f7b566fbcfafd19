#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/db/query.h"

namespace qdb {

// A read-only table model over a Query, for grids: it resets whenever the query opens or
// closes, and inserts or updates rows when a reload appended or changed them. Columns can get captions and display
// formats; rows can be coloured.
class QueryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using Formatter = std::function<QString(const QVariant&)>;
  using RowColour = std::function<std::optional<QColor>(const Query&, int row)>;

  explicit QueryModel(Query* query, QObject* parent = nullptr);

  Query* query() const { return query_; }
  void setCaption(const QString& column, const QString& caption);
  void setFormatter(const QString& column, Formatter fn);
  void setRowColour(RowColour fn) { rowColour_ = std::move(fn); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QPointer<Query> query_;
  QHash<QString, QString> captions_;
  QHash<QString, Formatter> formatters_;
  RowColour rowColour_;
};

}  // namespace qdb
