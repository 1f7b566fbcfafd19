// The compatibility check of the program's SQL with PostgreSQL (scripts/pg-compat.sh runs
// it): reads the statement texts a run of the test suite recorded (platform/db/statementlog),
// makes the server's schema in the database it connects to (libpq's environment: PGHOST,
// PGUSER, PGDATABASE), checks the server's functions and dialect against the file's on a
// table of values, prepares every text as the server backend will send it (the server's
// dialect in place of the file's, then platform/db/postgrestext) and names each one the
// server rejects, with its error, the source lines that prepared it and the case that ran it.
// Exit status 1 when a function differs or a statement of the programs is rejected; those of
// the tests themselves are told apart; those of the files named as the file engine's own (a cache
// only the file keeps) are counted and not prepared.
//
//   pgcompat <log folder> [<source root>] [--file-engine <file>]...
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "core/amounts.h"
#include "core/schema/accountsetlist.h"
#include "core/schema/serverschema.h"
#include "core/schema/tabledef.h"
#include "platform/db/dialect.h"
#include "platform/db/postgrestext.h"

using namespace Qt::StringLiterals;

namespace {

QTextStream& out() {
  static QTextStream stream(stdout);
  return stream;
}

struct Recorded {
  QString sql;
  QString server;  // with the server's dialect in place of the file's (statementlog.h); empty when the same
  QString program;
  QString context;
  QStringList frames;  // "module+0xoffset"
};

// The distinct statement texts of every process of the run, each with where it was first seen.
QList<Recorded> readLog(const QString& folder) {
  QList<Recorded> result;
  QSet<QString> seen;
  const QStringList files = QDir(folder).entryList({u"statements-*.jsonl"_s}, QDir::Files, QDir::Name);
  for (const QString& name : files) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    while (!file.atEnd()) {
      const QJsonObject r = QJsonDocument::fromJson(file.readLine()).object();
      const QString sql = r.value(u"sql"_s).toString();
      if (sql.isEmpty() || seen.contains(sql)) continue;
      Recorded rec{
          sql, r.value(u"server"_s).toString(), r.value(u"program"_s).toString(), r.value(u"context"_s).toString(), {}};
      for (const QJsonValue& f : r.value(u"frames"_s).toArray()) rec.frames << f.toString();
      seen.insert(sql);
      result << rec;
    }
  }
  return result;
}

// Files and lines of return addresses, through addr2line and the modules' line tables.
class Symbols {
 public:
  explicit Symbols(const QString& root) : root_(root) {
    for (const QString& d : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) topFolders_ << d;
  }

  void want(const QString& frame) {
    const qsizetype plus = frame.lastIndexOf(u'+');
    if (plus > 0) wanted_[frame.left(plus)] << frame.mid(plus + 1);
  }

  void resolve() {
    for (auto it = wanted_.constBegin(); it != wanted_.constEnd(); ++it) {
      QStringList offsets(it.value().begin(), it.value().end());
      QProcess p;
      p.start(u"addr2line"_s, QStringList{u"-a"_s, u"-f"_s, u"-C"_s, u"-i"_s, u"-e"_s, it.key()} + offsets);
      if (!p.waitForFinished(120000)) continue;
      // Per address: its line "0x…", then a function's name and its file:line for each inlined call.
      QString frame, function;
      for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"0x")) {
          frame = it.key() + u"+0x"_s + QString::number(line.mid(2).toULongLong(nullptr, 16), 16);
          function.clear();
        } else if (!frame.isEmpty() && function.isEmpty()) {
          function = line;
          functions_[frame] << line;
        } else if (!frame.isEmpty()) {
          if (!line.startsWith(u"??")) lines_[frame] << relative(line.section(u' ', 0, 0));
          function.clear();
        }
      }
    }
  }

  // The source lines of a frame, innermost first (inlined calls give several).
  QStringList linesOf(const QString& frame) const { return lines_.value(frame); }
  // The functions of a frame, innermost first.
  QStringList functionsOf(const QString& frame) const { return functions_.value(frame); }

 private:
  // A path under any clone of the tree, as a path from its root.
  QString relative(const QString& path) const {
    if (path.startsWith(root_ + u'/')) return path.mid(root_.size() + 1);
    qsizetype first = -1;
    for (const QString& folder : topFolders_)
      if (const qsizetype at = path.indexOf(u'/' + folder + u'/'); at >= 0 && (first < 0 || at < first)) first = at;
    return first < 0 ? path : path.mid(first + 1);
  }

  QString root_;
  QStringList topFolders_;
  QMap<QString, QSet<QString>> wanted_;
  QHash<QString, QStringList> lines_;
  QHash<QString, QStringList> functions_;
};

