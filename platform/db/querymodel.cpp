/*
 * Presents a Query to Qt's views without copying its rows: sizes, cell values and header names are
 * read from the query at each call. The query's signals become model notifications, which tell
 * attached views when to ask again. Captions and formatters are found by lower-cased column name,
 * so they don't depend on a column's position. The query isn't owned; once it is destroyed the
 * model counts no rows or columns.
 */
#include "platform/db/querymodel.h"

namespace qdb {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query) {
  auto reset = [this] {
    beginResetModel();
    endResetModel();
  };
  connect(query, &Query::opened, this, reset);
  connect(query, &Query::closed, this, reset);
  // A reload that appended or changed rows tells the views just that, so they keep their
  // header, selection and scroll and redraw only what changed.
  connect(query, &Query::rowsAboutToBeAppended, this,
          [this](int first, int last) { beginInsertRows({}, first, last); });
  connect(query, &Query::rowsAppended, this, [this] { endInsertRows(); });
  connect(query, &Query::rowsChanged, this, [this](int first, int last) {
    if (query_) emit dataChanged(index(first, 0), index(last, query_->columnCount() - 1));
  });
}

void QueryModel::setCaption(const QString& column, const QString& caption) {
  captions_.insert(column.toLower(), caption);
  // The column's position isn't looked up, so the whole header is announced: with 4 columns,
  // sections 0 to 3. Without columns the last section would be -1.
  if (query_ && query_->columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, query_->columnCount() - 1);
}

void QueryModel::setFormatter(const QString& column, Formatter fn) {
  formatters_.emplace(column.toLower(), std::move(fn));
}

int QueryModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and a table's cells have no children.
  return parent.isValid() || !query_ || !query_->isOpen() ? 0 : query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !query_ || !query_->isOpen() ? 0 : query_->columnCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !query_) return {};
  // A view asks each shown cell for many roles: only those that need the value read it.
  switch (role) {
    case Qt::DisplayRole: {
      const QVariant v = query_->value(index.row(), index.column());
      if (!formatters_.isEmpty()) {
        const auto fmt = formatters_.constFind(query_->columnNames().value(index.column()).toLower());
        // The formatter gets the value as read, not its text.
        if (fmt != formatters_.constEnd()) return (*fmt)(v);
      }
      return Field(v).asText();
    }
    case Qt::EditRole:
      return query_->value(index.row(), index.column());
    case Qt::TextAlignmentRole:
      if (query_->isNumber(index.row(), index.column())) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::ForegroundRole:
      if (rowColour_) {
        // Without a colour for the row, the view keeps its own text colour.
        if (auto c = rowColour_(*query_, index.row())) return *c;
      }
      return {};
    default:
      return {};
  }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers come from the base class, which numbers them from 1.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !query_)
    return QAbstractTableModel::headerData(section, orientation, role);
  const QString name = query_->columnNames().value(section);
  return captions_.value(name.toLower(), name);
}

}  // namespace qdb
