#include "bench/shopgen.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVector>
#include <cmath>
#include <cstdlib>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingsteps.h"
#include "core/schema/drivers.h"
#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/serversettings.h"
#include "core/sysparams.h"
#include "core/upgrade.h"
#include "platform/db/database.h"
#include "platform/db/serverdatabases.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"

namespace shopgen {
namespace {

// Raised whenever what the generator writes changes, so an old cached file is made again.
constexpr int kGeneratorVersion = 4;
// The key of the generated file: it holds made-up data only.
const char* const kShopKey = "quarrow-bench-shop";
constexpr int kWarehouses = 3;
constexpr int kTopClasses = 10;
constexpr int kSubClasses = 10;
constexpr int kDays = 730;

// A small fixed pseudo-random sequence, so every generation gives the same shop.
class Sequence {
 public:
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state_ >> 33) % quint64(n));
  }

 private:
  quint64 state_ = 20240305;
};

struct Word {
  const char* text;
  const char* initials;
};

const Word kMakers[] = {{"鑫隆", "XL"}, {"恒通", "HT"}, {"华晟", "HS"}, {"瑞丰", "RF"}, {"骏驰", "JC"}, {"鹏翔", "PX"}};
const Word kMaterials[] = {{"不锈钢", "BXG"}, {"镀锌", "DX"}, {"铝合金", "LHJ"}, {"黄铜", "HT"},
                           {"塑料", "SL"},    {"碳钢", "TG"}, {"铸铁", "ZT"},    {"尼龙", "NL"}};
const Word kKinds[] = {{"管", "G"},    {"弯头", "WT"}, {"法兰", "FL"}, {"螺栓", "LS"}, {"阀门", "FM"},
                       {"垫片", "DP"}, {"三通", "ST"}, {"丝杆", "SG"}, {"接头", "JT"}, {"卡箍", "KG"}};
const char* const kUnits[] = {"个", "只", "根", "套", "箱"};

template <typename T, size_t N>
constexpr int count(const T (&)[N]) {
  return int(N);
}

double money(double v) { return std::round(v * 100.0) / 100.0; }

struct Goods {
  QString sn, name, unit;
  double cost;
  double price;
};

struct Stock {
  double qty = 0, value = 0, sold = 0;
  bool moved = false;
};

void writeClassTree(QVector<int>* leafCids, QStringList* leafCodes) {
  qdb::Database& db = F_DataModule->ADOConn;
  qdb::Statement& ins = db.cached(
      "insert into jxc_goodsclass (gc_sn, gc_name, gc_jm, gc_key, gc_pid, gc_cid) values (:sn, :name, :jm, :key, :pid, "
      ":cid)");
  int cid = 3;  // 1 and 2 are the root and the default class
  for (int t = 0; t < kTopClasses; ++t) {
    const int topCid = cid++;
    const QString topCode = QString::number(1001 + t);
    const Word& m = kMaterials[t % count(kMaterials)];
    ins.run({{"sn", topCode},
             {"name", QString::fromUtf8(m.text) + QStringLiteral("制品%1").arg(t + 1)},
             {"jm", QString::fromLatin1(m.initials) + "ZP"},
             {"key", topCid},
             {"pid", 1},
             {"cid", topCid}});
    for (int s = 0; s < kSubClasses; ++s) {
      const int subCid = cid++;
      const QString code = topCode + QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0'));
      const Word& k = kKinds[s % count(kKinds)];
      ins.run({{"sn", code},
               {"name", QString::fromUtf8(m.text) + QString::fromUtf8(k.text)},
               {"jm", QString::fromLatin1(m.initials) + QString::fromLatin1(k.initials)},
               {"key", subCid},
               {"pid", topCid},
               {"cid", subCid}});
      leafCids->append(subCid);
      leafCodes->append(code);
    }
  }
}

