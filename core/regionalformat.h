#pragma once
#include <QString>

// The regional date-format layer of the start-up check. The system formats every date
// itself with "yyyy-MM-dd", so the layer in use reports that format; tests install one that
// reports another to exercise the check.
class RegionalFormat {
 public:
  virtual ~RegionalFormat() = default;
  virtual QString shortDateFormat() const = 0;
  virtual void setDateFormat(const QString& separator, const QString& shortDate) = 0;
};

RegionalFormat& regionalFormat();
// Installs a layer (not owned); nullptr restores the system's own.
void setRegionalFormat(RegionalFormat* layer);

// The start-up check: true when today formats the same with the regional short date as with
// "yyyy-MM-dd". Otherwise sets the regional format and returns false: the program is to be
// started again (the splash says so).
bool checkDateFormat();
