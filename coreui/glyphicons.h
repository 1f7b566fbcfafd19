#pragma once
// The artwork of the main window and the maintenance window, drawn in code: each command's
// icon is a white symbol on a rounded tile of its page's colour.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

enum class Glyph {
  Cart,
  Return,
  Ledger,
  Search,
  Boxes,
  StockIn,
  Order,
  Sale,
  Truck,
  Exchange,
  Transfer,
  Split,
  Loss,
  Count,
  Bell,
  Coins,
  Receive,
  Pay,
  Invoice,
  Chart,
  Pie,
  Rank,
  Person,
  People,
  Factory,
  Contract,
  Wrench,
  Gift,
  Calendar,
  Gear,
  Key,
  Card,
  Palette,
  Note,
  Switch,
  Help,
  Exit,
  Tools,
  Database,
  Warehouse,
  Bank,
  Building,
  Report,
  Lend,
  Quote,
  Cashier,
};

// The icon of a glyph on a tile of the colour, drawn at the usual sizes.
QIcon glyphIcon(Glyph glyph, const QColor& tile);
// One picture of it, size x size pixels.
QPixmap glyphPixmap(Glyph glyph, const QColor& tile, int size);
// The tiled background of the window ("bg").
QPixmap backgroundTile();
