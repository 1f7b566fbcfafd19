#pragma once
// The fixed-asset register (jxc_gdzc): one row per movement of an asset, a positive amount an
// increase, a negative one a decrease, never 0. Several rows may share an asset number. It
// books nothing into the cash and bank journal and works out no depreciation.
//
// Each write runs in one transaction; a refusal is a PostingRefused with the operator's text,
// and nothing is written then.
#include <QString>
#include <optional>

struct AssetMovement {
  QString number, name, date, category, unit;  // date "yyyy-MM-dd"
  double amount = 0;
  QString department, months, supplier, classification, model, note;
  QString handler;  // the staff member's name
};

// Why the movement can't be stored, in the order the dialog checks: an amount of 0, no
// number, no name (each trimmed); empty when it can.
QString assetMovementRefusal(const AssetMovement& movement);

// Appends the movement (text fields trimmed, the remark shaped by safeText, the operator
// curOperatorName); returns its id.
qint64 addAssetMovement(const AssetMovement& movement);
// Rewrites the movement's fields as addAssetMovement stores them; the operator stays.
// Refused when the row is gone.
void modifyAssetMovement(qint64 id, const AssetMovement& movement);
// Deletes that one row; false when it is gone.
bool deleteAssetMovement(qint64 id);

// The first movement (by id) of exactly that asset number, its amount 0; nullopt when none.
std::optional<AssetMovement> firstMovementOf(const QString& number);
