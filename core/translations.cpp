#include "core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool installQtChineseTranslations() {
  // The calendar of a date picker names months and week days by the default locale, which
  // follows the system's (often C on a shop's machine); our dates and numbers are formatted
  // explicitly and do not depend on it.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool loaded = false;
  for (const QString& catalogue : {u"qtbase"_s, u"qtmultimedia"_s}) {
    auto* translator = new QTranslator(qApp);  // lives as long as the application
    if (translator->load(catalogue + u"_zh_CN"_s, folder) && QCoreApplication::installTranslator(translator))
      loaded = true;
    else
      delete translator;
  }
  return loaded;
}
