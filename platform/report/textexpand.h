#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace qreport {

// What a memo's brackets can name. A lookup returns nothing for a name it does not know, and
// the bracket then prints as written.
struct ExpandContext {
  std::function<std::optional<QString>(const QString& name)> variable;
  std::function<std::optional<QString>(const QString& dataset, const QString& field)> field;
  int page = 1;
  int totalPages = 1;
};

// Replaces [variable], [dataset."field"], [Page#] and [TotalPages#] in one pass: the values put
// in are never scanned again, so a value holding brackets or quotes prints exactly as given.
QString expandText(const QString& text, const ExpandContext& ctx);

}  // namespace qreport