QVector<Goods> writeGoods(int n, int suppliers, Sequence& seq) {
  QVector<int> leafCids;
  QStringList leafCodes;
  writeClassTree(&leafCids, &leafCodes);
  qdb::Statement& ins = F_DataModule->ADOConn.cached(
      "insert into jxc_goods (g_sn, g_name, g_jm, g_jj, g_sj, g_sj1, g_sj2, g_sj3, g_sj4, g_sj5, g_lsj, g_zdkc, "
      "g_tjsp, g_kc, g_scjj, g_cbj, g_cgpl, g_xspl, g_jy, g_sptm, g_pjjj, g_dzll, g_hyj, g_tj, g_tjqx, g_dxdz, g_iszp, "
      "g_zpjf, g_tclb, g_tc, gc_cid, gc_sn, dw_name, gg_name, color_name, ghs_sn) values (:sn, :name, :jm, :jj, :sj, "
      ":sj1, :sj2, :sj3, :sj4, :sj5, :lsj, 5, 0, 0, :jj, :jj, 0, 0, 0, :tm, :jj, 1, :hyj, 0, 0, 0, 0, 0, 0, 0, :cid, "
      ":gc, :dw, :gg, '', :ghs)");
  QVector<Goods> goods;
  goods.reserve(n);
  for (int i = 0; i < n; ++i) {
    const Word& maker = kMakers[i % count(kMakers)];
    const Word& material = kMaterials[(i / 3) % count(kMaterials)];
    const Word& kind = kKinds[(i / 7) % count(kKinds)];
    const int size = 15 + (i % 12) * 5;
    const int leaf = seq.below(leafCids.size());
    Goods g{goodsSn(i),
            QString::fromUtf8(maker.text) + QString::fromUtf8(material.text) + QString::fromUtf8(kind.text) +
                QStringLiteral(" DN%1").arg(size),
            QString::fromUtf8(kUnits[i % count(kUnits)]), money(1 + seq.below(50000) / 100.0), 0};
    g.price = money(g.cost * (1.2 + seq.below(60) / 100.0));
    ins.run({{"sn", g.sn},
             {"name", g.name},
             {"jm", QString::fromLatin1(maker.initials) + material.initials + kind.initials + QString::number(size)},
             {"jj", g.cost},
             {"sj", g.price},
             {"sj1", money(g.price * 0.98)},
             {"sj2", money(g.price * 0.96)},
             {"sj3", money(g.price * 0.94)},
             {"sj4", money(g.price * 0.92)},
             {"sj5", money(g.price * 0.90)},
             {"lsj", money(g.price * 1.1)},
             {"tm", QStringLiteral("69%1").arg(1000000000LL + i * 37LL, 11, 10, QLatin1Char('0'))},
             {"hyj", money(g.price * 0.95)},
             {"cid", leafCids[leaf]},
             {"gc", leafCodes[leaf]},
             {"dw", g.unit},
             {"gg", QStringLiteral("DN%1").arg(size)},
             {"ghs", QString::number(100002 + seq.below(suppliers))}});
    goods.append(g);
  }
  return goods;
}

void writePartners(int customers, int suppliers) {
  qdb::Database& db = F_DataModule->ADOConn;
  qdb::Statement& kh = db.cached(
      "insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_tele, kh_address, kh_lwje, kh_default, kh_pl, "
      "kh_forbid, "
      "kt_name, kh_uname, kh_usn, kt_sn, ck_sn, ck_name) values (:sn, :name, :jm, :lxr, :tele, :addr, 0, 0, 0, 0, "
      "'零售客户', '默认员工,', '100001,', '1000', '-1', '所有仓库')");
  for (int i = 0; i < customers; ++i) {
    kh.run({{"sn", QString::number(100002 + i)},
            {"name", QStringLiteral("客户%1五金店").arg(i + 1)},
            {"jm", QStringLiteral("KH%1WJD").arg(i + 1)},
            {"lxr", QStringLiteral("联系人%1").arg(i + 1)},
            {"tele", QStringLiteral("0571-%1").arg(80000000 + i)},
            {"addr", QStringLiteral("建设路%1号").arg(i + 1)}});
  }
  qdb::Statement& ghs = db.cached(
      "insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lxr, ghs_tele, ghs_address, ghs_lwje, ghs_default, ghs_pl, "
      "ghs_forbid, ck_sn, ck_name) values (:sn, :name, :jm, :lxr, :tele, :addr, 0, 0, 0, 0, '-1', '所有仓库')");
  for (int i = 0; i < suppliers; ++i) {
    ghs.run({{"sn", QString::number(100002 + i)},
             {"name", QStringLiteral("供货商%1实业").arg(i + 1)},
             {"jm", QStringLiteral("GHS%1SY").arg(i + 1)},
             {"lxr", QStringLiteral("业务员%1").arg(i + 1)},
             {"tele", QStringLiteral("0571-%1").arg(60000000 + i)},
             {"addr", QStringLiteral("工业园%1号").arg(i + 1)}});
  }
  // The two default warehouses and one more.
  db.exec(
      "insert into jxc_ckxx (ck_sn, ck_name, ck_jm, ck_fzr, ck_aname, ck_asn, ck_default, ck_pos, ck_note) values "
      "('100003', '门店仓库', 'MDCK', '阿岩', 'admin,', '100001,', 0, 1, '')");
}

