/*
 * Turns one mapped workbook row into a member in jxc_hyxx. importMemberRow first runs the checks
 * that can refuse the row, then draws numbers, then inserts with defaults for empty cells.
 * proposedMemberNumber and memberImportNote only read the row and write nothing. Duplicates are
 * looked up in the table itself, not among the workbook's rows.
 */
#include "members/list/memberimport.h"

#include <QRegularExpression>

#include "core/dbo.h"
#include "core/numbering.h"
#include "core/password.h"
#include "core/pinyin.h"
#include "core/textsafety.h"
#include "members/cards/memberrecord.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

// A number cell as the import takes it: 0 when empty or no number.
double importedNumber(const importing::MappedRow& row, const QString& field) {
  bool ok = false;
  const double value = row.text(field).toDouble(&ok);
  return ok ? value : 0;
}

// A date cell: "yyyy-MM-dd" from the workbook's date cells; a date typed as text with "/",
// "." or "-" and months or days of one digit is brought to that form, any other text is kept.
QString importedDate(const QString& cell) {
  static const QRegularExpression typed(u"^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"_s);
  const QRegularExpressionMatch m = typed.match(cell);
  if (!m.hasMatch()) return cell;
  // "2024/3/5" becomes "2024-03-05"; "2023/2/30" fits the pattern but is no valid date, so it
  // stays as typed.
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  return date.isValid() ? date.toString(u"yyyy-MM-dd"_s) : cell;
}

// The cell in the stored form of typed values, or null when its column is not mapped.
QVariant importedText(const importing::MappedRow& row, const QString& field) {
  // An unmapped column gives null, a mapped but empty cell goes through safeName as text, so the
  // two cases are kept apart.
  return row.mapped(field) ? QVariant(safeName(row.text(field))) : QVariant();
}

bool memberExists(const QString& column, const QString& value) {
  // A column name cannot be bound, so it is joined into the statement and must be a fixed name, as
  // both callers pass; the value is bound. Any row found yields "1", hence a text that is not
  // empty.
  return !queryValue(u"select 1 from jxc_hyxx where "_s + column + u" = :v limit 1"_s, {{u"v"_s, value}}).isEmpty();
}

}  // namespace

QString proposedMemberNumber(const importing::MappedRow& row, bool autoNumber, const QString& firstNumber,
                             int sheetRow) {
  if (!autoNumber) return row.text(u"hy_bh"_s);
  // First number "1000" and sheet row 3 give "1003". This is a preview: the import itself draws
  // the number from nextMemberSn.
  return QString::number(firstNumber.toLongLong() + sheetRow);
}

// Only one note is given, so a row lacking both sex and birthday mentions the sex alone.
QString memberImportNote(const importing::MappedRow& row) {
  if (row.text(u"hy_sex"_s).isEmpty()) return u"性别为空，将使用默认性别!"_s;
  if (row.text(u"hy_jrrq"_s).isEmpty()) return u"加入日期为空，将使用默认日期!"_s;
  if (row.text(u"hy_sr"_s).isEmpty()) return u"生日为空，将使用默认日期!"_s;
  return {};
}

void importMemberRow(const importing::MappedRow& row, const MemberImportOptions& o) {
  const QString name = storedName(row.text(u"hy_name"_s));
  QString cardNo;
  if (!o.autoNumber) {
    // Brought to stored form before the checks, so the emptiness test and the lookup work on the
    // value that is inserted.
    cardNo = storedName(row.text(u"hy_bh"_s));
    if (cardNo.isEmpty()) throw importing::RowRefused(u"导入失败,会员卡号不能为空!"_s);
    if (memberExists(u"hy_bh"_s, cardNo)) throw importing::RowRefused(u"导入失败,会员卡号不能重复!"_s);
  }
  if (o.uniqueNames && memberExists(u"hy_name"_s, name)) throw importing::RowRefused(u"导入失败,会员名称已经存在!"_s);
  // Drawn after the name check, so a row refused for its name does not ask for a number.
  if (o.autoNumber) cardNo = nextMemberSn(u"jxc_hyxx"_s, u"hy_bh"_s);
  // Read once, so both date defaults rest on the same day.
  const QDate today = qos::Clock::today();
  const QString birthday = importedDate(row.text(u"hy_sr"_s));
  const QString joined = importedDate(row.text(u"hy_jrrq"_s));
  const QString sex = row.text(u"hy_sex"_s);
  const double points = importedNumber(row, u"hy_jf"_s);
  // A missing birthday becomes today less 360 months: 2024-05-10 gives 1994-05-10. An empty sex or
  // "男" is stored as "男", any other text as "女". The password is null when its column is not
  // mapped, otherwise it passes through memberPasswordToStore.
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_fsn, hy_bh, hy_name, hy_jm, hl_sn, hh_sn, hy_mm, hy_jf, hy_zjf, hy_zhje, "
      "hy_ye, hy_zje, hy_cs, hy_cg, hy_syje, hy_xjsyje, hy_status, hy_sj, hy_qx, hy_dqrq, hy_sr, hy_jrrq, hy_sex, "
      "hy_tele, hy_mobile, hy_email, hy_zjlx, hy_zjhm, hy_dwzy, hy_address, hy_qtxx, hy_note) values (:sn, '', :bh, "
      ":name, :jm, :hl, :hh, :mm, :jf, :jf, :zhje, 0, :zje, 0, 0, 0, 0, 1, 1, 0, '2100-12-31', :sr, :jrrq, :sex, "
      ":tele, :mobile, :email, :zjlx, :zjhm, :dwzy, :address, '', '')"_s,
      {{u"sn"_s, nextSn(u"jxc_hyxx"_s, u"hy_sn"_s)},
       {u"bh"_s, cardNo},
       {u"name"_s, name},
       {u"jm"_s, getPyCode(name).left(32)},
       {u"hl"_s, o.levelSn},
       {u"hh"_s, o.schemeSn},
       {u"mm"_s, row.mapped(u"hy_mm"_s) ? QVariant(memberPasswordToStore(row.text(u"hy_mm"_s))) : QVariant()},
       {u"jf"_s, points},
       {u"zhje"_s, importedNumber(row, u"hy_zhje"_s)},
       {u"zje"_s, importedNumber(row, u"hy_zje"_s)},
       {u"sr"_s, birthday.isEmpty() ? today.addMonths(-360).toString(u"yyyy-MM-dd"_s) : birthday},
       {u"jrrq"_s, joined.isEmpty() ? today.toString(u"yyyy-MM-dd"_s) : joined},
       {u"sex"_s, sex.isEmpty() || sex == u"男"_s ? u"男"_s : u"女"_s},
       {u"tele"_s, importedText(row, u"hy_tele"_s)},
       {u"mobile"_s, importedText(row, u"hy_mobile"_s)},
       {u"email"_s, importedText(row, u"hy_email"_s)},
       {u"zjlx"_s, importedText(row, u"hy_zjlx"_s)},
       {u"zjhm"_s, importedText(row, u"hy_zjhm"_s)},
       {u"dwzy"_s, importedText(row, u"hy_dwzy"_s)},
       {u"address"_s, importedText(row, u"hy_address"_s)}});
}

}  // namespace members
