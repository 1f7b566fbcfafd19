#pragma once
// The tills' side of the statistics test shop, on 20 April 2024: two cashiers, 李明 (100002)
// and 李明华 (100003), whose names start alike; the salesmen 小周 (100002) and 小王 (100003); the member 陈红
// (VIP001, 初级会员, mobile 13800001234). In April they rang up, as the till writes its
// tickets and posts them (ledger rows marked "99"):
//   XS24041510001 15th 09:30 李明 by 小周, walk-in: 可乐 2 × 5.00 (cost 2.20), 毛巾 1 × 8.00
//                 (cost 6.00); 18.00 paid with 20.00 in cash, 2.00 change.
//   XS24041610001 16th 14:05 李明华 by 小王, 陈红: 可乐 4 × 5.00 at 0.9 = 18.00 (cost 2.20);
//                 10.00 from her card and 8.00 by WeChat; 18 points.
//   XT24041710001 17th 11:00 李明华 by 小王, 陈红: 可乐 1 back at 4.50 (cost 2.20), cash.
// (小王 has left since: his staff row is gone.)
//   XS24041810001 18th 16:20 李明 by 默认员工, 陈红, in 配件仓库: 橙汁 3 × 6.00 (cost 3.00) and
//                 毛巾 1 as a gift (cost 6.00); 18.00 by Alipay; 18 points.
//   XS24041910001 19th, suspended by 李明 for 陈红: 可乐 5 × 5.00, nothing paid.
// and on 31 March XS24033110001 李明: 可乐 1 × 5.00 in cash. The tills recorded the cash
// movements RK24041510001 (15th, 200.00 in, 李明) and CK24041610001 (16th, 50.00 out, 李明华),
// and the mobile payments of the 16th (WeChat, 8.00), the 18th (Alipay, 18.00) and one of a
// back-office sale on the 12th (12.34, no trade type yet, "需要查询").
#include <QStringList>

#include "tests/statistics/statisticsshop.h"

class QComboBox;
namespace qdb {
class Query;
}

class TillShopTest : public StatisticsTest {
 public:
  struct TicketLine {
    QString goods;
    double qty = 0;
    double price = 0;
    double rate = 1;
    double cost = 0;
    bool gift = false;
  };
  struct Payment {
    double cash = 0, card = 0, wechat = 0, alipay = 0, change = 0, points = 0;
  };

  // The rows of the open query, each its columns joined by "|" (numbers as the engine gives
  // them: 18, 4.5).
  static QStringList rowsOf(const qdb::Query& q, const QStringList& columns);
  // Chooses the item of that text, as a click in the open list does.
  static void chooseItem(QComboBox* box, const QString& text);

 protected:
  static inline const QString kLiMing = QStringLiteral("李明");
  static inline const QString kLiMinghua = QStringLiteral("李明华");

  // The shop with its tills filled; no preview hook is left behind.
  void SetUp() override;
  void TearDown() override;

  // A paid ticket as the till writes it: header, lines, the audited sale or customer return
  // ("XT") posted by the engine and its ledger rows marked "99".
  static void tillTicket(const QString& no, const QString& time, const QString& cashier, const QString& handler,
                         const QString& member, const QString& warehouse, const QList<TicketLine>& lines,
                         const Payment& payment);
  static void suspendedTicket(const QString& no, const QString& date, const QString& cashier, const QString& member,
                              const QList<TicketLine>& lines);
  static void fillTills();
};
