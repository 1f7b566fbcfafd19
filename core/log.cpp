#include "core/log.h"

void writeLog(const QString&) {}
