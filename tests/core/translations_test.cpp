/*
 * Installs the Chinese translations and checks texts from buttons, a translation context and a
 * calendar's locale. Installation changes state shared by the whole application, so the test ends
 * by resetting the default locale and removing the translators.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include "core/translations.h"

namespace {

TEST(QtTranslations, StandardButtonsAndQtDialogTextsComeInChinese) {
  ASSERT_TRUE(installQtChineseTranslations()) << "qt6-translations-l10n is not installed";
  QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  EXPECT_TRUE(buttons.button(QDialogButtonBox::Yes)->text().startsWith(u'是'));
  EXPECT_TRUE(buttons.button(QDialogButtonBox::No)->text().startsWith(u'否'));
  EXPECT_TRUE(buttons.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("另存为"));
  // A widget takes the default locale when it is created, so the calendar has to be built after
  // the installation.
  QCalendarWidget calendar;
  EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("十二月"));
  EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
  QLocale::setDefault(QLocale::system());

  // The other tests of this program see Qt's own texts as they were.
  for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace
