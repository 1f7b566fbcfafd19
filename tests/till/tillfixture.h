#pragma once
// The till under test: a shop with a cashier (operator "100002" 李收银, password "123"), two
// salespeople, the till's warehouse "100002" (ck_pos) beside a back-room one, the walk-in
// customer "100001", and stocked goods. openTill() starts the till window as the program
// does: its first showing runs the login, where the cashier logs in, then the body runs
// with the window open and active. The clock stands still at 2026-12-16 10:00.
#include <QLineEdit>

#include "coreui/login.h"
#include "tests/support/formtest.h"
#include "till/posmainform.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class TillTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds goods with a stock row in the till's warehouse.
  static void addGoods(const QString& sn, const QString& name, const QString& barcode, double price, double stock = 10,
                       const QString& shortCode = {});
  static void setParam(const QString& column, const QVariant& value);

  // Starts the till, logs the cashier in and runs the body in the open window.
  void openTill(std::function<void(TF_PosMainForm&)> body);
  // One run of the till: the body, then the exit (the sale's lines deleted); the next run
  // starts a program of its own.
  void runTill(std::function<void(TF_PosMainForm&)> body);
  // Scans the code: its digits typed into the focused box, then Enter.
  static void scan(TF_PosMainForm& till, const QString& code);
  static void press(TF_PosMainForm& till, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    FormDriver::press(till, key, modifiers);
  }
  // The till's menu "系统功能" (Ctrl+M) and the item of the accelerator.
  static void menuItem(TF_PosMainForm& till, Qt::Key accelerator);
  QString lineCount(const QString& saleNo) const;
  // hy_bh, hy_name, hl_name, hl_zk, hy_jf, hy_zhye as shown.
  static QStringList memberLabels(const TF_PosMainForm& till);
  // Every row of the statement, its columns joined by "|" (numbers as tableText shows them).
  static QStringList rowsOf(const QString& sql, const QVariantMap& params = {});
  // The log notes of the operator, in order.
  static QStringList logOf(const QString& operatorName);

  bool terminated = false;
  static inline const QString kCashier = QStringLiteral("李收银");
};
