#pragma once
// The region list (jxc_zone), to which a region typed into a customer or supplier record is added.
#include <QString>

// Adds the region (next serial, pinyin short code, not default) unless one of that whole
// name exists; nothing for an empty name.
void addZoneIfNew(const QString& name);
