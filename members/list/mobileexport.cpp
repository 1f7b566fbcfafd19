#include "members/list/mobileexport.h"

#include <QSaveFile>

#include <iconv.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

// The text in GB18030, code page 936's superset: every character the shop types has its bytes.
QByteArray codePage936(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  iconv_t cd = iconv_open("GB18030", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;  // NOLINT(performance-no-int-to-ptr)
  QByteArray out(utf8.size() * 2 + 4, Qt::Uninitialized);
  char* in = utf8.data();
  size_t inLeft = size_t(utf8.size());
  char* dst = out.data();
  size_t outLeft = size_t(out.size());
  iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  out.resize(dst - out.data());
  return out;
}

}  // namespace

MobileExport mobileExport(MobileGroup group, int points) {
  QString sql = u"select hy_bh, hy_name, hy_mobile from jxc_hyxx where ifnull(hy_mobile, '') <> ''"_s;
  QVariantMap params;
  switch (group) {
    case MobileGroup::PointsAtLeast:
      sql += u" and ifnull(hy_jf, 0) >= :p"_s;
      params.insert(u"p"_s, points);
      break;
    case MobileGroup::NoPoints:
      sql += u" and ifnull(hy_jf, 0) <= 0"_s;
      break;
    case MobileGroup::BirthdayToday:
      // The last five characters of the birthday, counted from its start.
      sql += u" and length(hy_sr) >= 5 and substr(hy_sr, length(hy_sr) - 4) = :md"_s;
      params.insert(u"md"_s, qos::Clock::today().toString(u"MM-dd"_s));
      break;
    case MobileGroup::All:
      break;
  }
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, sql + u" order by id"_s, params);
  MobileExport out;
  for (int r = 0; r < q.recordCount(); ++r)
    out.text += q.value(r, 0).toString() + u' ' + q.value(r, 1).toString() + u' ' + q.value(r, 2).toString() +
                u"\r\n"_s;
  out.members = q.recordCount();
  if (out.members > 0) out.text += u"\r\n"_s;
  return out;
}

QString writeMobileFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(codePage936(text)) < 0 || !file.commit())
    return file.errorString();
  return {};
}

}  // namespace members
