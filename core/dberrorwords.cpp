#include "core/dberrorwords.h"

#include <QFileInfo>

#include "core/schema/tablesubjects.h"
#include "core/schema/textrules.h"

using namespace Qt::StringLiterals;

namespace {

FieldCaptionLookup& captionLookup() {
  static FieldCaptionLookup lookup;
  return lookup;
}

// The words for an error of the server's database or its lock; empty for one of a statement.
QString serverWords(const qdb::DbError& e) {
  switch (e.cause()) {
    case qdb::DbError::Cause::Unreachable:
      // A read that lost its connection saved nothing because it was to save nothing.
      return e.lostAWrite() ? u"无法连接数据库服务器，本次操作未保存，请检查网络后重试！"_s
                            : u"无法连接数据库服务器，请检查网络后重试！"_s;
    case qdb::DbError::Cause::Refused:
      return u"数据库服务器拒绝了连接，请检查数据库服务器设置中的用户名、数据库口令和CA证书！"_s;
    case qdb::DbError::Cause::CantOpen:
      return u"数据库服务器上没有这个帐套的数据库，本次操作未保存！"_s;
    case qdb::DbError::Cause::ReadOnly:
      return u"数据库服务器只允许读取，不能保存！"_s;
    case qdb::DbError::Cause::DiskFull:
      return u"数据库服务器磁盘空间不足，本次操作未保存！"_s;
    case qdb::DbError::Cause::IoError:
      return u"数据库服务器读写出错，本次操作未保存！"_s;
    case qdb::DbError::Cause::Busy:
      return u"其他工作站正在保存数据，本次操作未保存，请稍后再试！"_s;
    case qdb::DbError::Cause::Cancelled:
      return u"数据库服务器取消了本次操作，本次操作未保存，请重试！"_s;
    default:
      return {};
  }
}

// The words for an error of the file or its lock; empty for one of a statement.
QString fileWords(const qdb::DbError& e) {
  switch (e.cause()) {
    case qdb::DbError::Cause::ReadOnly:
      return QFileInfo(QFileInfo(e.filePath()).absolutePath()).isWritable() || e.filePath().isEmpty()
                 ? u"数据库文件只读，不能保存！"_s
                 : u"数据库文件所在的文件夹只读，不能保存！"_s;
    case qdb::DbError::Cause::DiskFull:
      return u"磁盘空间不足，本次操作未保存！"_s;
    case qdb::DbError::Cause::IoError:
      return u"读写数据库文件出错，本次操作未保存！"_s;
    case qdb::DbError::Cause::CantOpen:
      return u"数据库文件无法打开，本次操作未保存！"_s;
    case qdb::DbError::Cause::Busy:
      return u"其他工作站正在保存数据，本次操作未保存，请稍后再试！"_s;
    case qdb::DbError::Cause::Cancelled:
      return u"本次操作已被取消，未保存！"_s;
    default:
      return {};
  }
}

// The field of a refused value as the operator knows it: “the caption” given, else the one of
// the form on screen, else the subject of the table; empty when the engine named neither.
struct RefusedField {
  QString caption;  // with its quotes
  QString subject;
};

RefusedField refusedField(const qdb::DbError& e, QString caption) {
  RefusedField field;
  if (e.table().isEmpty()) return field;
  field.subject = tableSubject(e.table());
  if (caption.isEmpty() && !e.column().isEmpty() && captionLookup()) caption = captionLookup()(e.table(), e.column());
  if (!caption.isEmpty()) field.caption = u"“"_s + caption + u"”"_s;
  return field;
}

}  // namespace

QString refusedValueWords(const qdb::DbError& e, const QString& caption) {
  const RefusedField f = refusedField(e, caption);
  const int width = e.column().isEmpty() ? 0 : columnWidth(e.table(), e.column());
  switch (e.cause()) {
    case qdb::DbError::Cause::TextTooLong:
      if (!f.caption.isEmpty() && width > 0) return f.caption + u"的内容太长，最多只能有%1个字"_s.arg(width);
      if (!f.caption.isEmpty()) return f.caption + u"的内容太长"_s;
      if (!f.subject.isEmpty() && width > 0) return f.subject + u"中有一项文字太长，最多只能有%1个字"_s.arg(width);
      if (!f.subject.isEmpty()) return f.subject + u"中有一项文字太长"_s;
      return u"输入的文字太长"_s;
    case qdb::DbError::Cause::TextHasNul:
      if (!f.caption.isEmpty()) return f.caption + u"中含有不能保存的空字符（NUL）"_s;
      if (!f.subject.isEmpty()) return f.subject + u"中有一项文字含有不能保存的空字符（NUL）"_s;
      return u"输入的文字中含有不能保存的空字符（NUL）"_s;
    case qdb::DbError::Cause::Duplicate:
      if (!f.caption.isEmpty()) return f.subject + u"中已有相同的"_s + f.caption;
      if (!f.subject.isEmpty()) return f.subject + u"中已有相同的记录"_s;
      return u"已有相同的记录"_s;
    case qdb::DbError::Cause::ValueRefused:
      if (!f.caption.isEmpty()) return f.caption + u"的内容不符合要求"_s;
      if (!f.subject.isEmpty()) return f.subject + u"中有一项内容不符合要求"_s;
      return u"输入的内容不符合要求"_s;
    default:
      return {};
  }
}

void setFieldCaptionLookup(FieldCaptionLookup lookup) { captionLookup() = std::move(lookup); }

QString databaseErrorWords(const qdb::DbError& e) {
  if (const QString refused = refusedValueWords(e); !refused.isEmpty()) return refused + u"，本次操作未保存！"_s;
  if (const QString words = e.onServer() ? serverWords(e) : fileWords(e); !words.isEmpty()) return words;
  // A file that is not ours has no words: it ends the program (TF_DataModule).
  if (e.isFileError()) return {};
  return u"数据库操作失败，本次操作未保存！详细原因已记入错误日志。"_s;
}
