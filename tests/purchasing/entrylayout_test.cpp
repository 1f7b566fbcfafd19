// The entry tabs of the purchasing forms on a 1024×768 screen: each form's content fits the
// width the screen leaves (no sideways scroll), the header reflows into more columns on a
// wider form, and the shared header fields carry the kind's own captions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>

#include "core/sysparams.h"
#include "platform/ui/fieldflow.h"
#include "purchasing/cgd.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgrk.h"
#include "purchasing/cgth.h"
#include "tests/purchasing/receiptshop.h"

using namespace Qt::StringLiterals;

namespace {

class EntryLayoutTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    // The program's own font, whose glyphs set the widths.
    savedFont = QApplication::font();
    QApplication::setFont(QFont(u"Noto Sans CJK SC"_s, 10));
  }
  void TearDown() override {
    QApplication::setFont(savedFont);
    ReceiptShopTest::TearDown();
  }
  QFont savedFont;
};

struct Member {
  const char* name;
  docs::DocumentForm* (*form)();
};

const Member kMembers[] = {{"cgjh", []() -> docs::DocumentForm* { return F_Cgjh(); }},
                           {"cgth", []() -> docs::DocumentForm* { return F_Cgth(); }},
                           {"cgd", []() -> docs::DocumentForm* { return F_Cgd(); }},
                           {"cgrk", []() -> docs::DocumentForm* { return F_Cgrk(); }}};

TEST_F(EntryLayoutTest, EveryEntryTabFitsTheWidthOfA1024ScreenAndReflowsWhenWider) {
  // The room inside the window frame of a 1024-wide screen (as the screen fit reckons it).
  constexpr int kRoom = 1024 - 8;
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    docs::DocumentForm* form = m.form();
    // Not shown: a showing on the test's small screen would put the form into a scroll area.
    EXPECT_LE(form->minimumSizeHint().width(), kRoom) << form->minimumSizeHint().width();
    QWidget* entry = form->control<QWidget>(u"cxTab1"_s);
    auto* header = entry->findChild<qui::FieldFlowLayout*>();
    ASSERT_NE(header, nullptr);
    EXPECT_LE(header->minimumSize().width(), kRoom);
    EXPECT_LT(header->columnsFor(900), header->columnsFor(1800));
    EXPECT_GT(header->heightForWidth(900), header->heightForWidth(1800));
  }
}

TEST_F(EntryLayoutTest, TheSharedHeaderFieldsTakeTheKindsCaptions) {
  struct Case {
    const char* command;
    QString warehouse, date, paid, account;
  };
  const Case cases[] = {
      {"cgjh", u"仓    库："_s, u"日    期："_s, u"实付金额："_s, u"同时选择付款账户："_s},
      {"cgth", u"出货仓库："_s, u"日    期："_s, u"实收金额："_s, u"同时选择收款账户："_s},
      {"cgd", u"收货仓库："_s, u"收货日期："_s, u"实付金额："_s, u"同时选择付款账户："_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    drive.command<docs::DocumentForm>(QString::fromLatin1(c.command), [&](docs::DocumentForm& form) {
      auto* header = form.control<QWidget>(u"cxTab1"_s)->findChild<qui::FieldFlowLayout*>();
      EXPECT_EQ(header->captionOf(form.control<QWidget>(u"comCk"_s))->text(), c.warehouse);
      EXPECT_EQ(header->captionOf(form.control<QWidget>(u"dateCg"_s))->text(), c.date);
      EXPECT_EQ(header->captionOf(form.control<QWidget>(u"tsfje"_s))->text(), c.paid);
      const QList<QLabel*> account = form.control<QWidget>(u"RzPanel_Yhzh"_s)->findChildren<QLabel*>();
      ASSERT_FALSE(account.isEmpty());
      EXPECT_EQ(account.first()->text(), c.account);
      EXPECT_EQ(form.control<QLabel>(u"jsn"_s)->text().left(2), form.kind().prefix);
    });
  }
}

TEST_F(EntryLayoutTest, TabWalksTheHeaderInReadingOrderThenEntersTheLines) {
  csKp = u"True"_s;
  drive.command<TF_Cgjh>(u"cgjh"_s, [](TF_Cgjh& opened) {
    TF_Cgjh* form = &opened;
    QStringList chain;
    QWidget* w = form->control<QWidget>(u"tghs"_s);
    for (int i = 0; i < 200 && w; ++i, w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && !chain.contains(w->objectName()))
        chain << w->objectName();
    const QStringList reading{u"tghs"_s,    u"comCk"_s, u"dateCg"_s, u"comUser"_s, u"tnote"_s,    u"tsfje"_s,
                              u"comJsfs"_s, u"tfpno"_s, u"tfpje"_s,  u"cxGrid"_s,  u"btnAddOld"_s};
    qsizetype last = -1;
    for (const QString& name : reading) {
      const qsizetype at = chain.indexOf(name);
      EXPECT_GT(at, last) << name.toStdString() << " in " << chain.join(u' ').toStdString();
      last = at;
    }
  });
}

}  // namespace
