#include "core/sysparams.h"

void loadSysParams() {}

void loadSmsParams() {}

bool strToBool(const QString& text) {
  return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("False"));
}
