#!/usr/bin/env python3
"""Writes the report templates under runtime/report/ from the descriptions in
scripts/report-templates/*.json. With --check it writes nothing and fails when a shipped
template differs from what its description gives. Unknown keys are refused.

Each JSON file holds an array of template descriptions. Keys (sizes in mm):

  file         the template's file name, e.g. "cgjh.fr3" (required)
  title        the document title under the company line; may hold [variables]
  company      the big bold first line (default "[comName]"; "" leaves it out)
  paper        "A4" | "A4-landscape" | "half" (A4 width, 140 mm high, continuous forms)
               | "pos58" | "pos80" | "label40x30" (default "A4"); also "label70x38" (price tags)
               and "waybill" (a courier's pre-printed form, 230 x 127 mm, no margins)
  dataset      the dataset the line band repeats over; leave it out for a form without lines
  variables    names declared in the template's variable list
  header       cells under the title, left to right, wrapping to new rows:
               {"label": "供货商：", "text": "[ghsName]", "width": 60}
  columns      the line table: {"caption", "field", "width", "align": left|center|right,
               "format": text|money|qty|price|date, "sum": bool}; widths are scaled to the
               printable width; a "sum" column gets its total in the footer row
  totalsLabel  text of the footer row's first cell (default "合计" when a column sums)
  footer       cells under the table, laid out like header
  pageNumbers  true: a page footer "第 [Page#] 页 共 [TotalPages#] 页"

Optional keys beyond those:

  extends      the file of another description (in any of the JSON files) whose keys this
               one starts from; its own keys then replace them, apart from:
  dropFields   fields whose columns are left out of the inherited ones
  dropCells    header, footer and box cells whose text holds one of these are left out
  addColumns   columns put in after the column of their "after" field (at the end without one)
  companyInfo  a smaller line under the company line, e.g. "地址：[comAddress]　电话：[comTele]"
  datasets     further dataset names declared in the template (those its cells read)
  boxes        framed rows under the header, for forms without lines: a list of rows, each a
               list of cells {"text", "width", "align", "bold", "format"}; each row is scaled
               to the printable width and the last one grows with its text
  fontSize     the cells' font size in points (default by paper)
  frames       false: no cell frames (default: true on sheets, false on till rolls and labels)
  columns[].formatStr   a display format string in place of the one the format gives
  columns[].hideZeros   true: a zero prints as an empty cell
  columns[].text        the cell's text in place of [dataset."field"], e.g. two fields in one
  header[].align, footer[].align   left|center|right for that cell
  header[].bold, footer[].bold     true: the cell in bold
  header[].format, footer[].format a column format for the cell's value
  objects      free objects in the line band, for labels and pre-printed forms (one band per row):
               {"type": "memo"|"barcode"|"line", "left", "top", "width", "height",
                "text", "fontSize", "bold", "align", "format", "barType" (e.g. "bcCodeEAN13"),
                "showText" (barcodes, default true), "frame" (memos, default false),
                "fontColor" (a TColor number, default "0"), "printable" (default true; false
                shows the object in the preview and the designer only: the boxes and captions
                of the pre-printed form)}

Numbers are drawn right-aligned unless a column says otherwise; the name column should be
"left" and is the one whose long texts wrap: every line cell stretches with its row.
"""

import glob
import json
import os
import sys
import xml.etree.ElementTree as ET

UNITS_PER_MM = 96.0 / 25.4
FONT = "Noto Sans CJK SC"

# width, height, landscape, margins (left, right, top, bottom), roll (continuous length)
PAPERS = {
    "A4": (210, 297, False, (10, 10, 10, 10), False),
    "A4-landscape": (210, 297, True, (10, 10, 10, 10), False),
    "half": (210, 140, False, (10, 10, 10, 10), False),
    "pos58": (58, 297, False, (5, 5, 3, 3), True),
    "pos80": (80, 297, False, (4, 4, 3, 3), True),
    "label40x30": (40, 30, False, (1.5, 1.5, 1.5, 1.5), False),
    "label70x38": (70, 38, False, (2, 2, 2, 2), False),
    "waybill": (230, 127, False, (0, 0, 0, 0), False),
}

