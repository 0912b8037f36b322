#!/usr/bin/env python3
"""Names every interface text and writes the names at the call sites.

    python3 tools/textos/nomeia_textos.py              # names, then call sites
    python3 tools/textos/nomeia_textos.py --verifica   # changes nothing; fails if a run would
    python3 tools/textos/nomeia_textos.py --renomeia 14 Velho Novo   # T14::Velho becomes T14::Novo

1. Reads the Portuguese texts (the Pt array of each group file: language/grupos/*.inc for
   groups 1-16, but 15, the formula catalogue; app/textos/grupos/*.cpp for 17 and up) and
   rewrites app/textos/NomesTextos.h and app/textos/NomesTextos.cpp: a name already given to a
   group and number is kept as it stands (so a name fixed by hand stays), a text without one
   gets a PascalCase name made from its first words, made unique in its group. Names of texts
   no longer in the tables go.
2. Rewrites every Texto(<group>, <number>) with two literal numbers in the C++ files under
   app/, tools/ and tests/ (but tests/language, which checks the numbered tables) to
   Texto(T<group>::<Name>), and Texto(<group>, <condition> ? <number> : <number>) to
   Texto(<condition> ? T<group>::<Name> : T<group>::<Name>). A file's own short-hand for a
   group (QString T(int n) { return Texto(<group>, n); }) is written the same way where called with
   a literal number, and removed once nothing calls it. A group and number with no text stops
   the run before any file is written, naming the file, the line, the group and the number.

Running it again changes nothing. Python 3 standard library only; clang-format, when found,
formats the files it wrote.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import unicodedata

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEXTOS = os.path.join(RAIZ, "app", "textos")
CABECALHO = os.path.join(TEXTOS, "NomesTextos.h")
FONTE = os.path.join(TEXTOS, "NomesTextos.cpp")
GRUPOS_ORIGINAIS = os.path.join(RAIZ, "language", "grupos")
PASTAS = ("app", "tools", "tests")
# The language tests check the numbered tables themselves, numbers outside them included.
FORA = (os.path.join(RAIZ, "tests", "language"),)
EXTENSOES = (".cpp", ".h", ".hpp", ".cc")

# Words left out of a name: they make it longer without telling texts apart.
PALAVRAS_VAZIAS = {
    "o", "a", "os", "as", "de", "do", "da", "dos", "das", "e", "em", "no", "na", "nos", "nas",
    "um", "uma", "ao", "aos", "à", "às", "pelo", "pela", "para", "por", "que", "se", "com",
}
PALAVRAS_NO_NOME = 4
COMPRIMENTO_MAXIMO = 36


class Falha(Exception):
    pass


def sem_comentarios(codigo):
    """The code with its comments blanked, string literals kept."""
    saida = []
    i = 0
    while i < len(codigo):
        c = codigo[i]
        if c == '"':
            fim = i + 1
            while codigo[fim] != '"':
                fim += 2 if codigo[fim] == "\\" else 1
            saida.append(codigo[i : fim + 1])
            i = fim + 1
        elif codigo.startswith("/*", i):
            fim = codigo.index("*/", i) + 2
            saida.append(" ")
            i = fim
        elif codigo.startswith("//", i):
            fim = codigo.find("\n", i)
            i = len(codigo) if fim < 0 else fim
        else:
            saida.append(c)
            i += 1
    return "".join(saida)





def decodifica(literal):
    """The text of a C string literal's body (the sources are UTF-8)."""
    bruto = literal.encode("utf-8").decode("unicode_escape").encode("latin-1")
    return bruto.decode("utf-8", errors="replace")


def corpo_do_array(codigo, inicio, onde):
    """The texts of the array initialiser after `inicio`: adjacent literals joined."""
    abre = codigo.index("{", inicio)
    fecha = codigo.index("};", abre)
    corpo = codigo[abre + 1 : fecha]
    textos, atual = [], None
    for m in re.finditer(r'"((?:[^"\\]|\\.)*)"|(,)|(\S+)', corpo):
        if m.group(3):
            raise Falha(f"{onde}: cannot read {m.group(3)!r} in the array")
        if m.group(2):
            if atual is None:
                raise Falha(f"{onde}: an element with no text")
            textos.append(atual)
            atual = None
        else:
            atual = (atual or "") + decodifica(m.group(1))
    if atual is not None:
        textos.append(atual)
    return textos


