#pragma once
// The split ("CF", 商品拆分: one goods of a warehouse turned into several others, each into a
// warehouse of its own) and the bundle ("KB", 商品捆绑: several goods turned into one), the two
// kinds of TF_Cfkb on the wizard form: their descriptors and rules. Their audits and un-audits
// are the engine's (core/posting/postsplitbundle.h, unCheckSplit / unCheckBundle); rights of
// kcgl: 5 enter, 11 audit and delete pending documents, 15 un-audit.
#include "documents/documentrules.h"

namespace stock {

const docs::DocumentKind& splitKind();
const docs::DocumentKind& bundleKind();

class SplitRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return splitKind(); }
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

class BundleRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return bundleKind(); }
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

SplitRules& splitRules();
BundleRules& bundleRules();

}  // namespace stock
