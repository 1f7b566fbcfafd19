#pragma once
// Drives forms as the operator meets them. A form opens as the program opens it: the main
// window's command (its rights, the registered form, its caption, a modal show through
// qui::runModal), or a registered form by its class name as one form opens another. The
// test's body is the operator's time with the open form, run by the scripted modal runner
// while the form is shown and active; whatever the body leaves open is closed as rejected.
// Inside, rows are chosen by clicking them or moving to them with the keys, and keys go to
// the widget that has the focus, so a test meets the form's own bindings and activations.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "shell/commands.h"
#include "tests/support/scriptedmodalrunner.h"

class QWidget;
namespace qui {
class DataGrid;
}

class FormDriver {
 public:
  explicit FormDriver(ScriptedModalRunner& runner) : runner_(runner) {}

  // Runs the main window's command of that key with the body inside its form.
  template <class Form>
  void command(const QString& key, std::function<void(Form&)> body) {
    runner_.expect<Form>(std::move(body));
    EXPECT_EQ(runCommand(key), CommandResult::Opened) << "command " << key.toStdString();
  }
  // Opens the registered form of class Form with the body inside it.
  template <class Form>
  void form(std::function<void(Form&)> body) {
    runner_.expect<Form>(std::move(body));
    const QString name = QString::fromLatin1(Form::staticMetaObject.className());
    EXPECT_TRUE(showCommandForm(name)) << "no form registered as " << name.toStdString();
  }
  // The next dialog the open form shows must be a Form; the body answers it.
  template <class Form>
  FormDriver& next(std::function<void(Form&)> body) {
    runner_.expect<Form>(std::move(body));
    return *this;
  }

  // A left click on the row's first shown cell, scrolled into view first.
  static void clickRow(qui::DataGrid& grid, int row);
  // A double click on the row's first shown cell.
  static void doubleClickRow(qui::DataGrid& grid, int row);
  // The focus into the grid, Ctrl+Home to its first row, then Down to the row.
  static void moveToRow(qui::DataGrid& grid, int row);
  // The row of the grid whose column holds the value, else -1 (to find the row to choose).
  static int rowOf(const qui::DataGrid& grid, const QString& column, const QString& value);
  // The widget of the window that holds the focus; the window itself when none does.
  static QWidget* focused(QWidget& window);
  // A key pressed on the focused widget of the window.
  static void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Text typed into the focused widget of the window.
  static void type(QWidget& window, const QString& text);
  // Whether a Chinese input method would take the keys typed into the focused widget of the
  // window: what its front end (fcitx, ibus) asks the focus object before it composes them.
  static bool inputMethodTakesKeys(QWidget& window);
  // Moves the focus to the widget, as a click into a field does; true when it took it.
  static bool focusOn(QWidget& widget);

 private:
  ScriptedModalRunner& runner_;
};
