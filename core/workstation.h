#pragma once
// The settings of this workstation, kept in till.ini beside the programs: the back office and
// the till of one workstation read the same file.
#include <QString>

QString workstationSettingsPath();
// The address of the mobile-payment gateway (an https address); empty until it is set.
QString payGatewayUrl();
void setPayGatewayUrl(const QString& url);
