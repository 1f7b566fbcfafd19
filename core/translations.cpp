#include "core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool installQtChineseTranslations() {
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