// Where a statement comes from: the source lines outside the database layer and the routines
// that only pass a statement on, innermost first (the first few).
QStringList sourcesOf(const Recorded& r, const Symbols& symbols) {
  static const QRegularExpression passOn(u"^(platform/db/|core/dbo\\.cpp|/usr/)"_s);
  QStringList result;
  for (const QString& frame : r.frames)
    for (const QString& line : symbols.linesOf(frame))
      if (!passOn.match(line).hasMatch() && !result.contains(line) && result.size() < 3) result << line;
  if (result.isEmpty()) result << u"(unknown)"_s;
  return result;
}

bool isTestSource(const QString& source) { return source.startsWith(u"tests/") || source.startsWith(u"bench/"); }

// The schema's statements in the file's dialect, and what only the file's engine has a use
// for: the server's schema comes from the same table definitions (serverSchemaStatements),
// and the upgrade path stays the file's.
bool isFileSchema(const QString& sql) {
  static const QRegularExpression schema(
      u"^\\s*(create\\s+(temp\\w*\\s+)?table|alter\\s+table|explain|vacuum|attach|detach|reindex|analyze)\\b"_s,
      QRegularExpression::CaseInsensitiveOption);
  return schema.match(sql).hasMatch();
}

// The file's settings and catalogue read by the database layer's own routines, which speak to
// each engine its own way; read anywhere else they are statements the server rejects.
bool isLayerCatalogue(const Recorded& r, const Symbols& symbols) {
  static const QRegularExpression catalogue(u"^\\s*pragma\\b|\\bsqlite_(master|sequence|temp_master)\\b"_s,
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression layer(
      u"^qdb::(Database::(tableExists|columnNames|open|connect|openReader)|holdsAnyTable|UnsyncedWrite|"
      "Checkpointer|backupDatabaseTo|tablesOfDatabaseFile)"_s);
  if (!catalogue.match(r.sql).hasMatch()) return false;
  for (const QString& frame : r.frames)
    for (const QString& function : symbols.functionsOf(frame))
      if (layer.match(function).hasMatch()) return true;
  return false;
}

// The upgrade's rebuild of a table whose columns an older file declares narrower (the widening
// routine, into which the rebuild is inlined): the server's tables are made at the current
// widths, so only the file is ever rebuilt.
bool isFileRebuild(const Recorded& r, const Symbols& symbols) {
  for (const QString& frame : r.frames.mid(0, 10))
    for (const QString& function : symbols.functionsOf(frame))
      if (function.contains(u"widenNarrowColumns"_s)) return true;
  return false;
}

QString oneLine(const QString& text) { return QString(text).replace(QRegularExpression(u"\\s+"_s), u" "_s).trimmed(); }

bool execOrReport(PGconn* conn, const QString& sql) {
  PGresult* res = PQexec(conn, sql.toUtf8().constData());
  const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
  if (!ok) out() << "schema statement failed: " << PQresultErrorMessage(res) << "  " << sql << "\n";
  PQclear(res);
  return ok;
}

}  // namespace

