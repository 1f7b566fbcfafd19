#!/usr/bin/env python3
"""Writes the workbook templates the import wizards link to ("软件提供的Excel模板") under
runtime/模板文件/: one sheet whose first row holds the captions the import maps, the columns
that must be filled in bold red. With --check it writes nothing and fails when a shipped
template differs from what this script gives.

The workbooks are plain .xlsx (SpreadsheetML in a zip) written with the standard library
alone; every entry carries a fixed time stamp, so the same captions give the same bytes.
"""
import argparse
import io
import os
import sys
import zipfile
from xml.sax.saxutils import escape

# file name -> columns (caption, must be filled, width in characters)
TEMPLATES = {
    # The goods dictionary of jxc_import, every field the goods import reads.
    "商品信息模板.xlsx": [
        ("商品编号", False, 14), ("商品名称", True, 24), ("单位", True, 8), ("规格型号", False, 12),
        ("商品条码", False, 16), ("预设进价", False, 10), ("预设售价", False, 10), ("一级价格", False, 10),
        ("二级价格", False, 10), ("三级价格", False, 10), ("四级价格", False, 10), ("五级价格", False, 10),
        ("零售价", False, 10), ("最低库存", False, 10), ("期初库存", False, 10), ("生产厂商", False, 20),
        ("颜色", False, 8), ("备注", False, 24),
    ],
    "客户模板.xlsx": [
        ("客户名称", True, 24), ("联系人", False, 10), ("联系电话", False, 14), ("期初应收", False, 10),
        ("客户类型", False, 12), ("所属地区", False, 10), ("联系地址", False, 30), ("备注", False, 24),
    ],
    "供货商模板.xlsx": [
        ("供货商名称", True, 24), ("联系人", False, 10), ("联系电话", False, 14), ("期初应付", False, 10),
        ("供货商类型", False, 12), ("所属地区", False, 10), ("联系地址", False, 30), ("备注", False, 24),
    ],
    # The member dictionary of jxc_import; the card number may be drawn by the wizard.
    "会员信息模板.xlsx": [
        ("会员卡号", False, 12), ("会员姓名", True, 12), ("会员密码", False, 10), ("性别", False, 6),
        ("出生日期", False, 12), ("会员积分", False, 10), ("卡内金额", False, 10), ("累计消费", False, 10),
        ("加入日期", False, 12), ("单位职业", False, 16), ("移动电话", False, 14), ("固定电话", False, 14),
        ("电子邮件", False, 20), ("证件类型", False, 10), ("证件号码", False, 20), ("联系地址", False, 30),
    ],
    # The ingredient import reads the first two columns: the component's number and its quantity.
    "配料模板.xlsx": [("商品编号", True, 14), ("数量", True, 10)],
    # The receipt import reads number, price and quantity by position.
    "采购进货单模板.xlsx": [
        ("商品编号", True, 12), ("商品名称", False, 24), ("单位", False, 12), ("规格型号", False, 12),
        ("颜色", False, 12), ("单价", False, 12), ("数量", True, 12),
    ],
    # The sale import reads number, price and quantity by position.
    "商品销售单模板.xlsx": [
        ("商品编号", True, 12), ("商品名称", False, 24), ("单位", False, 12), ("规格型号", False, 12),
        ("颜色", False, 12), ("单价", True, 12), ("备注", False, 16), ("数量", True, 12),
    ],
}

STAMP = (2020, 1, 1, 0, 0, 0)
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def column_letter(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


def sheet_xml(columns):
    last = column_letter(len(columns) - 1)
    cols = "".join(
        f'<col min="{i + 1}" max="{i + 1}" width="{width + 2}" customWidth="1"/>'
        for i, (_, _, width) in enumerate(columns))
    cells = "".join(
        f'<c r="{column_letter(i)}1" s="{1 if required else 2}" t="s"><v>{i}</v></c>'
        for i, (_, required, _) in enumerate(columns))
    return (HEAD + f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><dimension ref="A1:{last}1"/>'
            '<sheetViews><sheetView tabSelected="1" workbookViewId="0"><pane ySplit="1" topLeftCell="A2" '
            'activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>'
            f'<sheetFormatPr defaultRowHeight="15"/><cols>{cols}</cols>'
            f'<sheetData><row r="1" spans="1:{len(columns)}">{cells}</row></sheetData>'
            '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>')


def shared_strings_xml(columns):
    items = "".join(f"<si><t>{escape(caption)}</t></si>" for caption, _, _ in columns)
    return HEAD + f'<sst xmlns="{MAIN}" count="{len(columns)}" uniqueCount="{len(columns)}">{items}</sst>'


STYLES = (HEAD + f'<styleSheet xmlns="{MAIN}"><fonts count="3">'
          '<font><sz val="11"/><name val="宋体"/><family val="2"/></font>'
          '<font><b/><sz val="11"/><color rgb="FFFF0000"/><name val="宋体"/><family val="2"/></font>'
          '<font><b/><sz val="11"/><name val="宋体"/><family val="2"/></font></fonts>'
          '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>'
          '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
          '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
          '<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
          '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
          '<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>'
          '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>')

WORKBOOK = (HEAD + f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><bookViews><workbookView/></bookViews>'
            '<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>')

WORKBOOK_RELS = (HEAD + f'<Relationships xmlns="{PKG_REL}">'
                 f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
                 f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>'
                 f'<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')

ROOT_RELS = (HEAD + f'<Relationships xmlns="{PKG_REL}">'
             f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')

CONTENT_TYPES = (HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/>'
                 '<Override PartName="/xl/workbook.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                 '<Override PartName="/xl/worksheets/sheet1.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                 '<Override PartName="/xl/styles.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                 '<Override PartName="/xl/sharedStrings.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
                 '</Types>')


def workbook_bytes(columns):
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", ROOT_RELS),
        ("xl/workbook.xml", WORKBOOK),
        ("xl/_rels/workbook.xml.rels", WORKBOOK_RELS),
        ("xl/worksheets/sheet1.xml", sheet_xml(columns)),
        ("xl/styles.xml", STYLES),
        ("xl/sharedStrings.xml", shared_strings_xml(columns)),
    ]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as book:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            book.writestr(info, text.encode("utf-8"))
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the shipped templates, write nothing")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "runtime", "模板文件")
    os.makedirs(folder, exist_ok=True)
    stale = []
    for name, columns in TEMPLATES.items():
        path = os.path.join(folder, name)
        data = workbook_bytes(columns)
        if args.check:
            with open(path, "rb") if os.path.exists(path) else io.BytesIO(b"") as shipped:
                if shipped.read() != data:
                    stale.append(name)
            continue
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("templates differ from scripts/gen-import-templates.py: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
