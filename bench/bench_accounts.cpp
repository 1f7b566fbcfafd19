// The customer statement on the generated shop: a year of one customer's sales and returns
// (and of every customer's) in the customer accounts' documents tab, until the grid shows
// its rows. The shop's 2,000 customers get 100,000 sales and 10,000 returns over two years,
// each with its receivables row, so the running balance of each document is read as the
// statement prints it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "accounts/customeraccounts.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kSales = 100000;
constexpr int kReturns = 10000;

struct AccountsShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  AccountsShop() : dm(shopgen::openShopCopy(dir.path())) {
    qdb::Transaction tx(dm->ADOConn);
    const auto documents = [](const QString& sql, int count, const QString& prefix) {
      execSql(u"with recursive n(i) as (select 0 union all select i + 1 from n where i < :last) "_s + sql,
              {{u"last"_s, count - 1}, {u"count"_s, count}, {u"p"_s, prefix}});
    };
    documents(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
        "a_name, ls_status, ls_yf, ls_bzf, ls_yffs) select :p || (10000000 + i), 100002 + i % 2000, '100001', "
        "date('2023-01-01', '+' || (i * 730 / :count) || ' days'), (i * 37) % 500, (i * 13) % 300, 0, 0, "
        "'100001', '', 'admin', 1, 0, 0, '' from n"_s,
        kSales, u"XS"_s);
    documents(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, a_name, "
        "th_status) select :p || (10000000 + i), 100002 + i % 2000, '100001', "
        "date('2023-01-01', '+' || (i * 730 / :count) || ' days'), -((i * 17) % 200), 0, 0, '100001', '', "
        "'admin', 1 from n"_s,
        kReturns, u"XT"_s);
    execSql(
        u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
        "k_ljje, k_flag, u_sn, a_name, k_fkfs, k_note) select gl_djh, kh_sn, 'kh', 'XS', '商品销售单', ls_xsrq, "
        "ls_yfje, ls_sfje, 0, 0, 0, 1, '100001', 'admin', '现金', '' from jxc_lsxsd union all "
        "select gl_djh, kh_sn, 'kh', 'XT', '销售退货单', th_xsrq, th_yfje, 0, 0, 0, 0, 1, '100001', 'admin', "
        "'现金', '' from jxc_xsthd"_s);
    tx.commit();
    // The forms go while the application still stands, not with the static shop after it.
    qAddPostRoutine([] { qui::destroyFormInstances(); });
  }
};

AccountsShop& shop() {
  static AccountsShop s;
  return s;
}

void customerStatement(benchmark::State& state, bool oneCustomer) {
  shop();
  TF_WlzwKh* form = F_WlzwKh();
  form->show();
  QApplication::processEvents();
  form->tdate1->setDate(QDate(2024, 1, 1));
  form->tdate2->setDate(QDate(2024, 12, 31));
  if (oneCustomer) {
    passCustomerSn = u"100777"_s;
    form->tParty->setText(queryValue(u"select kh_name from jxc_khxx where kh_sn = '100777'"_s));
  } else {
    form->tParty->clear();
  }
  for (auto _ : state) {
    form->searchDocuments();
    QApplication::processEvents();
  }
  state.counters["rows"] = double(form->cxGridDj->recordCount());
  form->hide();
}

void BM_CustomerStatementOneCustomerYear(benchmark::State& s) { customerStatement(s, true); }
void BM_CustomerStatementAllCustomersYear(benchmark::State& s) { customerStatement(s, false); }

}  // namespace

#define ACCOUNTS_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)
ACCOUNTS_BENCH(BM_CustomerStatementOneCustomerYear);
ACCOUNTS_BENCH(BM_CustomerStatementAllCustomersYear);
