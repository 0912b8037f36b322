#!/usr/bin/env python3
"""Draws the program's own fallback icons (chart, junction, monitor) as monochrome PNGs with
alpha, in the style of the symbolic icons beside them; the program tints them with the palette.
Run from this folder: python3 desenha.py"""
import math, struct, zlib

COR = (0x2E, 0x34, 0x36)

def segmento(px, py, a, b):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x1 + t * dx), py - (y1 + t * dy))

def cobre(formas, x, y):
    for tipo, dados, largura in formas:
        if tipo == 'linha':
            for a, b in zip(dados, dados[1:]):
                if segmento(x, y, a, b) <= largura / 2:
                    return True
        elif tipo == 'moldura':  # rectangle outline: x0, y0, x1, y1
            x0, y0, x1, y1 = dados
            dentro = x0 - largura / 2 <= x <= x1 + largura / 2 and y0 - largura / 2 <= y <= y1 + largura / 2
            miolo = x0 + largura / 2 < x < x1 - largura / 2 and y0 + largura / 2 < y < y1 - largura / 2
            if dentro and not miolo:
                return True
    return False

def png(nome, tamanho, formas):
    escala = tamanho / 16.0
    amostras = 4
    linhas = []
    for j in range(tamanho):
        linha = bytearray([0])
        for i in range(tamanho):
            n = 0
            for sj in range(amostras):
                for si in range(amostras):
                    x = (i + (si + 0.5) / amostras) / escala
                    y = (j + (sj + 0.5) / amostras) / escala
                    n += cobre(formas, x, y)
            alfa = round(255 * n / amostras ** 2)
            linha += bytes(COR) + bytes([alfa])
        linhas.append(bytes(linha))
    def bloco(tipo, dados):
        return struct.pack('>I', len(dados)) + tipo + dados + struct.pack('>I', zlib.crc32(tipo + dados))
    cabecalho = struct.pack('>IIBBBBB', tamanho, tamanho, 8, 6, 0, 0, 0)
    with open(nome, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + bloco(b'IHDR', cabecalho)
                + bloco(b'IDAT', zlib.compress(b''.join(linhas), 9)) + bloco(b'IEND', b''))

eixos = ('linha', [(1.5, 1), (1.5, 14.5), (15, 14.5)], 1.6)
icones = {
    'office-chart-line': [eixos, ('linha', [(4, 11), (7, 6), (10, 9), (14, 3)], 1.8)],
    'office-chart-line-stacked': [eixos, ('linha', [(4, 8), (7, 4), (10, 6), (14, 2.5)], 1.6),
                                  ('linha', [(4, 12.5), (7, 10), (10, 11.5), (14, 8)], 1.6)],
    'document-import': [('moldura', (2.5, 1, 13.5, 7.5), 1.6), ('linha', [(8, 4.5), (8, 14.5)], 1.8),
                        ('linha', [(4.5, 11), (8, 14.5), (11.5, 11)], 1.8)],
    'utilities-system-monitor': [('moldura', (1, 2, 15, 12.5), 1.6), ('linha', [(5, 15), (11, 15)], 1.6),
                                 ('linha', [(3, 8), (6, 8), (7.5, 5), (9, 10.5), (10.5, 7), (13, 7)], 1.4)],
}
for nome, formas in icones.items():
    for tamanho in (24, 48):
        png(f'{nome}-{tamanho}.png', tamanho, formas)