// The server's functions give what the file's give: the roundings of a table of values that
// end on a half or within a hair of one, and the other functions on a few values each. Returns
// the differences found.
QStringList functionDifferences(PGconn* conn) {
  QStringList differences;
  const auto serverValue = [&](const QString& sql) {
    PGresult* res = PQexec(conn, sql.toUtf8().constData());
    const QString value = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1 && !PQgetisnull(res, 0, 0)
                              ? QString::fromUtf8(PQgetvalue(res, 0, 0))
                              : u"(%1)"_s.arg(oneLine(QString::fromUtf8(PQresultErrorMessage(res))));
    PQclear(res);
    return value;
  };
  const double values[] = {2.675,
                           1.005,
                           -2.5,
                           0.5,
                           2.5,
                           3.5,
                           -3.5,
                           1234.5649999999,
                           0.125,
                           -0.125,
                           0.0049999999,
                           100.0,
                           0.49999999999999994,
                           7.0 / 3,
                           1e15 + 0.5,
                           -0.0};
  for (const double v : values)
    for (const int d : {0, 1, 2, 4}) {
      const QString arg = QString::number(v, 'g', 17);
      const struct {
        QString function;
        double expected;
      } checks[] = {{QString::fromUtf16(qdb::kServerRoundFunction), qnum::roundHalfAway(v, d)},
                    {u"round_even"_s, qnum::roundHalfEven(v, d)}};
      for (const auto& check : checks) {
        const QString got = serverValue(u"select %1(%2::double precision, %3)"_s.arg(check.function, arg).arg(d));
        bool ok = false;
        const double value = got.toDouble(&ok);
        if (!ok || value != check.expected)
          differences << u"%1(%2, %3): %4 on the server, %5 on the file"_s.arg(check.function, arg)
                             .arg(d)
                             .arg(got)
                             .arg(QString::number(check.expected, 'g', 17));
      }
    }
  const struct {
    QString sql;
    QString expected;
  } others[] = {
      {u"select iif(1 > 0, 2, 3.5)"_s, u"2"_s},
      {u"select iif(null, 'a', 'b')"_s, u"b"_s},
      {u"select instr('abcabc', 'ca')"_s, u"3"_s},
      {u"select instr('ABC'::citext, 'b')"_s, u"0"_s},
      {u"select total(x) from (values (1.5::double precision), (null), (2)) v(x)"_s, u"3.5"_s},
      {u"select total(x) from (select 1::double precision where false) v(x)"_s, u"0"_s},
      {u"select 'Ab'::citext = 'aB' and 'Ab'::citext ilike 'a%' and 'É'::citext <> 'é'"_s, u"t"_s},
  };
  for (const auto& other : others)
    if (const QString got = serverValue(other.sql); got != other.expected)
      differences << u"%1: %2 on the server, %3 on the file"_s.arg(other.sql, got, other.expected);
  // The server's dialect means what the file's does (tests/platform/db_dialect_test.cpp).
  const qdb::Dialect& sql = qdb::dialectOf(qdb::Engine::Postgres);
  const struct {
    QString expression;
    QString expected;
  } fragments[] = {
      {sql.nullSafeEqual(u"null"_s, u"null"_s), u"t"_s},
      {sql.nullSafeEqual(u"null"_s, u"'x'"_s), u"f"_s},
      {sql.nullSafeEqual(u"'x'"_s, u"'x'"_s), u"t"_s},
      {sql.nullSafeDiffer(u"null"_s, u"'x'"_s), u"t"_s},
      {sql.nullSafeDiffer(u"null"_s, u"null"_s), u"f"_s},
      {sql.isDigits(u"'12345'::citext"_s, 5), u"t"_s},
      {sql.isDigits(u"'1234a'"_s, 5), u"f"_s},
      {sql.isDigits(u"'1234'"_s, 5), u"f"_s},
      {sql.isDigits(u"'123456'"_s, 5), u"f"_s},
      {sql.zeroPadded(u"42"_s, 6), u"000042"_s},
      {sql.truncated(u"2.7"_s), u"2"_s},
      {sql.truncated(u"-2.7"_s), u"-2"_s},
      {sql.equalIgnoringCase(u"trim(' aB ')"_s, u"'Ab'"_s), u"t"_s},
      {sql.equalIgnoringCase(u"'a'"_s, u"'b'"_s), u"f"_s},
      {sql.exactEqual(u"'Ab'::citext"_s, u"'ab'"_s), u"f"_s},
      {sql.exactEqual(u"'Ab'::citext"_s, u"'Ab'"_s), u"t"_s},
  };
  for (const auto& f : fragments)
    if (const QString got = serverValue(u"select "_s + f.expression); got != f.expected)
      differences << u"%1: %2 on the server, %3 on the file"_s.arg(f.expression, got, f.expected);
  return differences;
}