def pt_de_cada_grupo(pasta, extensao, grupos):
    """Adds {number: text} of the Pt array of each group file in `pasta` to `grupos`."""
    for nome in sorted(os.listdir(pasta)):
        if not nome.endswith(extensao):
            continue
        caminho = os.path.join(pasta, nome)
        codigo = sem_comentarios(open(caminho, encoding="utf-8").read())
        monta = re.search(r"Monta<(\d+)>", codigo)
        pt = re.search(r"\bPt\[\]\s*=", codigo)
        if not monta or not pt:
            raise Falha(f"{caminho}: no Monta<group> or no Pt array")
        g = int(monta.group(1))
        if g in grupos:
            raise Falha(f"{caminho}: group {g} defined twice")
        primeiro = 0 if g in (15, 16) else 1
        textos = corpo_do_array(codigo, pt.end(), caminho)
        grupos[g] = {primeiro + i: t for i, t in enumerate(textos)}


def textos_portugueses():
    """{group: {number: Portuguese text}} for every group the program keeps."""
    grupos = {}
    # Groups 1-16 (language/grupos/, one .inc a group); 15 is the formula library's catalogue.
    pt_de_cada_grupo(GRUPOS_ORIGINAIS, ".inc", grupos)
    grupos.pop(15, None)
    # Groups 17 and up (app/textos/grupos/, one .cpp a group), numbered from 1.
    pt_de_cada_grupo(os.path.join(TEXTOS, "grupos"), ".cpp", grupos)
    return grupos


def palavras(texto):
    texto = texto.replace("&", "")
    texto = re.sub(r"%[0-9]+|%[-+ #0-9.*]*[a-zA-Z]", " ", texto)
    sem_acentos = "".join(
        c for c in unicodedata.normalize("NFKD", texto) if not unicodedata.combining(c)
    )
    sem_acentos = sem_acentos.replace("³", "3").replace("²", "2").replace("%", " Porcento ")
    return [p for p in re.split(r"[^A-Za-z0-9]+", sem_acentos) if p]


def nome_para(texto):
    todas = palavras(texto)
    boas = [p for p in todas if p.lower() not in PALAVRAS_VAZIAS] or todas
    nome = ""
    for p in boas:
        parte = p[0].upper() + p[1:].lower() if not p.isdigit() else p
        if nome and (len(nome) + len(parte) > COMPRIMENTO_MAXIMO):
            break
        nome += parte
        if sum(1 for c in nome if c.isupper()) >= PALAVRAS_NO_NOME:
            break
    if not nome:
        nome = "Texto"
    if nome[0].isdigit():
        nome = "N" + nome
    return nome


NOME_NO_CABECALHO = re.compile(r"^\s*([A-Za-z_]\w*)\s*=\s*(\d+)\s*,", re.M)
GRUPO_NO_CABECALHO = re.compile(r"namespace T(\d+) \{(.*?)^\}", re.M | re.S)


def nomes_atuais():
    """{group: {number: name}} as the header gives them now."""
    if not os.path.exists(CABECALHO):
        return {}
    codigo = open(CABECALHO, encoding="utf-8").read()
    return {
        int(m.group(1)): {int(n): nome for nome, n in NOME_NO_CABECALHO.findall(m.group(2))}
        for m in GRUPO_NO_CABECALHO.finditer(codigo)
    }


def da_nomes(grupos, atuais):
    nomes = {}
    for g, textos in sorted(grupos.items()):
        antes = atuais.get(g, {})
        usados = {antes[n] for n in textos if n in antes and textos[n]}
        nomes[g] = {}
        for n, texto in sorted(textos.items()):
            if not texto:
                continue  # an empty slot (a model number with no logger) has no name
            if n in antes:
                nomes[g][n] = antes[n]
                continue
            base = nome_para(texto)
            nome, k = base, 2
            while nome in usados:
                nome, k = f"{base}{k}", k + 1
            usados.add(nome)
            nomes[g][n] = nome
    return nomes


