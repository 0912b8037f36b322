#!/usr/bin/python3
# Reads a spreadsheet (.xls or .xlsx) back with xlrd, an independent reader, and prints it as
# JSON: per sheet its name, the frozen rows and every cell's kind, value and boldness.
import json
import re
import sys
import zipfile

import xlrd

caminho = sys.argv[1]
xls = caminho.lower().endswith(".xls")
livro = xlrd.open_workbook(caminho, formatting_info=xls)
tipos = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
         xlrd.XL_CELL_DATE: "date", xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error",
         xlrd.XL_CELL_BLANK: "blank"}


def linhas_congeladas_xlsx(indice):
    # xlrd does not read panes from XLSX: look at the sheet's own XML.
    with zipfile.ZipFile(caminho) as z:
        xml = z.read("xl/worksheets/sheet%d.xml" % (indice + 1)).decode("utf-8")
    pane = re.search(r'<pane [^>]*ySplit="(\d+)"[^>]*state="frozen"', xml)
    return int(pane.group(1)) if pane else 0


folhas = []
for indice, folha in enumerate(livro.sheets()):
    linhas = []
    for r in range(folha.nrows):
        linha = []
        for c in range(folha.ncols):
            celula = folha.cell(r, c)
            negrito = False
            if xls:
                xf = livro.xf_list[celula.xf_index]
                negrito = livro.font_list[xf.font_index].weight >= 700
            linha.append({"type": tipos[celula.ctype], "value": celula.value, "bold": negrito})
        linhas.append(linha)
    congeladas = folha.horz_split_pos if xls and folha.panes_are_frozen else 0
    if not xls:
        congeladas = linhas_congeladas_xlsx(indice)
    folhas.append({"name": folha.name, "frozenRows": congeladas, "rows": linhas})
print(json.dumps({"sheets": folhas}, ensure_ascii=False))