QString warehouseName(int j) {
  static const QStringList names = {QStringLiteral("主仓库"), QStringLiteral("配件仓库"), QStringLiteral("门店仓库")};
  return names[j];
}

// The opening stock of every goods in every warehouse, then two years of documents of about
// five lines each, in date order: purchases bring goods in, sales take them out while there
// is stock. Quantities are signed as the postings write them: receipts and sales both positive,
// the kind telling the direction. The running values of the rows are the cost walk's.
class LedgerWriter {
 public:
  LedgerWriter(const QVector<Goods>& goods, QVector<Stock>* stock)
      : goods_(goods),
        stock_(*stock),
        insert_(F_DataModule->ADOConn.cached(
            "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, dw_name, gl_dj, gl_cbj, gl_zcb, gl_sl, "
            "gl_dzl, gl_zje, gl_je, gl_lr, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje, u_name, "
            "a_name, ck_sn, ck_name, ghs_sn, ghs_name, id2) values (:flag, :djh, :rq, :sn, :name, :dw, :dj, :cbj, "
            ":zcb, "
            ":sl, 1, :zje, :zje, :lr, 'admin', :rq, :sqsl, :sqje, :pjjj, :kc, :kczje, '默认员工', 'admin', :ck, "
            ":ckname, :partner, :pname, :line)")) {}

  struct Document {
    QString flag, number, date, partner, partnerName;
    int warehouse;
  };

  // Goods in at the price; the moving-average cost takes them in.
  void receive(const Document& doc, int gi, double qty, double price) {
    Stock& s = stockOf(gi, doc.warehouse);
    const double before = s.qty, valueBefore = s.value;
    s.qty += qty;
    s.value += qty * price;
    write(doc, gi, qty, price, price, 0, before, valueBefore, s);
  }

  // Goods out at the price, valued at the moving-average cost.
  void issue(const Document& doc, int gi, double qty, double price) {
    Stock& s = stockOf(gi, doc.warehouse);
    const double before = s.qty, valueBefore = s.value;
    const double cost = s.qty > 0 ? s.value / s.qty : goods_[gi].cost;
    s.qty -= qty;
    s.value = s.qty > 0 ? s.value - qty * cost : 0;
    s.sold += qty;
    write(doc, gi, qty, price, cost, money((price - cost) * qty), before, valueBefore, s);
  }

  Stock& stockOf(int gi, int warehouse) { return stock_[gi * kWarehouses + warehouse]; }

 private:
  void write(const Document& doc, int gi, double qty, double price, double cost, double profit, double before,
             double valueBefore, Stock& s) {
    const Goods& g = goods_[gi];
    s.moved = true;
    insert_.run({{"flag", doc.flag},
                 {"djh", doc.number},
                 {"rq", doc.date},
                 {"sn", g.sn},
                 {"name", g.name},
                 {"dw", g.unit},
                 {"dj", price},
                 {"cbj", money(cost)},
                 {"zcb", money(cost * std::abs(qty))},
                 {"sl", qty},
                 {"zje", money(price * std::abs(qty))},
                 {"lr", profit},
                 {"sqsl", before},
                 {"sqje", money(valueBefore)},
                 {"pjjj", money(s.qty > 0 ? s.value / s.qty : cost)},
                 {"kc", s.qty},
                 {"kczje", money(s.value)},
                 {"ck", warehouseSn(doc.warehouse)},
                 {"ckname", warehouseName(doc.warehouse)},
                 {"partner", doc.partner},
                 {"pname", doc.partnerName},
                 {"line", ++line_}});
  }