# cells, company line, title line (points)
FONT_SIZES = {
    "A4": (10, 18, 16),
    "A4-landscape": (10, 18, 16),
    "half": (9, 16, 14),
    "pos58": (8, 11, 10),
    "pos80": (9, 12, 11),
    "label40x30": (8, 9, 9),
    "label70x38": (9, 10, 10),
    "waybill": (10, 10, 10),
}

FORMATS = {
    "money": ("fkNumeric", "%2.2n"),
    "price": ("fkNumeric", "%2.2f"),
    "qty": ("fkNumeric", "%2.2f"),
    "date": ("fkDateTime", "yyyy-mm-dd"),
}

ALIGN = {"left": "haLeft", "center": "haCenter", "right": "haRight"}
BAR_TYPES = {"bcCodeEAN13", "bcCodeEAN8", "bcCode128", "bcCode39", "bcCodeQR"}


class TemplateError(Exception):
    pass


def units(mm):
    """A length in the layout's units, rounded to keep the files readable."""
    return round(mm * UNITS_PER_MM, 2)


def num(v):
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def line_height(points):
    """The height in mm of one line of text of that size, with its padding."""
    return round(points * 0.3528 * 1.45 + 1.6, 1)


class Builder:
    def __init__(self, desc):
        self.desc = desc
        self.file = desc["file"]
        self.paper = desc.get("paper", "A4")
        if self.paper not in PAPERS:
            raise TemplateError("%s: unknown paper %r" % (self.file, self.paper))
        w, h, landscape, margins, self.roll = PAPERS[self.paper]
        self.sheet = (w, h, landscape, margins)
        self.width = (h if landscape else w) - margins[0] - margins[1]
        self.cell_pt, self.company_pt, self.title_pt = FONT_SIZES[self.paper]
        self.cell_pt = desc.get("fontSize", self.cell_pt)
        self.frames = desc.get("frames", not self.roll and self.paper != "label40x30")
        self.dataset = desc.get("dataset")
        self.counter = 0
        self.band_top = 0.0

    # -- objects -------------------------------------------------------------------------

    def memo(self, parent, left, top, width, height, text, size=None, bold=False, align="left",
             valign="vaCenter", frame=False, stretch=False, wrap=True, fmt=None, extra=None):
        self.counter += 1
        size = size or self.cell_pt
        attrs = {
            "Name": "Memo%d" % self.counter,
            "Left": num(units(left)),
            "Top": num(units(top)),
            "Width": num(units(width)),
            "Height": num(units(height)),
            "Font.Name": FONT,
            "Font.Size": num(size),
            "Font.Height": str(-round(size * 96 / 72)),
            "Font.Style": "1" if bold else "0",
            "Font.Color": "0",
            "HAlign": ALIGN.get(align, align),
            "VAlign": valign,
            "Frame.Typ": "15" if frame else "0",
            "Frame.Width": "1",
            "WordWrap": "True" if wrap else "False",
            "StretchMode": "smMaxHeight" if stretch else "smDontStretch",
        }
        if fmt:
            kind, fmt_str = fmt
            attrs["DisplayFormat.Kind"] = kind
            attrs["DisplayFormat.FormatStr"] = fmt_str
        if extra:
            attrs.update(extra)
        attrs["Text"] = text
        return ET.SubElement(parent, "TfrxMemoView", attrs)

    def line(self, parent, left, top, width, height=0):
        self.counter += 1
        return ET.SubElement(parent, "TfrxLineView", {
            "Name": "Line%d" % self.counter,
            "Left": num(units(left)), "Top": num(units(top)),
            "Width": num(units(width)), "Height": num(units(height)),
            "Frame.Width": "1", "Frame.Typ": "0",
        })

    def barcode(self, parent, left, top, width, height, text, bar_type, show_text=True):
        if bar_type not in BAR_TYPES:
            raise TemplateError("%s: unknown barcode type %r" % (self.file, bar_type))
        self.counter += 1
        return ET.SubElement(parent, "TfrxBarCodeView", {
            "Name": "BarCode%d" % self.counter,
            "Left": num(units(left)), "Top": num(units(top)),
            "Width": num(units(width)), "Height": num(units(height)),
            "BarType": bar_type, "ShowText": "True" if show_text else "False",
            "Frame.Width": "1", "Text": text,
        })

    def band(self, page, tag, name, height, extra=None):
        attrs = {"Name": name, "Top": num(units(self.band_top)), "Height": num(units(height))}
        attrs.update(extra or {})
        self.band_top += height + 6
        return ET.SubElement(page, tag, attrs)

    # -- layout pieces -------------------------------------------------------------------

    def cell_rows(self, cells):
        """Cells packed into rows of the printable width, each row scaled to fill it."""
        rows, row, used = [], [], 0.0
        for c in cells:
            w = float(c.get("width", self.width / 3))
            if row and used + w > self.width + 0.01:
                rows.append(row)
                row, used = [], 0.0
            row.append((c, w))
            used += w
        if row:
            rows.append(row)
        out = []
        for row in rows:
            total = sum(w for _, w in row)
            scale = self.width / total if total > 0 else 1
            out.append([(c, w * scale) for c, w in row])
        return out

    def place_cells(self, band, cells, top, stretch_last=True, frame=False):
        """Lays out label/value cells from top; returns the height used. Only the last row may
        stretch, as nothing lies under it that a grown cell could cover."""
        h = line_height(self.cell_pt) + (0.6 if frame else 0)
        rows = self.cell_rows(cells)
        for i, row in enumerate(rows):
            x = 0.0
            for c, w in row:
                stretch = stretch_last and i == len(rows) - 1
                label, text = c.get("label", ""), c.get("text", "")
                if "format" in c and label:
                    # The engine formats a memo that holds one value only: the label gets its own.
                    lw = min(self.text_width(label), w / 2)
                    self.memo(band, x, top, lw, h, label, bold=c.get("bold", False), frame=frame,
                              stretch=stretch)
                    self.memo(band, x + lw, top, w - lw, h, text, bold=c.get("bold", False),
                              align=c.get("align", "left"), frame=frame, stretch=stretch,
                              fmt=FORMATS.get(c["format"]), extra={"HideZeros": "True"} if c.get("hideZeros") else None)
                else:
                    fmt = FORMATS.get(c["format"]) if "format" in c else None
                    self.memo(band, x, top, w, h, label + text, bold=c.get("bold", False),
                              align=c.get("align", "left"), frame=frame, stretch=stretch, fmt=fmt)
                x += w
            top += h
        return h * len(rows)

    def text_width(self, text, points=None):
        """About the width in mm of a short text: a full em for CJK and full-width signs,
        half an em for the rest, with the memo's padding."""
        points = points or self.cell_pt
        ems = sum(1.0 if ord(ch) > 0x2E7F else 0.55 for ch in text)
        return round(ems * points * 0.3528 + 1.4, 1)

    def boxes_height(self, rows):
        return (line_height(self.cell_pt) + 0.6) * len(rows)

    def place_boxes(self, band, rows, top):
        """Framed rows of cells, each row filling the printable width on its own."""
        h = line_height(self.cell_pt) + 0.6
        for i, row in enumerate(rows):
            total = sum(float(c.get("width", 20)) for c in row)
            x = 0.0
            for c in row:
                w = float(c.get("width", 20)) * self.width / total
                fmt = FORMATS.get(c["format"]) if "format" in c else None
                self.memo(band, x, top, w, h, c.get("text", ""), bold=c.get("bold", False),
                          align=c.get("align", "left"), frame=True, stretch=i == len(rows) - 1, fmt=fmt)
                x += w
            top += h

    def column_widths(self, columns):
        total = sum(float(c.get("width", 20)) for c in columns)
        if total <= 0:
            raise TemplateError("%s: columns without width" % self.file)
        scale = self.width / total
        return [float(c.get("width", 20)) * scale for c in columns]

    def field_text(self, field):
        return '[%s."%s"]' % (self.dataset, field)

    def column_format(self, col):
        fmt = FORMATS.get(col.get("format", "text"))
        if "formatStr" in col:
            fmt = (fmt[0] if fmt else "fkNumeric", col["formatStr"])
        return fmt

    @staticmethod
    def column_align(col):
        default = "right" if col.get("format", "text") in ("money", "qty", "price") else "left"
        return col.get("align", default)

    def column_extra(self, col):
        return {"HideZeros": "True"} if col.get("hideZeros") else None

    # -- the template --------------------------------------------------------------------

    def build(self):
        d = self.desc
        root = ET.Element("TfrxReport", {"Version": "6.0", "ScriptLanguage": "PascalScript",
                                          "ReportOptions.Name": os.path.splitext(self.file)[0]})
        datasets = ET.SubElement(root, "Datasets")
        names = [self.dataset] if self.dataset else []
        for extra in d.get("datasets", []):
            if extra not in names:
                names.append(extra)
        for n in names:
            ET.SubElement(datasets, "item", {"DataSet": n, "DataSetName": n})
        variables = ET.SubElement(root, "Variables")
        for v in d.get("variables", []):
            ET.SubElement(variables, "item", {"Name": v, "Value": ""})

        w, h, landscape, (ml, mr, mt, mb) = self.sheet
        page_attrs = {
            "Name": "Page1", "PaperWidth": num(w), "PaperHeight": num(h),
            "Orientation": "poLandscape" if landscape else "poPortrait",
            "LeftMargin": num(ml), "RightMargin": num(mr), "TopMargin": num(mt), "BottomMargin": num(mb),
        }
        if self.roll:
            page_attrs["EndlessHeight"] = "True"
        page = ET.SubElement(root, "TfrxReportPage", page_attrs)

        self.title_band(page)
        columns = d.get("columns", [])
        if columns and not self.dataset:
            raise TemplateError("%s: columns need a dataset" % self.file)
        if columns:
            self.table(page, columns)
        elif self.dataset and d.get("objects"):
            self.free_band(page, d["objects"])
        if d.get("footer"):
            self.summary_band(page, d["footer"])
        if d.get("pageNumbers"):
            self.page_footer(page)
        ET.indent(root, space="  ")
        return b'<?xml version="1.0" encoding="utf-8"?>\n' + ET.tostring(root, encoding="utf-8") + b"\n"

    def title_band(self, page):
        d = self.desc
        company = d.get("company", "[comName]")
        title = d.get("title", "")
        header = d.get("header", [])
        boxes = d.get("boxes", [])
        lines = []
        if company:
            lines.append((company, self.company_pt, True))
        if d.get("companyInfo"):
            lines.append((d["companyInfo"], max(self.cell_pt - 1, 7), False))
        if title:
            lines.append((title, self.title_pt, True))
        if not (lines or header or boxes):
            return
        height = sum(line_height(pt) + 1 for _, pt, _ in lines)
        if header:
            height += 1 + line_height(self.cell_pt) * len(self.cell_rows(header))
        if boxes:
            height += 1 + self.boxes_height(boxes)
        band = self.band(page, "TfrxReportTitle", "ReportTitle1", height, {"Stretched": "True"})
        top = 0.0
        for text, pt, bold in lines:
            hh = line_height(pt) + 1
            self.memo(band, 0, top, self.width, hh, text, size=pt, bold=bold, align="center")
            top += hh
        if header:
            top += 1 + self.place_cells(band, header, top + 1, stretch_last=not boxes)
        if boxes:
            self.place_boxes(band, boxes, top + 1)

    def table(self, page, columns):
        widths = self.column_widths(columns)
        cap_h = line_height(self.cell_pt) + 0.6
        row_h = line_height(self.cell_pt) + (0.4 if self.frames else 0)

        caption_band = self.band(page, "TfrxHeader", "Header1", cap_h + (0.8 if not self.frames else 0))
        x = 0.0
        for col, w in zip(columns, widths):
            extra = {"Color": "15790320"} if self.frames else None
            self.memo(caption_band, x, 0, w, cap_h, col.get("caption", ""), bold=True, align="center",
                      frame=self.frames, wrap=False, extra=extra)
            x += w
        if not self.frames:
            self.line(caption_band, 0, cap_h + 0.4, self.width)

        data = self.band(page, "TfrxMasterData", "MasterData1", row_h,
                         {"DataSet": self.dataset, "DataSetName": self.dataset, "RowCount": "0",
                          "Stretched": "True"})
        x = 0.0
        for col, w in zip(columns, widths):
            text = col.get("text") or self.field_text(col["field"])
            self.memo(data, x, 0, w, row_h, text, align=self.column_align(col), frame=self.frames,
                      stretch=True, fmt=self.column_format(col), extra=self.column_extra(col))
            x += w

        sums = [i for i, c in enumerate(columns) if c.get("sum")]
        label = self.desc.get("totalsLabel", "合计" if sums else "")
        if not (sums or label):
            return
        foot_h = row_h + (0.8 if not self.frames else 0)
        footer = self.band(page, "TfrxFooter", "Footer1", foot_h)
        top = 0.8 if not self.frames else 0
        if not self.frames:
            self.line(footer, 0, 0.3, self.width)
        # The label spans the cells before the first sum; the other cells stay empty boxes.
        span_end = sums[0] if sums and sums[0] > 0 else 1
        x = 0.0
        i = 0
        while i < len(columns):
            col = columns[i]
            if i == 0:
                w = sum(widths[:span_end])
                self.memo(footer, x, top, w, row_h, label, bold=True, align="center", frame=self.frames)
                x += w
                i = span_end
                continue
            text = ""
            if col.get("sum"):
                text = "[SUM(<%s.\"%s\">,MasterData1)]" % (self.dataset, col["field"])
            self.memo(footer, x, top, widths[i], row_h, text, bold=True, align=self.column_align(col),
                      frame=self.frames, fmt=self.column_format(col) if text else None,
                      extra=self.column_extra(col) if text else None)
            x += widths[i]
            i += 1

    def free_band(self, page, objects):
        _, h, landscape, (ml, mr, mt, mb) = self.sheet
        height = h - mt - mb if not landscape else self.sheet[0] - mt - mb
        data = self.band(page, "TfrxMasterData", "MasterData1", height,
                         {"DataSet": self.dataset, "DataSetName": self.dataset, "RowCount": "0"})
        for o in objects:
            kind = o.get("type", "memo")
            if kind == "memo":
                extra = {"Font.Color": str(o.get("fontColor", "0"))}
                if not o.get("printable", True):
                    extra["Printable"] = "False"
                self.memo(data, o["left"], o["top"], o["width"], o["height"], o.get("text", ""),
                          size=o.get("fontSize"), bold=o.get("bold", False), align=o.get("align", "left"),
                          wrap=o.get("wrap", True), frame=o.get("frame", False),
                          fmt=FORMATS.get(o["format"]) if "format" in o else None, extra=extra)
            elif kind == "barcode":
                self.barcode(data, o["left"], o["top"], o["width"], o["height"], o.get("text", ""),
                             o.get("barType", "bcCodeEAN13"), o.get("showText", True))
            elif kind == "line":
                self.line(data, o["left"], o["top"], o["width"], o.get("height", 0))
            else:
                raise TemplateError("%s: unknown object type %r" % (self.file, kind))

    def summary_band(self, page, cells):
        rows = len(self.cell_rows(cells))
        band = self.band(page, "TfrxReportSummary", "ReportSummary1",
                         1.5 + line_height(self.cell_pt) * rows, {"Stretched": "True"})
        self.place_cells(band, cells, 1.5)

    def page_footer(self, page):
        pt = max(self.cell_pt - 1, 7)
        h = line_height(pt) + 1
        band = self.band(page, "TfrxPageFooter", "PageFooter1", h)
        self.memo(band, 0, 1, self.width, h - 1, "第 [Page#] 页 共 [TotalPages#] 页", size=pt, align="center")


