#pragma once
// This workstation's own settings: the file workstation.conf beside server.conf (in the user's
// configuration folder, or beside the file QUARROW_SERVER_CONF names); QUARROW_WORKSTATION_CONF
// names another. What belongs to the computer rather than to the shop is kept there, so the
// workstations of one shop's server each keep their own: the till's receipt printer, drawer
// and display.
#include <QString>
#include <QVariant>

namespace core {

QString workstationConfFile();

// A value of the file ("group/key"); `fallback` when the file does not hold it.
QVariant workstationValue(const QString& key, const QVariant& fallback = {});
bool workstationHas(const QString& key);
// Writes the values in one go (a null value removes its key); false when the file could not
// be written.
bool setWorkstationValues(const QList<std::pair<QString, QVariant>>& values);

}  // namespace core
