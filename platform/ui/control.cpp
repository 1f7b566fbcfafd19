/*
 * Words the error of a failed control lookup.
 */
#include "platform/ui/control.h"

namespace qui {
namespace {

std::string describe(const QObject& root, const QString& name, const char* typeName, bool otherType) {
  // A root without an objectName is called by its class.
  const QString owner = root.objectName().isEmpty() ? QString::fromLatin1(root.metaObject()->className())
                                                    : root.objectName();
  // Both texts take name, owner and type in that order, such as "no control btnOK (QPushButton) on
  // LoginForm".
  const QString what = otherType ? QStringLiteral("control %1 of %2 is no %3")
                                 : QStringLiteral("no control %1 (%3) on %2");
  return what.arg(name, owner, QString::fromLatin1(typeName)).toStdString();
}

}  // namespace

MissingControl::MissingControl(const QObject& root, const QString& name, const char* typeName, bool otherType)
    : std::logic_error(describe(root, name, typeName, otherType)) {}

}  // namespace qui