  const QVector<Goods>& goods_;
  QVector<Stock>& stock_;
  qdb::Statement& insert_;
  int line_ = 0;
};

QString documentNumber(const QString& prefix, const QDate& date, int n) {
  return prefix + date.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

void writeLedger(const QVector<Goods>& goods, int rows, int customers, int suppliers, Sequence& seq,
                 QVector<Stock>* stock) {
  LedgerWriter ledger(goods, stock);
  const QDate first(2023, 1, 1);
  const QString firstDay = first.toString(QStringLiteral("yyyy-MM-dd"));
  int written = 0;
  for (int j = 0; j < kWarehouses && written < rows; ++j) {
    const LedgerWriter::Document opening{"qc", documentNumber("QC", first, j + 1), firstDay, "", "", j};
    for (int gi = 0; gi < goods.size() && written < rows; ++gi, ++written)
      ledger.receive(opening, gi, 10 + seq.below(40), goods[gi].cost);
  }
  const int perDay = (rows - written) / kDays;
  for (int day = 0; day < kDays && written < rows; ++day) {
    const QDate date = first.addDays(day + 1);
    const QString rq = date.toString(QStringLiteral("yyyy-MM-dd"));
    const int today = day == kDays - 1 ? rows - written : perDay;
    int purchases = 0, sales = 0, linesLeft = 0;
    LedgerWriter::Document doc;
    for (int r = 0; r < today; ++r, ++written) {
      const int gi = seq.below(goods.size());
      const int warehouse = linesLeft > 0 ? doc.warehouse : seq.below(kWarehouses);
      const double qty = 1 + seq.below(12);
      // A document ends after its lines, or when a sale meets goods that are not in stock.
      const bool sale = linesLeft > 0 ? doc.flag == "xs" : seq.below(100) < 70;
      const bool inStock = ledger.stockOf(gi, warehouse).qty >= qty;
      if (linesLeft == 0 || (sale && !inStock)) {
        const bool buys = !(sale && inStock);
        linesLeft = 1 + seq.below(9);
        const int p = seq.below(buys ? suppliers : customers);
        doc = {buys ? "cj" : "xs",
               buys ? documentNumber("CJ", date, ++purchases) : documentNumber("XS", date, ++sales),
               rq,
               QString::number(100002 + p),
               (buys ? QStringLiteral("供货商%1实业") : QStringLiteral("客户%1五金店")).arg(p + 1),
               warehouse};
      }
      --linesLeft;
      if (doc.flag == "xs")
        ledger.issue(doc, gi, qty, goods[gi].price);
      else
        ledger.receive(doc, gi, qty, money(goods[gi].cost * (0.95 + seq.below(10) / 100.0)));
    }
  }
}

// The running values of every row, the warehouse costs and the goods' averages as the
// postings leave them: the engine's cost walk over each goods and warehouse from its first
// row, then the average over the warehouses.
void walkLedger(const QVector<Goods>& goods, const QVector<Stock>& stock) {
  CostWalkPlan walks;
  for (int i = 0; i < goods.size(); ++i)
    for (int j = 0; j < kWarehouses; ++j)
      if (stock[i * kWarehouses + j].moved) walks.add(goods[i].sn, warehouseSn(j), QString());
  walks.run();
  qdb::Statement& average = F_DataModule->ADOConn.cached("update jxc_goods set g_pjjj=:pjjj where g_sn=:sn");
  for (const Goods& g : goods) {
    const double a = posting::averageOverWarehouses(g.sn);
    if (a != -1) average.run({{"pjjj", a}, {"sn", g.sn}});
  }
}

void writeStock(const QVector<Goods>& goods, const QVector<Stock>& stock) {
  qdb::Database& db = F_DataModule->ADOConn;
  qdb::Statement& kcsp = db.cached(
      "insert into jxc_kcsp (kc_sl, kc_cbj, kc_zsl, kc_xssl, g_sn, ck_sn) values (:sl, :cbj, :sl, :xssl, :sn, :ck)");
  qdb::Statement& total = db.cached("update jxc_goods set g_kc=:kc, g_pjjj=:pjjj where g_sn=:sn");
  for (int i = 0; i < goods.size(); ++i) {
    double qty = 0, value = 0;
    for (int j = 0; j < kWarehouses; ++j) {
      const Stock& s = stock[i * kWarehouses + j];
      if (!s.moved) continue;
      kcsp.run({{"sl", s.qty},
                {"cbj", money(s.qty > 0 ? s.value / s.qty : goods[i].cost)},
                {"xssl", s.sold},
                {"sn", goods[i].sn},
                {"ck", warehouseSn(j)}});
      qty += s.qty;
      value += s.value;
    }
    total.run({{"kc", qty}, {"pjjj", money(qty > 0 ? value / qty : goods[i].cost)}, {"sn", goods[i].sn}});
  }
}

bool isCurrentShop(const QString& path) {
  if (!QFileInfo::exists(path)) return false;
  try {
    qdb::Database db;
    db.open(path, QString::fromLatin1(kShopKey));
    qdb::Statement version(db, QStringLiteral("pragma user_version"));
    return version.step() && version.column(0).toInt() == kGeneratorVersion;
  } catch (const std::exception&) {
    return false;
  }
}

// The workstation's TLS setting from libpq's PGSSLMODE ("disable" unless set; "require", or
// "verify-full" with the authority's certificate in PGSSLROOTCERT).
qdb::ServerAddress::Tls benchTls() {
  const QString mode = qEnvironmentVariable("PGSSLMODE", QStringLiteral("disable"));
  if (mode == QLatin1String("disable")) return qdb::ServerAddress::Tls::Off;
  if (mode == QLatin1String("require")) return qdb::ServerAddress::Tls::Require;
  if (mode == QLatin1String("verify-full")) return qdb::ServerAddress::Tls::VerifyFull;
  qFatal("PGSSLMODE %s: a workstation connects with disable, require or verify-full", qPrintable(mode));
}

// The server of the benchmarks, from libpq's environment, with the workstation's TLS setting.
qdb::ServerAddress benchServer(const QString& database) {
  qdb::ServerAddress a;
  a.host = qEnvironmentVariable("PGHOST", QStringLiteral("/var/run/postgresql"));
  a.port = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
  a.user = qEnvironmentVariable("PGUSER", QStringLiteral("quarrow"));
  a.database = database;
  a.tls = benchTls();
  a.caFile = qEnvironmentVariable("PGSSLROOTCERT");
  return a;
}

QString serverShopName(int goods) {
  return QStringLiteral("quarrow_bench_shop_%1_%2").arg(kGeneratorVersion).arg(goods);
}

// The copies made by this program: each is dropped once no connection holds it, when the next
// is made; the last by the next run (dropping at the program's end would run after the
// database layer's own statics are gone).
QStringList& serverCopies() {
  static QStringList copies;
  return copies;
}

// A shop's server keeps its tables' statistics and visibility maps up to date by itself
// (autovacuum); a database just generated has neither, and its plans and reads would be a new
// server's, not a shop's. Done once a run for each shop the copies are made from.
void summariseOnce(const QString& shop) {
  static QStringList done;
  if (done.contains(shop)) return;
  qdb::Database db;
  db.open(benchServer(shop));
  db.exec(QStringLiteral("vacuum analyze"));
  done << shop;
}

// Drops the copies made before that no connection holds any more, and those a run that ended
// without dropping them left (their process is gone).
void dropCopiesLeft(qdb::Database& maintenance) {
  QStringList kept;
  for (const QString& copy : serverCopies()) {
    try {
      qdb::dropServerDatabase(maintenance, copy);
    } catch (const std::exception&) {
      kept << copy;
    }
  }
  serverCopies() = kept;
  static bool othersChecked = false;
  if (othersChecked) return;
  othersChecked = true;
  QStringList left;
  {
    qdb::Statement st(
        maintenance, QStringLiteral("select datname from pg_database where datname like 'quarrow\\_bench\\_copy\\_%'"));
    while (st.step()) left << st.column(0).toString();
  }
  for (const QString& copy : left) {
    const qint64 pid = copy.section(QLatin1Char('_'), 3, 3).toLongLong();
    if (pid <= 0 || QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) continue;
    try {
      qdb::dropServerDatabase(maintenance, copy);
    } catch (const std::exception&) {
      // Still in use by someone: the server's to drop later.
    }
  }
}

// The shop of that size on the server, generated under a second name and renamed when
// complete, so a run that stops halfway leaves no database that looks finished.
QString serverShop(int goods) {
  const QString shop = serverShopName(goods);
  qdb::Database maintenance;
  maintenance.open(benchServer(QStringLiteral("postgres")));
  if (qdb::serverDatabaseExists(maintenance, shop)) {
    summariseOnce(shop);
    return shop;
  }
  const QString part = shop + QStringLiteral("_part");
  if (qdb::serverDatabaseExists(maintenance, part)) qdb::dropServerDatabase(maintenance, part);
  qdb::createServerDatabase(maintenance, part);
  {
    TF_DataModule gen;
    gen.ADOConn.open(benchServer(part));
    generateShop(shopOf(goods));
    gen.ADOConn.close();
  }
  qdb::renameServerDatabase(maintenance, part, shop);
  summariseOnce(shop);
  return shop;
}

std::unique_ptr<TF_DataModule> openServerShopCopy(const QString& folder, int goods) {
  const QString shop = serverShop(goods);
  static int copies = 0;
  const QString copy = QStringLiteral("quarrow_bench_copy_%1_%2").arg(QCoreApplication::applicationPid()).arg(++copies);
  {
    qdb::Database maintenance;
    maintenance.open(benchServer(QStringLiteral("postgres")));
    dropCopiesLeft(maintenance);
    maintenance.exec(QStringLiteral("create database \"%1\" template \"%2\" strategy file_copy").arg(copy, shop));
  }
  serverCopies() << copy;
  qos::setProgramDir(folder);
  QDir(folder).mkpath(QStringLiteral("data"));
  const QString setting = folder + QStringLiteral("/server.conf");
  qputenv("QUARROW_SERVER_CONF", setting.toUtf8());
  core::ServerSettings settings;
  settings.onServer = true;
  settings.address = benchServer(copy);
  core::writeServerSettings(settings);
  auto dm = std::make_unique<TF_DataModule>();
  connectDatabase(QStringLiteral("jxc.mdb"));
  // The columns and indexes of later versions, as at the back office's login.
  updateDatabase();
  loadSysParams();
  curOperatorName = QStringLiteral("admin");
  curOperatorSn = QStringLiteral("100001");
  curRoleSn = QStringLiteral("100001");
  return dm;
}

}  // namespace