def comentario(texto):
    t = texto.replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")
    t = t.replace("*/", "* /")
    return t if len(t) <= 60 else t[:57] + "..."


def escreve_cabecalho(grupos, nomes):
    linhas = [
        "#pragma once",
        "",
        "// Every interface text by name: T<group>::<Name> is the text's number in its group, and",
        "// Texto(T14::Aviso) reads text 58 of group 14. The numbers are the",
        "// language library's and stay as they are; the comment is the text's Portuguese.",
        "// GrupoDe(name) is the group of a name's enumeration (IdTexto, NomeDoNumero).",
        "//",
        "// Written by tools/textos/nomeia_textos.py from the Portuguese texts: a name may be fixed",
        "// by hand here (the script keeps it); a new text gets its name when the script runs.",
        "",
        "#include <QString>",
        "",
        "const QString &Texto(int grupo, int numero);",
        "",
    ]
    for g in sorted(nomes):
        linhas.append(f"namespace T{g} {{")
        linhas.append("enum Nome : int {")
        for n, nome in sorted(nomes[g].items()):
            linhas.append(f"    {nome} = {n}, // {comentario(grupos[g][n])}")
        linhas.append("};")
        linhas.append(f"constexpr int GrupoDe(Nome) {{ return {g}; }}")
        linhas.append(f"}} // namespace T{g}")
        linhas.append("")
    for g in sorted(nomes):
        linhas.append(f"inline const QString &Texto(T{g}::Nome n) {{ return Texto(GrupoDe(n), n); }}")
    linhas += [
        "",
        "namespace Textos {",
        "",
        "struct NomeTexto {",
        "    int grupo;",
        "    int numero;",
        "    const char *nome; // \"T14::Aviso\"",
        "};",
        "",
        "// Every name above, in group and number order.",
        "extern const NomeTexto Nomes[];",
        "extern const int QuantidadeNomes;",
        "",
        "} // namespace Textos",
        "",
    ]
    return "\n".join(linhas)


def escreve_fonte(nomes):
    linhas = [
        "// The list of the names in NomesTextos.h, written with it by tools/textos/nomeia_textos.py.",
        '#include "app/textos/NomesTextos.h"',
        "",
        "namespace Textos {",
        "",
        "const NomeTexto Nomes[] = {",
    ]
    for g in sorted(nomes):
        for n, nome in sorted(nomes[g].items()):
            linhas.append(f'    {{{g}, T{g}::{nome}, "T{g}::{nome}"}},')
    linhas += [
        "};",
        "",
        "const int QuantidadeNomes = int(sizeof Nomes / sizeof Nomes[0]);",
        "",
        "} // namespace Textos",
        "",
    ]
    return "\n".join(linhas)


CHAMADA = re.compile(r"(?<![\w.])(?<!->)(?<!\w::)Texto\(\s*([0-9]+)\s*,\s*([0-9]+)\s*\)")


# Texto(<g>, k == 0 ? <n> : <m>): one of two texts of a group, the condition without parentheses.
ESCOLHA = re.compile(
    r"(?<![\w.])(?<!->)(?<!\w::)Texto\(\s*([0-9]+)\s*,\s*([^()?:;,]+(?:::[^()?:;,]+)*?)\s*\?\s*([0-9]+)\s*:\s*([0-9]+)\s*\)"
)


# A file's own short-hand for one group, `QString T(int n) { return Texto(<g>, n); }`: its
# calls with a literal number are written by name, and the short-hand goes once unused.
ATALHO = re.compile(
    r"^QString (\w+)\(int (\w+)\)[^\n]*\n\{\s*return Texto\(\s*([0-9]+)\s*,\s*\2\s*\);\s*\}\n\n?",
    re.M,
)


MUDA_TEXTO = re.compile(r"\.(?:replace|remove|append|prepend|insert|chop|truncate|fill|resize|clear)\(")


