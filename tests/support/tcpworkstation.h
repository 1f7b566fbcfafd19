#pragma once
// The case's database on the server as a workstation on another computer of the shop reaches
// it: over TCP on the loopback address, with a setting file of its own. The cluster of the
// suite listens on 127.0.0.1 at libpq's PGPORT (scripts/scratch-cluster.sh); a CuttableLink in
// between gives the test a network it can cut.
#include <QString>

// The cluster's TCP port on the loopback address.
quint16 clusterTcpPort();

// Writes the setting of a workstation reaching the database the case's setting names through
// the port of 127.0.0.1 into `file`; returns the file.
QString writeTcpWorkstationSetting(const QString& file, quint16 port);

// Makes this process such a workstation: its setting is `file` from now on (QUARROW_SERVER_CONF)
// and the main connection is opened again through the port.
void becomeTcpWorkstation(const QString& file, quint16 port);
