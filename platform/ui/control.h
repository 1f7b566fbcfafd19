#pragma once
#include <QObject>
#include <QString>
#include <stdexcept>

namespace qui {

// A control looked up by its objectName that is not there (or not of the asked type): a
// fault of the form's code, never of the operator's input.
class MissingControl : public std::logic_error {
 public:
  MissingControl(const QObject& root, const QString& name, const char* typeName, bool otherType);
};

// The descendant of root with this objectName and type; throws MissingControl when there
// is none.
template <class T>
T* findControl(const QObject& root, const QString& name) {
  if (T* found = root.findChild<T*>(name)) return found;
  throw MissingControl(root, name, T::staticMetaObject.className(), root.findChild<QObject*>(name) != nullptr);
}

}  // namespace qui