bool onServer() { return qEnvironmentVariableIntValue("QUARROW_BENCH_SERVER") != 0; }

void keepStatistics() {
  if (onServer()) F_DataModule->ADOConn.exec(QStringLiteral("vacuum analyze"));
}

ShopSize shopOf(int goods) {
  ShopSize size;
  size.goods = goods;
  size.ledgerRows = 25 * goods;
  return size;
}

QString shopPath(int goods) {
  // Named after the generator version, so that programs built before a change of the file
  // (version 4: 4 KiB pages) neither take nor replace another version's file.
  if (goods != kDefaultGoods)
    return QStringLiteral("/tmp/quarrow-bench/shop-%1-%2.mdb").arg(kGeneratorVersion).arg(goods);
  const QString fromEnv = qEnvironmentVariable("QUARROW_BENCH_SHOP");
  return fromEnv.isEmpty() ? QStringLiteral("/tmp/quarrow-bench/shop-%1.mdb").arg(kGeneratorVersion) : fromEnv;
}

QString goodsSn(int i) { return QString::number(10000001 + i); }

QString warehouseSn(int j) { return QString::number(100001 + j); }

void generateShop(const ShopSize& size) {
  qdb::Database& db = F_DataModule->ADOConn;
  Sequence seq;
  qdb::Transaction transaction(db);
  createAllTables();
  writePartners(size.customers, size.suppliers);
  const QVector<Goods> goods = writeGoods(size.goods, size.suppliers, seq);
  QVector<Stock> stock(goods.size() * kWarehouses);
  writeLedger(goods, size.ledgerRows, size.customers, size.suppliers, seq, &stock);
  writeStock(goods, stock);
  // The walk rounds by the shop's own parameters, as the postings do.
  loadSysParams();
  walkLedger(goods, stock);
  transaction.commit();
}

