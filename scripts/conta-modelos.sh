#!/bin/sh
# Lines of app/ and tools/cli (C++ sources) outside app/logger/perfis that compare or
# branch on a logger model or family number. One line is printed per hit (file:line:text);
# `| wc -l` gives the count. A line counts when it
#  - names a family (`Familia::X`) or a model constant (`ModeloMarloAA`...);
#  - compares something named *modelo* / *Modelo* with a number (either side);
#  - compares with a number a variable the same file set from a model (`const int m = c.Modelo;`);
#  - is a `switch` on a model or on such a variable, or one of that switch's `case N:` labels.
# Usage: sh scripts/conta-modelos.sh [repository folder]
cd "${1:-.}" || exit 1
find app tools/cli -path app/logger/perfis -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort |
  xargs awk '
  FNR == 1 { delete vars; emSwitch = 0 }
  function conta() { print FILENAME ":" FNR ":" $0; contada = 1 }
  {
    contada = 0
    linha = $0
    # A variable set from a model, compared further on.
    if (match(linha, /[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*[A-Za-z_.>()-]*Modelo[ \t]*;/)) {
      nome = substr(linha, RSTART, RLENGTH); sub(/[ \t]*=.*/, "", nome)
      if (nome !~ /[Mm]odelo/) vars[nome] = 1
    }
    if (linha ~ /Familia::[A-Z]/ ||
        linha ~ /(^|[^A-Za-z0-9_])Modelo(TeskoT|Dorvane|Zaror|TeskoRHT|MarloDA|MarloAA|MarloRHT|Brisel|MarloRHTLCD|Indefinido)([^A-Za-z0-9_]|$)/ ||
        linha ~ /[Mm]odelo[A-Za-z0-9_]*(\(\))?[ \t]*(==|!=|<=|>=|<|>)[ \t]*[0-9]/ ||
        linha ~ /[0-9][ \t]*(==|!=|<=|>=|<|>)[ \t]*[A-Za-z_.>()-]*[Mm]odelo/)
      conta()
    for (v in vars)
      if (!contada && linha ~ ("(^|[^A-Za-z0-9_.])" v "[ \t]*(==|!=|<=|>=|<|>)[ \t]*[0-9]"))
        conta()
    # A switch on a model and its numeric labels, to the switch'"'"'s closing brace.
    if (!emSwitch && match(linha, /switch[ \t]*\([^)]*\)/)) {
      sujeito = substr(linha, RSTART, RLENGTH)
      alvo = sujeito ~ /[Mm]odelo/
      for (v in vars) if (sujeito ~ ("[(]" v "[)]")) alvo = 1
      if (alvo) { if (!contada) conta(); emSwitch = 1; nivel = 0 }
    } else if (emSwitch && linha ~ /^[ \t]*case[ \t]+[0-9]+[ \t]*:/ && !contada)
      conta()
    if (emSwitch) {
      nivel += gsub(/\{/, "{", linha) - gsub(/\}/, "}", linha)
      if (nivel <= 0 && linha ~ /\}/) emSwitch = 0
    }
  }'
