#include <QTabWidget>

#include "admin/djbz.h"
#include "core/datamodule.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// A document form's remark box, as the remark dialog sees it.
struct RemarkBox : qui::Caller {
  // Keeps field and value together as "field=value", so a remark sent to the wrong field fails the
  // comparison too.
  void receiveChoice(const QString& field, const QString& value) override { received << field + u"="_s + value; }
  QStringList received;
};

class RemarksTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    execSql(u"insert into jxc_djbz (dj_sn, dj_name, dj_pl) values ('100001', '货到付款', 0)"_s);
    execSql(u"insert into jxc_djbz (dj_sn, dj_name, dj_pl) values ('100002', '月结30天', 0)"_s);
  }
  // Opens the dialog by name, as a document form of another folder does.
  QStringList choose(std::function<void(TF_Djbz&)> action) {
    RemarkBox box;
    // Makes box the current caller for as long as the scope lives, which must include runModal.
    // Declared after box, it is also destroyed before it.
    qui::CallerScope scope(box);
    runner.expect<TF_Djbz>(std::move(action));
    qui::runModal(*commandForm(u"TF_Djbz"_s));
    return box.received;
  }
  static void showHistory(TF_Djbz& d) { d.control<QTabWidget>(u"cxPage"_s)->setCurrentIndex(1); }
  // Adds or changes a preset through TF_Djbz_Add with the text.
  void editPreset(TF_Djbz& d, bool modify, const QString& text) {
    // Queued before the click below, as that click opens TF_Djbz_Add modally and returns only
    // after it has closed.
    runner.expect<TF_Djbz_Add>([&](TF_Djbz_Add& a) {
      setText(a, "tname", text);
      a.btnOKClick();
    });
    if (modify)
      d.modifyClick();
    else
      d.addClick();
  }
};

TEST_F(RemarksTest, TheChosenRemarkGoesIntoTheCallersRemarkBox) {
  // The first preset is current when the dialog opens, so OK without a selection sends that one.
  EXPECT_EQ(choose([](TF_Djbz& d) { click(d, "btnOK"); }), QStringList{u"tnote=货到付款"_s});
  EXPECT_EQ(choose([](TF_Djbz& d) { click(d, "btnCancel"); }), QStringList{});

  // The history: the first ten receipts with a remark, exactly as stored.
  for (int i = 1; i <= 12; ++i)
    execSql(u"insert into jxc_jhd (j_sn, j_note) values (:sn, :note)"_s,
            {{u"sn"_s, u"JH%1"_s.arg(i)}, {u"note"_s, i == 1 ? QString() : u"第%1批，含运费"_s.arg(i)}});
  // Of the 12 receipts the first has no remark and is left out, so the ten shown are numbers 2 to
  // 11 and the current one is number 2.
  EXPECT_EQ(choose([](TF_Djbz& d) {
              showHistory(d);
              EXPECT_EQ(F_DataModule->Q_DjbzLs.recordCount(), 10);
              click(d, "btnOK");
            }),
            QStringList{u"tnote=第2批，含运费"_s});
  // With an empty history OK still sends a remark, an empty one, whereas Cancel sends nothing.
  execSql(u"delete from jxc_jhd"_s);
  EXPECT_EQ(choose([](TF_Djbz& d) {
              showHistory(d);
              click(d, "btnOK");
            }),
            QStringList{u"tnote="_s});
}

TEST_F(RemarksTest, PresetsAreAddedRenamedAndDeletedWithoutDuplicates) {
  choose([&](TF_Djbz& d) {
    prompts.expectMessage(u"备注信息不能重复！"_s);
    editPreset(d, false, u"月结30天"_s);
    prompts.expectMessage(u"备注信息必须填写！"_s);
    editPreset(d, false, u"  "_s);
    prompts.verifyDone();
    editPreset(d, false, u"现结"_s);
    // The new number follows the highest one in use, 100002; the two refused attempts used none
    // up.
    EXPECT_EQ(value(u"select dj_sn from jxc_djbz where dj_name = '现结'"_s), u"100003"_s);

    // Makes 100001 the current preset, the one that the renaming below works on.
    d.findChild<qui::DataGrid*>(u"cxGrid1"_s)->selectRow(0);
    editPreset(d, true, u"货到付款"_s);  // its own text: accepted
    prompts.expectMessage(u"备注信息不能重复！"_s);
    editPreset(d, true, u"现结"_s);
    prompts.verifyDone();
    // The refused renaming to a text that another preset has must leave the old name in place.
    EXPECT_EQ(value(u"select dj_name from jxc_djbz where dj_sn = '100001'"_s), u"货到付款"_s);

    prompts.answer(u"您确定要删除当前备注信息吗！"_s, true);
    d.deleteClick();
    // Only the current preset, 100001, is gone; the other two stay in their order.
    EXPECT_EQ(tableText(u"select dj_name from jxc_djbz order by id"_s), u"月结30天,现结"_s);

    click(d, "btnCancel");
  });
}

}  // namespace