def sem_atalhos(codigo, nomes, caminho, faltas):
    for atalho in list(ATALHO.finditer(codigo)):
        funcao, g = atalho.group(1), int(atalho.group(3))
        chamada = re.compile(rf"(?<![\w.])(?<!->)(?<!::){funcao}\(\s*([0-9]+)\s*\)")

        def troca(m):
            n = int(m.group(1))
            nome = nomes.get(g, {}).get(n)
            if nome is None:
                linha = codigo.count("\n", 0, m.start()) + 1
                faltas.append(
                    f"{os.path.relpath(caminho, RAIZ)}:{linha}: no text named for group {g} number {n}"
                )
                return m.group()
            # The short-hand gave a copy; a call that changes it gets one still.
            if MUDA_TEXTO.match(m.string, m.end()):
                return f"QString(Texto(T{g}::{nome}))"
            return f"Texto(T{g}::{nome})"

        escolha = re.compile(
            rf"(?<![\w.])(?<!->)(?<!::){funcao}\(\s*([^()?:;,]+(?:::[^()?:;,]+)*?)\s*\?\s*([0-9]+)\s*:\s*([0-9]+)\s*\)"
        )

        def troca_escolha(m):
            ditos = []
            for numero in (m.group(2), m.group(3)):
                nome = nomes.get(g, {}).get(int(numero))
                if nome is None:
                    linha = codigo.count("\n", 0, m.start()) + 1
                    faltas.append(
                        f"{os.path.relpath(caminho, RAIZ)}:{linha}: no text named for group {g} number {numero}"
                    )
                    return m.group()
                ditos.append(f"T{g}::{nome}")
            return f"Texto({m.group(1)} ? {ditos[0]} : {ditos[1]})"

        codigo = chamada.sub(troca, codigo)
        codigo = escolha.sub(troca_escolha, codigo)
        if not re.search(rf"(?<![\w.])(?<!->)(?<!::){funcao}\(", ATALHO.sub("", codigo)):
            codigo = codigo.replace(atalho.group(0), "", 1)
    return codigo


def arquivos_cpp():
    for pasta in PASTAS:
        for base, dirs, arquivos in os.walk(os.path.join(RAIZ, pasta)):
            if base.startswith(FORA):
                continue
            dirs[:] = [d for d in dirs if d not in ("corpus",)]
            for a in sorted(arquivos):
                if a.endswith(EXTENSOES):
                    yield os.path.join(base, a)


def converte(nomes):
    """{path: new text} for every file whose calls change; fails on a text with no name."""
    novos, faltas = {}, []
    for caminho in arquivos_cpp():
        if caminho in (CABECALHO, FONTE):
            continue
        try:
            codigo = open(caminho, encoding="utf-8").read()
        except UnicodeDecodeError:
            continue

        def troca(m):
            g, n = int(m.group(1)), int(m.group(2))
            nome = nomes.get(g, {}).get(n)
            if nome is None:
                linha = codigo.count("\n", 0, m.start()) + 1
                faltas.append(
                    f"{os.path.relpath(caminho, RAIZ)}:{linha}: no text named for group {g} number {n}"
                )
                return m.group()
            return f"Texto(T{g}::{nome})"

        def troca_escolha(m):
            g = int(m.group(1))
            nomes_g = []
            for grupo_n in (m.group(3), m.group(4)):
                n = int(grupo_n)
                nome = nomes.get(g, {}).get(n)
                if nome is None:
                    linha = codigo.count("\n", 0, m.start()) + 1
                    faltas.append(
                        f"{os.path.relpath(caminho, RAIZ)}:{linha}: no text named for group {g} number {n}"
                    )
                    return m.group()
                nomes_g.append(f"T{g}::{nome}")
            return f"Texto({m.group(2)} ? {nomes_g[0]} : {nomes_g[1]})"

        novo = CHAMADA.sub(troca, codigo)
        novo = ESCOLHA.sub(troca_escolha, novo)
        # A group the file names by a constant of its own: constexpr int GrupoPortas = 32;
        for constante, g in re.findall(r"constexpr int (\w+)\s*=\s*([0-9]+)\s*;", novo):
            if int(g) in nomes:
                novo = re.sub(
                    rf"(?<![\w.])(?<!->)(?<!\w::)Texto\(\s*{constante}\s*,\s*([0-9]+)\s*\)",
                    lambda m, g=g: troca(re.match(r"Texto\((\d+), (\d+)\)", f"Texto({g}, {m.group(1)})")),
                    novo,
                )
        novo = sem_atalhos(novo, nomes, caminho, faltas)
        if novo != codigo:
            novos[caminho] = novo
    if faltas:
        raise Falha("\n".join(faltas))
    return novos


