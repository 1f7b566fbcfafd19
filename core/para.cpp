/*
 * Fills the product globals with fixed texts; brandName is built from brandShort, so brandShort is
 * set first.
 */
#include "core/para.h"

void setProductConstants() {
  makerWebsite = QStringLiteral("https://quarrow.example");
  makerPhone = QStringLiteral("400-800-6688");
  makerCompany = QStringLiteral("夸若软件工作室");
  brandShort = QStringLiteral("夸若");
  brandName = brandShort + QStringLiteral("软件");
  editionLabel = QStringLiteral("标准版");
}
