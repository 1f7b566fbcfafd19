#pragma once
#include <QString>
#include <QStringList>

namespace qdb {

// A statement text of the program as PostgreSQL takes it, made once per text (a backend keeps
// it with the prepared statement).
struct PostgresText {
  QString text;
  // The names of the parameters $1, $2 … in order, without the colon: a name used several
  // times in the statement is one parameter; a positional one ("?", "?2") has an empty name.
  QStringList parameters;
  // An insert returns the id of its rows ("returning id": every table has one), the last of
  // which is the connection's last insert id.
  bool returnsId = false;
};

// The program writes its statements once, in the file's SQL; what the server says another way
// in every statement alike is changed here: ":name" and "?n" parameters become "$n"; "[name]" and
// "\"name\"" become quoted lower-case names (the server's schema names are lower case);
// ifnull becomes coalesce, round the server's function of the file's rounding, "begin
// immediate" a plain begin, "as real" a cast to double precision (real is four bytes there),
// "==" an "=", and like the case-blind ilike (the file's like ignores case whatever it
// compares). String literals, dollar-quoted texts and comments stay as they are.
PostgresText postgresText(const QString& sql);

// The name of the server's function that rounds as the file's round does.
inline constexpr char16_t kServerRoundFunction[] = u"quarrow_round";

}  // namespace qdb
