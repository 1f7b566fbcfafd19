#pragma once
// ESC/POS, the command language of receipt printers: a job of text lines in the printer's own
// font (Chinese text in GB18030, as the printers of the Chinese market read it), bold and
// double height switched per line or run, the paper fed and cut, the drawer's pulse.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace qdev {

// The text in GB18030; a character it has no code for becomes "?".
QByteArray toGb18030(const QString& text);
// The same through the C library's iconv, which toGb18030 takes where Qt has no GB18030 (a Qt
// built without ICU).
QByteArray toGb18030ByIconv(const QString& text);
// The columns the text takes in the printer's font: one for a character of one byte in
// GB18030, two for the others (Chinese characters, full-width signs).
int printedColumns(const QString& text);

struct EscPosRun {
  QString text;
  bool bold = false;
};
struct EscPosLine {
  QVector<EscPosRun> runs;
  bool tall = false;  // double height
};

// ESC p 0 0x80 0x80: a pulse of 256 ms on the drawer connector of the printer.
QByteArray escPosDrawerPulse();

// One job's bytes: ESC @ (the printer set back) and FS & (Chinese characters) first.
class EscPosJob {
 public:
  EscPosJob();
  void line(const EscPosLine& line);
  // Feeds the paper to the cutter and cuts it (GS V 66 0).
  void cut();
  void pulse();
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

}  // namespace qdev
