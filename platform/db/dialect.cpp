#include "platform/db/dialect.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

class SqliteDialect final : public Dialect {
 public:
  Engine engine() const override { return Engine::Sqlite; }
  QString nullSafeEqual(const QString& a, const QString& b) const override { return u"(%1 is %2)"_s.arg(a, b); }
  QString nullSafeDiffer(const QString& a, const QString& b) const override { return u"(%1 is not %2)"_s.arg(a, b); }
  QString isDigits(const QString& expr, int digits) const override {
    return u"(%1 glob '%2')"_s.arg(expr, u"[0-9]"_s.repeated(digits));
  }
  QString withoutIndex(const QString& column) const override { return u"+"_s + column; }
  QString indexedBy(const QString& tableAndAlias, const QString& index) const override {
    return u"%1 indexed by [%2]"_s.arg(tableAndAlias, index);
  }
  QString exactEqual(const QString& column, const QString& value) const override {
    return u"(%1 = %2 collate binary)"_s.arg(column, value);
  }
  QString zeroPadded(const QString& expr, int width) const override {
    return u"substr('%1' || (%2), -%3)"_s.arg(QString(width, u'0'), expr).arg(width);
  }
  QString truncated(const QString& expr) const override { return u"cast(%1 as integer)"_s.arg(expr); }
};

class PostgresDialect final : public Dialect {
 public:
  Engine engine() const override { return Engine::Postgres; }
  QString nullSafeEqual(const QString& a, const QString& b) const override {
    return u"(%1 is not distinct from %2)"_s.arg(a, b);
  }
  QString nullSafeDiffer(const QString& a, const QString& b) const override {
    return u"(%1 is distinct from %2)"_s.arg(a, b);
  }
  QString isDigits(const QString& expr, int digits) const override {
    return u"((%1)::text ~ '^[0-9]{%2}$')"_s.arg(expr).arg(digits);
  }
  QString withoutIndex(const QString& column) const override { return column; }
  QString indexedBy(const QString& tableAndAlias, const QString&) const override { return tableAndAlias; }
  QString exactEqual(const QString& column, const QString& value) const override {
    return u"((%1)::text = (%2)::text)"_s.arg(column, value);
  }
  QString zeroPadded(const QString& expr, int width) const override {
    return u"lpad((%1)::text, %2, '0')"_s.arg(expr).arg(width);
  }
  QString truncated(const QString& expr) const override { return u"trunc(%1)::bigint"_s.arg(expr); }
};

}  // namespace

const Dialect& dialectOf(Engine engine) {
  static const SqliteDialect sqlite;
  static const PostgresDialect postgres;
  return engine == Engine::Postgres ? static_cast<const Dialect&>(postgres) : sqlite;
}

}  // namespace qdb
