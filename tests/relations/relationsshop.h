#pragma once
// The shop of the contract, quotation and party-file tests: supplier S (the built-in one) and customer 华联 (100002,
// HL), the handlers 默认员工 and 采购员乙 (100002), goods G (barcode 690001, preset prices 5 and 8) and 螺丝H (690002,
// M6, 2 and 3), contracts on (csHt), receipts and sales left pending on saving; the clock on 2025-03-04 09:30, so an
// attachment saved now is stored as "20250304093000000" and its extension. The desktop hook
// records what would be opened.
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/formtest.h"

class RelationsShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file of the operator's to attach, made in a folder of its own.
  QString sourceFile(const QString& name, const QByteArray& contents);
  // The side's attachment folder beside the program ("ghsht/", "khht/").
  QString contractFolder(const QString& side) const;
  static QString fileText(const QString& path);
  // The row's columns as "a|b|c".
  static QString contractRow(const QString& sn, const QString& columns);

  QTemporaryDir sources;
  QStringList opened;
};
