#pragma once
// The status-line notes of the document frame (platform/ui/statusnote.h): what a save or an
// audit did, with the document's number, its lines and its amount due where the operator may
// see amounts, so every kind says it alike.
#include <QString>

#include "documents/documentkind.h"
#include "documents/documentservice.h"

namespace docs {

// "已保存单据 CJ…（待审核），共3种商品，应付金额 ￥1,234.50", or "已保存并审核单据 …".
QString savedNote(const DocumentKind& kind, const SaveOutcome& outcome, int goods);
// "已审核单据 CJ…，应付金额 ￥1,234.50".
QString auditedNote(const DocumentKind& kind, const QString& docNo);
// "已审核 3 张单据", with the documents left pending when some were not audited.
QString auditedAllNote(int audited, int leftPending);

}  // namespace docs