def load_descriptions(folder):
    descs = []
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path, encoding="utf-8") as f:
            items = json.load(f)
        if not isinstance(items, list):
            raise TemplateError("%s: not a JSON array" % path)
        for item in items:
            if "file" not in item:
                raise TemplateError("%s: a description without \"file\"" % path)
            descs.append((path, item))
    return descs


def mentions(cell, needles):
    text = cell.get("label", "") + cell.get("text", "")
    return any(n in text for n in needles)


def resolve(desc, by_file, seen=()):
    """The description with the keys of the one it extends filled in."""
    base_name = desc.get("extends")
    if not base_name:
        return desc
    if base_name in seen or base_name not in by_file:
        raise TemplateError("%s: cannot extend %r" % (desc["file"], base_name))
    base = resolve(by_file[base_name], by_file, seen + (desc["file"],))
    out = json.loads(json.dumps(base))
    for key, value in desc.items():
        if key not in ("extends", "dropFields", "dropCells", "addColumns"):
            out[key] = value
    drop_fields = set(desc.get("dropFields", []))
    out["columns"] = [c for c in out.get("columns", []) if c.get("field") not in drop_fields]
    needles = desc.get("dropCells", [])
    if needles:
        for key in ("header", "footer"):
            out[key] = [c for c in out.get(key, []) if not mentions(c, needles)]
        rows = [[c for c in row if not mentions(c, needles)] for row in out.get("boxes", [])]
        out["boxes"] = [row for row in rows if row]
    for col in desc.get("addColumns", []):
        col = dict(col)
        after = col.pop("after", None)
        fields = [c.get("field") for c in out["columns"]]
        at = fields.index(after) + 1 if after in fields else len(fields)
        out["columns"].insert(at, col)
    out.pop("extends", None)
    return out


