#pragma once
// The till after a sale: returns, the shift hand-over, the cashier detail and the reprint. The
// shop of TillMemberTest with 礼盒 at 100, the receipt settings printing at once into a PDF of
// the test's own folder, the shipped roll and list layouts beside the program, and the till's
// menu reached as the cashier reaches it.
#include <QTemporaryDir>

#include "tests/till/memberfixture.h"

class TF_Posxs_Th;

class TillShiftTest : public TillMemberTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // "顾客退货(&X)" from the menu, the cashier authorising it with his own password, and the
  // body in the return screen.
  void inReturnScreen(TF_PosMainForm& till, std::function<void(TF_Posxs_Th&)> body);
  // The open sale paid at once with the cash the payment dialog offers (F5 twice).
  void payInCash(TF_PosMainForm& till);

  // A till document as the till leaves one, with one line of each (goods, quantity, price).
  struct Line {
    QString goods;
    double quantity, price;
  };
  static void tillDocument(const QString& no, const QString& cashier, const QString& date, double due,
                           const QList<Line>& lines, const QString& note = {});
  // The PDF file the receipt printer writes into now.
  QString receiptPdf(const QString& name);

  QTemporaryDir out;
  static inline const QString kGiftBox = QStringLiteral("6900000000015");  // 礼盒 at 100
  static inline const QString kOtherCashier = QStringLiteral("王收银");
};
