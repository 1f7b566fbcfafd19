#pragma once
// Code boxes: the boxes a scanner or an operator types codes into (the till's entry, the
// pickers' key boxes, the document's barcode box, card numbers). A code box takes no input
// method: with a Chinese input method switched on, a scanner's letters would go into the
// method's composition and come out as Chinese characters or not at all. Typed keys, paste
// and the box's own validator work as before.
class QLineEdit;

namespace qui {

// Makes the box a code box and returns it. The input method is kept out whatever the box
// does later (a box made read-only and writable again, which gives it back in Qt).
QLineEdit* markCodeBox(QLineEdit* box);

}  // namespace qui