void openShop(TF_DataModule& dm, const QString& path, const ShopSize& size) {
  if (!isCurrentShop(path)) {
    // Generated under a second name and renamed when complete, so a run that stops halfway
    // leaves no file that looks finished.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString part = path + ".part";
    for (const QString& f : {part, part + "-wal", part + "-shm", path, path + "-wal", path + "-shm"}) QFile::remove(f);
    dm.ADOConn.open(part, QString::fromLatin1(kShopKey));
    generateShop(size);
    // The generator's version is the file's own mark (generateShop also fills a server's
    // database, which has no such mark).
    dm.ADOConn.exec(QStringLiteral("pragma user_version=%1").arg(kGeneratorVersion));
    dm.ADOConn.close();
    QFile::rename(part, path);
  }
  dm.ADOConn.open(path, QString::fromLatin1(kShopKey));
}

std::unique_ptr<TF_DataModule> openShopCopy(const QString& folder, int goods) {
  // The workstation's own settings (the till's devices, an open payment's note) stay in the copy's folder.
  qputenv("QUARROW_WORKSTATION_CONF", (folder + QStringLiteral("/workstation.conf")).toUtf8());
  if (onServer()) return openServerShopCopy(folder, goods);
  {
    TF_DataModule gen;
    openShop(gen, shopPath(goods), shopOf(goods));
    gen.ADOConn.close();
  }
  qos::setProgramDir(folder);
  QDir(folder).mkpath(QStringLiteral("data"));
  QFile::copy(shopPath(goods), folder + QStringLiteral("/data/jxc.mdb"));
  auto dm = std::make_unique<TF_DataModule>();
  const QString copy = folder + QStringLiteral("/data/jxc.mdb");
  openShop(*dm, copy, shopOf(goods));
  // A file of any version gains the columns and indexes it lacks at the back office's login:
  // so does the copy, whichever version of the programs made the generated file. Opened again
  // afterwards, the connection starts with none of the pages that the update read in its cache.
  updateDatabase();
  dm->ADOConn.close();
  openShop(*dm, copy, shopOf(goods));
  loadSysParams();
  curOperatorName = QStringLiteral("admin");
  curOperatorSn = QStringLiteral("100001");
  curRoleSn = QStringLiteral("100001");
  return dm;
}