TEMPLATE_KEYS = {"file", "title", "company", "companyInfo", "paper", "dataset", "datasets", "variables", "header",
                 "columns", "totalsLabel", "footer", "pageNumbers", "fontSize", "frames", "boxes", "objects",
                 "extends", "dropFields", "dropCells", "addColumns"}
COLUMN_KEYS = {"caption", "field", "width", "align", "format", "sum", "formatStr", "hideZeros", "text", "after"}
CELL_KEYS = {"label", "text", "width", "align", "bold", "format", "hideZeros"}
OBJECT_KEYS = {"type", "left", "top", "width", "height", "text", "fontSize", "bold", "align", "format", "wrap",
               "barType", "showText", "frame", "fontColor", "printable"}


def check_keys(desc):
    """A misspelt key would be ignored without a word; refuse it instead."""
    def unknown(items, allowed, what):
        for item in items:
            extra = set(item) - allowed
            if extra:
                raise TemplateError("%s: unknown %s key(s) %s" % (desc["file"], what, ", ".join(sorted(extra))))
    unknown([desc], TEMPLATE_KEYS, "template")
    unknown(desc.get("columns", []) + desc.get("addColumns", []), COLUMN_KEYS, "column")
    unknown(desc.get("header", []) + desc.get("footer", []), CELL_KEYS, "cell")
    unknown([c for row in desc.get("boxes", []) for c in row], CELL_KEYS, "box")
    unknown(desc.get("objects", []), OBJECT_KEYS, "object")
    for col in desc.get("columns", []) + desc.get("addColumns", []):
        fmt = col.get("format", "text")
        if fmt != "text" and fmt not in FORMATS:
            raise TemplateError("%s: unknown format %r" % (desc["file"], fmt))


