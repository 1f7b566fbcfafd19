#pragma once
// The audits of stock documents, goods loans, loan returns and exchanges as their own forms
// post them, for the un-audit tests: each sets the header's audited status and writes the
// ledger, stock, goods, month, expense and money rows of its kind, through the engine's own
// routines for stock rows, averages, the cost walk and the running balances.
//
// The documents are written pending first, as their forms save them; handler, customer and
// checker are the shop's built-in ones.
#include <QString>
#include <QVector>

struct StockLine {
  QString goods;
  double qty = 0;
  double price = 0;   // 0: the goods' cost where the form would take it
  QString warehouse;  // split results and bundle components: the line's own warehouse
};

// A transfer priced at the source's cost on the date.
void writeTransfer(const QString& no, const QString& date, const QString& from, const QString& to,
                   const QVector<StockLine>& lines);
// A stocktaking of counted quantities (qty), recording the stock and cost of each goods now.
void writeStocktake(const QString& no, const QString& date, const QString& warehouse,
                    const QVector<StockLine>& counted);
// A split of qty of goods at its warehouse cost into the results.
void writeSplit(const QString& no, const QString& date, const QString& warehouse, const QString& goods, double qty,
                const QVector<StockLine>& results);
// A bundle of the components into qty of goods, costed at their sum over qty.
void writeBundle(const QString& no, const QString& date, const QString& warehouse, const QString& goods, double qty,
                 const QVector<StockLine>& components);
// A loss ("BS…") or an overflow ("BY…").
void writeLossOrOverflow(const QString& no, const QString& date, const QString& warehouse,
                         const QVector<StockLine>& lines);
// A goods loan to the customer, with a deposit of 50 and a rent of 0.5 a day per line.
void writeLoan(const QString& no, const QString& date, const QString& warehouse, const QVector<StockLine>& lines);

struct ExchangeLine {
  QString goods;
  double issued = 0, issuedPrice = 0;
  double takenBack = 0, takenBackPrice = 0;
  double cost = 0;
};
// An exchange with the customer; the remainder goes to receivables.
void writeExchange(const QString& no, const QString& date, const QString& warehouse, const QVector<ExchangeLine>& lines,
                   double paid);

void auditTransfer(const QString& no);
void auditStocktake(const QString& no);
void auditSplit(const QString& no);
void auditBundle(const QString& no);
void auditLossOrOverflow(const QString& no);
void auditLoan(const QString& no);
void auditExchange(const QString& no);

// One line of a loan return: qty returned of the loan's line of the goods with its rent, or,
// converted, qty sold with the deposit deducted as rent.
struct ReturnLine {
  QString goods;
  double qty = 0;
  double rent = 0;
  bool converted = false;
};
// A return is saved audited: header, lines, ledger rows, loan lines, stock and rent income.
void saveLoanReturn(const QString& no, const QString& date, const QString& loanNo, const QVector<ReturnLine>& lines);
