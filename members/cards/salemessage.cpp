/*
 * Turns one till sale into a text message: the sale's row is joined to its member, the
 * placeholders are filled from that row, and the text is handed to sendMemberMessage under a new
 * SM number. An empty outcome means the sale called for no message.
 */
#include "members/cards/salemessage.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "members/cards/memberrecord.h"
#include "platform/db/field.h"

using namespace Qt::StringLiterals;

namespace members {

SmsOutcome sendSaleMessage(const QString& saleNo) {
  if (!strToBool(csSms) || smsUser.isEmpty() || smsPwd.isEmpty()) return {};
  // The inner join drops a sale without a matching member and the condition drops the walk-in
  // member, so both end in the eof branch below.
  openSelect(
      u"select h.hy_sn, h.hy_name, h.hy_bh, h.hy_sr, h.hy_mobile, h.hy_zhje, h.hy_jf, p.pos_yfje, p.pos_bcjf "
      "from jxc_posxsd p join jxc_hyxx h on h.hy_sn = p.hy_sn where p.gl_djh = :n and h.hy_sn <> :walkIn"_s,
      {{u"n"_s, saleNo}, {u"walkIn"_s, kWalkInMember}});
  qdb::Query& q = F_DataModule->QuerySelect;
  if (q.eof()) {
    q.close();
    return {};
  }
  const QString sn = q.field(0).asText(), mobile = q.field(4).asText();
  const MessageFields fields{{u"{hyname}"_s, q.field(1).asText()},
                             {u"{hybh}"_s, q.field(2).asText()},
                             {u"{hysr}"_s, q.field(3).asText()},
                             {u"{xfje}"_s, qdb::Field::numberText(q.field(7).asNumber())},
                             {u"{bcjf}"_s, qdb::Field::numberText(q.field(8).asNumber())},
                             {u"{czkje}"_s, q.field(5).asText()},
                             {u"{zjf}"_s, q.field(6).asText()}};
  q.close();
  // Checked before nextDocNo is asked, so a member without a number draws no message number.
  if (mobile.isEmpty()) return {};
  return sendMemberMessage(smsSaleNote, fields, sn, mobile, nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s));
}

}  // namespace members