def build_all(src):
    """Every template's file name and contents."""
    seen, by_file = {}, {}
    descs = load_descriptions(src)
    for path, desc in descs:
        name = desc["file"]
        if name in seen:
            raise TemplateError("%s is described twice (%s, %s)" % (name, seen[name], path))
        seen[name] = path
        by_file[name] = desc
        check_keys(desc)
    return [(desc["file"], Builder(resolve(desc, by_file)).build()) for _, desc in descs]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = os.path.join(root, "scripts", "report-templates")
    out = os.path.join(root, "runtime", "report")
    check = "--check" in sys.argv[1:]
    try:
        templates = build_all(src)
    except (TemplateError, KeyError, ValueError) as e:
        print("gen-report-templates: %s" % e, file=sys.stderr)
        return 1
    if check:
        # The shipped files must be what their descriptions give: no hand edits, none forgotten.
        stale = []
        for name, data in templates:
            target = os.path.join(out, name)
            if not os.path.exists(target) or open(target, "rb").read() != data:
                stale.append(name)
        if stale:
            print("gen-report-templates: out of date: %s" % " ".join(stale), file=sys.stderr)
            return 1
        print("gen-report-templates: %d templates up to date" % len(templates))
        return 0
    os.makedirs(out, exist_ok=True)
    for name, data in templates:
        target = os.path.join(out, name)
        tmp = target + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, target)
    print("gen-report-templates: %d templates written to %s" % (len(templates), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
