#pragma once
#include <QPointer>
#include <QWidget>

namespace qui {

namespace detail {
// Keeps the form until destroyFormInstances(); the first registration also hooks that to the
// application's end.
void registerFormInstance(QWidget* form);

template <class T>
QPointer<T>& formSlot() {
  static QPointer<T> slot;
  return slot;
}
}  // namespace detail

// The one instance of a form class: created on first use without a parent, kept for the
// whole run and reused for every showing. The application destroys the instances when it
// quits.
template <class T>
T& formInstance() {
  QPointer<T>& slot = detail::formSlot<T>();
  if (!slot) {
    slot = new T();
    detail::registerFormInstance(slot.data());
  }
  return *slot;
}

// The instance when it was created already, else nullptr.
template <class T>
T* existingFormInstance() {
  return detail::formSlot<T>().data();
}

// Destroys every form instance, newest first; the next use creates them afresh (tests start
// clean this way).
void destroyFormInstances();

}  // namespace qui

// Declares the accessor of a form's global instance: QUI_FORM_INSTANCE(TF_Cgjh, F_Cgjh)
// gives TF_Cgjh* F_Cgjh().
#define QUI_FORM_INSTANCE(FormClass, Accessor) \
  inline FormClass* Accessor() { return &::qui::formInstance<FormClass>(); }
