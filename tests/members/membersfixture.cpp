#include "tests/members/membersfixture.h"

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "members/cards/membermessage.h"
#include "members/cards/storedvaluereceipt.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

void MembersTest::SetUp() {
  FormTest::SetUp();
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  loadSysParams();
  members::setSmsSender([this](const QString& text, const QString& mobile) { sentMessages.append({text, mobile}); });
}

void MembersTest::TearDown() {
  members::setSmsSender({});
  members::setStoredValueReceiptPdfFile({});
  for (QString* g : {&csSms, &smsUser, &smsPwd, &smsSign, &smsTopupNote}) g->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

QStringList MembersTest::rows(const QString& sql, const QVariantMap& params) {
  QStringList out;
  openSelect(sql, params);
  for (auto& q = F_DataModule->QuerySelect; !q.eof(); q.next()) {
    QStringList fields;
    for (int c = 0; c < q.columnCount(); ++c) fields << q.field(c).asText();
    out << fields.join(u'|');
  }
  F_DataModule->QuerySelect.close();
  return out;
}

void MembersTest::addMember(const QString& sn, const QString& cardNo, const QString& name, const QString& levelSn,
                            const QString& schemeSn) {
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_sj, hy_qx, hy_status) "
      "values (:sn, :bh, :name, :hl, :hh, 0, 0, 0, 0, 0, 1)"_s,
      {{u"sn"_s, sn}, {u"bh"_s, cardNo}, {u"name"_s, name}, {u"hl"_s, levelSn}, {u"hh"_s, schemeSn}});
}
