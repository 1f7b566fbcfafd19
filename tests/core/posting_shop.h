#pragma once
// A small shop for the posting tests: a fresh schema with its built-in rows (supplier,
// customer, staff member and warehouses "100001"), goods added by the tests, and documents
// written straight into the header and line tables.
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>
#include <vector>

#include "core/datamodule.h"
#include "tests/support/programfolder.h"

struct DocLine {
  QString goods;
  double qty = 0;
  double price = 0;
  double moved = -1;  // warehoused / issued quantity; -1: the whole quantity
  QString gift;       // t_zp of a sales line
  double cost = 0;    // ls_cbj / th_cbj
  double discount = 1;
};

struct LedgerValues {
  qint64 id = 0;
  QString flag;
  double qty = 0, sqsl = 0, sqje = 0, kc = 0, kczje = 0, pjjj = 0;
};

class PostingShopTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static inline const QString kWarehouse = QStringLiteral("100001");
  static inline const QString kSupplier = QStringLiteral("100001");
  static inline const QString kCustomer = QStringLiteral("100001");
  static inline const QString kHandler = QStringLiteral("100001");

  // The administrator logged in for un-audits; csKc "True" lets stock go negative. TearDown
  // logs out again.
  void logInForUnaudit(const QString& negativeStock);

  void addGoods(const QString& sn, double average = 0, bool composite = false);
  // Writes an audited document (status 1) with its lines; due is the sum of the lines when
  // negative. Return documents are stored as their forms store them: amounts negated.
  void writeReceipt(const QString& no, const QString& date, const QVector<DocLine>& lines, double paid,
                    const QString& mode = QStringLiteral("1"), double due = -1);
  void writeSale(const QString& no, const QString& date, const QVector<DocLine>& lines, double paid,
                 const QString& mode = QStringLiteral("1"), double due = -1);
  void writeSaleReturn(const QString& no, const QString& date, const QVector<DocLine>& lines, double refund,
                       const QString& mode = QStringLiteral("1"));
  void writePurchaseReturn(const QString& no, const QString& date, const QVector<DocLine>& lines, double refund,
                           const QString& mode = QStringLiteral("1"));

  // Ledger rows of a goods in a warehouse, in walk order.
  QVector<LedgerValues> ledger(const QString& goods, const QString& warehouse = kWarehouse);
  double number(const QString& sql, const QVariantMap& params = {});
  // Every row of the tables a posting writes, as text, to compare before and after.
  QStringList snapshot();
  // Every row of each named statement, one text per row ("name|column=value|…").
  static QStringList statementRows(const std::vector<std::pair<QString, QString>>& parts);
  // Rows of the first list missing from the second ("- ") and the reverse ("+ "), for a
  // readable failure.
  static QString rowDifference(const QStringList& before, const QStringList& after);
  // kc_sl equals the last ledger row's stock for every goods and warehouse, g_kc the sum over
  // the warehouses, and walking again from the first row changes nothing.
  void expectStockAndLedgerAgree();
};
