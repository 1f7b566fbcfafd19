#pragma once
// The members' forms under test: a fresh shop with the built-in level, scheme and walk-in
// member, the points rules of a new file loaded, and the clock standing still at 2026-12-16
// 10:00. The receipts print into a PDF, text messages reach a recording sender (or the
// loopback gateway, when a test asks for it), and the user's configuration folder is the
// test's own.
#include <QStringList>
#include <ostream>

#include "tests/support/formtest.h"
#include "tests/support/scriptedfilechooser.h"

class SmsGateway;

// Texts as the failure messages show them.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class MembersTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The rows of a statement, each row's fields joined by "|".
  static QStringList rows(const QString& sql, const QVariantMap& params = {});
  // Clicks the button and, while the dialog it opens is shown, runs the body.
  template <class Dialog>
  void inDialog(QAbstractButton* button, std::function<void(Dialog&)> body) {
    runner.expect<Dialog>(std::move(body));
    button->click();
  }
  // A member row written straight into the file (as an earlier registration left it).
  static void addMember(const QString& sn, const QString& cardNo, const QString& name,
                        const QString& levelSn = QStringLiteral("100001"),
                        const QString& schemeSn = QStringLiteral("100001"));
  // Messages on, with an account, a signature and the top-up template.
  static void messagesOn(const QString& topUpTemplate);
  // Sends through the gateway of this workstation, set to the loopback one and its scheme.
  static void sendThrough(const SmsGateway& gateway);
  // Copies a layout of report/ beside the test programs into the test's program folder.
  void useLayout(const QString& file);
  // The stored-value receipt's layout in place; the receipts print into the file returned.
  QString receiptsIntoPdf();

  // Text messages the gateway was handed: text and mobile number.
  QList<QPair<QString, QString>> sentMessages;
  ScriptedFileChooser files;
};