using namespace Qt::StringLiterals;

void writeLedgerDocuments() {
  qdb::Transaction t(F_DataModule->ADOConn);
  // One audited header per receipt and sale of the ledger, as its audit leaves it, and one
  // line per ledger row, in the ledger's order: the same ids on either engine.
  execSql(
      u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, a_name, j_sn2, j_status, "
      "j_checker, j_chkrq) select gl_djh, max(ghs_sn), max(ck_sn), max(gl_kdrq), sum(gl_zje), sum(gl_zje), "
      "'100001', '', 'admin', '', 1, 'admin', max(gl_kdrq) from jxc_goodslist where gl_flag = 'cj' "
      "group by gl_djh order by gl_djh"_s);
  execSql(
      u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, a_name) select gl_djh, g_sn, gl_sl, gl_dj, "
      "gl_zje, gl_je, 'admin' from jxc_goodslist where gl_flag = 'cj' order by id"_s);
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, gl_djh2, "
      "ls_status, ls_checker, ls_chkrq) select gl_djh, max(ghs_sn), max(ck_sn), max(gl_kdrq), sum(gl_zje), "
      "sum(gl_zje), '100001', '', 'admin', '', 1, 'admin', max(gl_kdrq) from jxc_goodslist where gl_flag = 'xs' "
      "group by gl_djh order by gl_djh"_s);
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_cbj, ls_zcb, a_name) select gl_djh, "
      "g_sn, gl_sl, gl_dj, gl_zje, gl_je, gl_cbj, gl_zcb, 'admin' from jxc_goodslist where gl_flag = 'xs' order by id"_s);
  t.commit();
}

}  // namespace shopgen
