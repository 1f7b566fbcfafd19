#pragma once

namespace qui {

// A window whose activation hook the modal runner calls when a modal dialog opened from it
// closes. BaseForm implements it; the main window may too.
class Activatable {
 public:
  virtual ~Activatable() = default;
  virtual void activate() = 0;
};

// While a hold exists, a window that loses activation to a dialog does not count as having
// been left, so the window system's re-activation afterwards runs no activation hook. Held
// by every modal run, prompt and file chooser: after a modal run the runner activates the
// opener itself, and prompts and choosers never activate it.
class ActivationHold {
 public:
  ActivationHold();
  ~ActivationHold();
  ActivationHold(const ActivationHold&) = delete;
  ActivationHold& operator=(const ActivationHold&) = delete;

  static bool held();
};

}  // namespace qui