def formata(caminhos):
    programa = shutil.which("clang-format")
    if programa and caminhos:
        subprocess.run([programa, "-i", "--style=file", *caminhos], cwd=RAIZ, check=True)


def formatado(caminho, texto):
    """The text as clang-format would leave it in that file (unchanged without clang-format)."""
    programa = shutil.which("clang-format")
    if not programa:
        return texto
    r = subprocess.run(
        [programa, "--style=file", f"--assume-filename={caminho}"],
        input=texto.encode("utf-8"),
        stdout=subprocess.PIPE,
        cwd=RAIZ,
        check=True,
    )
    return r.stdout.decode("utf-8")


def renomeia(grupo, velho, novo):
    """Renames one text: in the header and at every call site that names it."""
    if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", novo):
        raise Falha(f"{novo!r} is not a PascalCase name")
    atuais = nomes_atuais().get(grupo, {})
    if velho not in atuais.values():
        raise Falha(f"group {grupo} has no text named {velho}")
    if novo in atuais.values():
        raise Falha(f"group {grupo} already has a text named {novo}")
    texto = open(CABECALHO, encoding="utf-8").read()
    m = next(m for m in GRUPO_NO_CABECALHO.finditer(texto) if int(m.group(1)) == grupo)
    corpo = re.sub(rf"^(\s*){velho}(\s*=)", rf"\g<1>{novo}\g<2>", m.group(2), flags=re.M)
    open(CABECALHO, "w", encoding="utf-8").write(texto[: m.start(2)] + corpo + texto[m.end(2) :])
    uso = re.compile(rf"\bT{grupo}::{velho}\b")
    mudados = []
    for caminho in arquivos_cpp():
        if caminho == CABECALHO:
            continue
        try:
            codigo = open(caminho, encoding="utf-8").read()
        except UnicodeDecodeError:
            continue
        novo_codigo = uso.sub(f"T{grupo}::{novo}", codigo)
        if novo_codigo != codigo:
            open(caminho, "w", encoding="utf-8").write(novo_codigo)
            mudados.append(caminho)
    formata(mudados)


def principal():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--verifica", action="store_true", help="write nothing; exit 1 if a run would change a file")
    p.add_argument("--renomeia", nargs=3, metavar=("GROUP", "OLD", "NEW"), help="rename one text, then run")
    args = p.parse_args()
    try:
        if args.renomeia:
            renomeia(int(args.renomeia[0]), args.renomeia[1], args.renomeia[2])
        grupos = textos_portugueses()
        nomes = da_nomes(grupos, nomes_atuais())
        gerados = {
            CABECALHO: formatado(CABECALHO, escreve_cabecalho(grupos, nomes)),
            FONTE: formatado(FONTE, escreve_fonte(nomes)),
        }
        chamadas = converte(nomes)
    except Falha as f:
        print(f, file=sys.stderr)
        return 1
    def mudou(caminho, texto):
        # Spacing aside: clang-format may be missing where the check runs.
        if not os.path.exists(caminho):
            return True
        antes = open(caminho, encoding="utf-8").read()
        return antes != texto if not args.verifica else " ".join(antes.split()) != " ".join(texto.split())

    mudam = [c for c, t in gerados.items() if mudou(c, t)]
    mudam += sorted(chamadas)
    if args.verifica:
        for c in mudam:
            print(f"{os.path.relpath(c, RAIZ)}: out of date; run tools/textos/nomeia_textos.py", file=sys.stderr)
        return 1 if mudam else 0
    for c, t in gerados.items():
        if c in mudam:
            open(c, "w", encoding="utf-8").write(t)
    for c, t in chamadas.items():
        open(c, "w", encoding="utf-8").write(t)
    formata(sorted(chamadas))
    for c in mudam:
        print(os.path.relpath(c, RAIZ))
    return 0


if __name__ == "__main__":
    sys.exit(principal())
