/*
 * Gathers what the print of one till document needs: the template path, the report variables and a
 * line statement that is handed back without being run. The header and then the member are read
 * through the data module's one QuerySelect, so the values wanted are taken before it is closed
 * and used again. The header comes first because it supplies the member number.
 */
#include "core/posprint.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/moneywords.h"
#include "core/printsql.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"

PosDocPrint posDocPrint(const QString& docNo) {
  PosDocPrint print;
  print.templatePath = qos::reportFile(QStringLiteral("posxsd.fr3"));

  // A prefix other than XS or XT is not refused; it prints with an empty title.
  const QString head = docNo.left(2);
  const QString title = head == QLatin1String("XS")   ? QStringLiteral("POS销售单")
                        : head == QLatin1String("XT") ? QStringLiteral("POS退货单")
                                                      : QString();

  openSelect(QStringLiteral("select * from jxc_posxsd where gl_djh = :no"), {{QStringLiteral("no"), docNo}});
  const QString dueWords = moneyToChinese(selectedText(QStringLiteral("pos_yfje")));
  const QString paidWords = moneyToChinese(selectedText(QStringLiteral("pos_sfje")));
  const QString member = selectedText(QStringLiteral("hy_sn"));
  F_DataModule->QuerySelect.close();

  PrintVariables& vars = print.variables;
  // Set empty beforehand, so all five names exist when the document has no member.
  for (const char* name : {"hybh", "hyye", "hyjf", "hyname", "hymobile"}) vars[QString::fromLatin1(name)] = QString();
  if (!member.isEmpty()) {
    openSelect(QStringLiteral("select * from jxc_hyxx where hy_sn = :sn"), {{QStringLiteral("sn"), member}});
    vars[QStringLiteral("hybh")] = selectedText(QStringLiteral("hy_bh"));
    vars[QStringLiteral("hyname")] = selectedText(QStringLiteral("hy_name"));
    vars[QStringLiteral("hyye")] = selectedText(QStringLiteral("hy_zhje"));
    vars[QStringLiteral("hyjf")] = selectedText(QStringLiteral("hy_zjf"));
    vars[QStringLiteral("hymobile")] = selectedText(QStringLiteral("hy_mobile"));
    F_DataModule->QuerySelect.close();
  }

  // Both joins are inner, so a line whose goods row does not exist is left out. zhdj is worked out
  // per line: pos_dj 50 and pos_dzl 0.8 give 40.
  print.linesSql =
      QStringLiteral(
          "select l.g_sn, l.pos_dj, l.pos_dzl, l.pos_sl, l.pos_zje, l.pos_dj * l.pos_dzl as zhdj, g.g_name, h.* "
          "from jxc_posxssp l join jxc_goods g on g.g_sn = l.g_sn join jxc_posxsd h on h.gl_djh = l.gl_djh "
          "where l.gl_djh = :%1 order by l.id")
          .arg(kPrintDocParam);
  print.linesParams = {{kPrintDocParam, docNo}};

  vars[QStringLiteral("sTitle")] = title;
  vars[QStringLiteral("yf")] = dueWords;
  vars[QStringLiteral("sf")] = paidWords;
  return print;
}
