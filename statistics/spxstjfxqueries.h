#pragma once
// The single-goods analysis 单品分析: one goods against all goods and against its own class,
// for this year, this month and today, from the sales and customer-return documents (pending
// ones too), computed into the operator's rows of jxc_tempspxf; and the goods' posted sales per
// day or per month for its charts.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace statistics {

// Replaces the operator's analysis rows by those of the goods as of the day, in one
// transaction: the net quantity and amount of all goods, of the goods' class and of the goods
// (kept, not shown), the goods' shares in both, its cost at the cost price of its first stock
// row (0 without one), its profit and margin. Each row's ts_dj is the year, ts_sl the month,
// ts_zje the day.
void fillGoodsAnalysis(const QString& goodsSn, const QDate& day, const QString& operatorName);
// Deletes the operator's analysis rows (those without a goods); staged lines stay.
void clearGoodsAnalysis(const QString& operatorName);
// The shown rows, in their order.
QString goodsAnalysisStatement(const QString& operatorName, QVariantMap& params);
// The goods' sales less returns of the ledger, summed per day (gl_kdrq, sl) or per month
// (kdrq, sl), in date order.
QString dailySalesStatement(const QString& goodsSn, const queries::PeriodBounds& period, QVariantMap& params);
QString monthlySalesStatement(const QString& goodsSn, const queries::MonthBounds& months, QVariantMap& params);

}  // namespace statistics
