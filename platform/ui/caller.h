#pragma once
// How a shared dialog hands its choice back to the form that opened it: a staff picker
// filling the caller's handler list, a remark dialog its remark box, a unit list the goods
// form's unit box. The opening form implements Caller and shows the dialog inside a
// CallerScope; the dialog calls handBack() with the name of the caller's field and the value
// chosen. The caller alone decides what that means for its field (refill a combo with its own
// filter and select the value, set a text), so a dialog never searches the caller's widgets.
#include <QString>

namespace qui {

class Caller {
 public:
  virtual ~Caller() = default;
  // A dialog opened by this form hands back a value for one of its fields, named as the
  // field's objectName ("comUser", "tnote", "comDw" ...). Unknown fields are ignored.
  virtual void receiveChoice(const QString& field, const QString& value) = 0;
};

// Makes a form the caller of every dialog shown while the scope lives. Scopes nest: a
// dialog that opens a dialog of its own becomes the caller for that one.
class CallerScope {
 public:
  explicit CallerScope(Caller& caller);
  ~CallerScope();
  CallerScope(const CallerScope&) = delete;
  CallerScope& operator=(const CallerScope&) = delete;

 private:
  Caller* previous_;
};

// The innermost caller, else nullptr.
Caller* currentCaller();
// Hands the value to the innermost caller; false when no form is a caller now.
bool handBack(const QString& field, const QString& value);

}  // namespace qui
