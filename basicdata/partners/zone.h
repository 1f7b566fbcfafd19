#pragma once
// Regions (所属地区): the list TF_Zone and the region panel of the customer and supplier
// dialogs. Customers and suppliers hold a region by name (z_name): renaming a region here
// renames it in theirs.
#include "basicdata/partners/zonelistbase.h"
#include "platform/ui/forminstance.h"

// Opens Q_Zone on every region in id order; a filter keeps those whose number, name or
// short code contains it (mapped through safeText and upper-cased, as short codes are).
void openZoneQuery(const QString& filter = {});

class TF_Zone : public NamedRowListForm {
  Q_OBJECT
 public:
  explicit TF_Zone(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void onSearch(const QString& text) override;
};

QUI_FORM_INSTANCE(TF_Zone, F_Zone)