// What the check found of one kind of statement.
struct Tally {
  int seen = 0;
  int rejected = 0;
  QMap<QString, QStringList> bySource;  // the entries of the rejected ones, by their first source line
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  // Files of the file engine's own: the server keeps none of what they keep.
  QStringList fileEngine;
  while (args.size() >= 2 && args.contains(u"--file-engine"_s)) {
    const qsizetype at = args.indexOf(u"--file-engine"_s);
    if (at + 1 >= args.size()) break;
    fileEngine << args[at + 1];
    args.remove(at, 2);
  }
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: pgcompat <log folder> [<source root>] [--file-engine <file>]...\n");
    return 2;
  }
  const QString root = args.size() > 1 ? QDir(args[1]).absolutePath() : QDir::currentPath();

  PGconn* conn = PQconnectdb("");
  if (PQstatus(conn) != CONNECTION_OK) {
    std::fprintf(stderr, "pgcompat: %s", PQerrorMessage(conn));
    return 2;
  }
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  QStringList schema = serverSchemaStatements();
  schema << createStatement(XtztTableDef(), qdb::Engine::Postgres);
  for (const QString& statement : schema)
    if (!execOrReport(conn, statement)) return 2;

  if (const QStringList differences = functionDifferences(conn); !differences.isEmpty()) {
    for (const QString& d : differences) out() << "FUNCTION " << d << "\n";
    out().flush();
    return 1;
  }

  const QList<Recorded> recorded = readLog(args[0]);
  Symbols symbols(root);
  for (const Recorded& r : recorded)
    for (const QString& frame : r.frames.mid(0, 10)) symbols.want(frame);
  symbols.resolve();

  int fileSchema = 0, layerCatalogue = 0, fileEngineOwn = 0;
  Tally program, tests;
  for (const Recorded& r : recorded) {
    const QStringList sources = sourcesOf(r, symbols);
    const QString& source = sources.first();
    const bool ofFileEngine = std::any_of(sources.begin(), sources.end(), [&](const QString& line) {
      return fileEngine.contains(line.section(u':', 0, 0));
    });
    if (ofFileEngine) {
      ++fileEngineOwn;
      continue;
    }
    Tally& tally = isTestSource(source) ? tests : program;
    ++tally.seen;
    if (isFileSchema(r.sql) || isFileRebuild(r, symbols)) {
      ++fileSchema;
      continue;
    }
    if (isLayerCatalogue(r, symbols)) {
      ++layerCatalogue;
      continue;
    }
    const qdb::PostgresText text = qdb::postgresText(r.server.isEmpty() ? r.sql : r.server);
    PGresult* res = PQprepare(conn, "", text.text.toUtf8().constData(), 0, nullptr);
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
      ++tally.rejected;
      const QString error = oneLine(QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY)));
      tally.bySource[source]
          << u"  via:       %1\n  case:      %2 (%3)\n  error:     %4\n  statement: %5\n  server:    %6\n"_s.arg(
                 sources.mid(1).join(u" < "_s), r.context.isEmpty() ? u"-"_s : r.context, r.program, error,
                 oneLine(r.sql), oneLine(text.text));
    }
    PQclear(res);
  }
  PQfinish(conn);

  // The tests' own statements (their fixtures and checks, the database layer's scratch tables)
  // are told by their lines only: they are the file's tests' until the suite runs on both.
  for (auto it = tests.bySource.constBegin(); it != tests.bySource.constEnd(); ++it)
    out() << "tests' own, rejected: " << it.key() << " (" << it.value().size() << ")\n";
  for (auto it = program.bySource.constBegin(); it != program.bySource.constEnd(); ++it)
    for (const QString& entry : it.value()) out() << "REJECTED " << it.key() << "\n" << entry;
  out() << "statements seen: " << recorded.size() << " distinct; the file's schema in its dialect: " << fileSchema
        << "; the database layer's catalogue and settings of the file: " << layerCatalogue
        << "; the file engine's own (" << fileEngine.join(u", "_s) << "): " << fileEngineOwn << "\n"
        << "the programs': " << program.seen << ", rejected " << program.rejected << " at " << program.bySource.size()
        << " source lines\n"
        << "the tests' own: " << tests.seen << ", rejected " << tests.rejected << " at " << tests.bySource.size()
        << " source lines\n";
  out().flush();
  return program.rejected > 0 ? 1 : 0;
}
