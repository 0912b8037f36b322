#!/bin/sh
# Lines of app/ and tools/cli (C++ sources) outside app/logger/perfis that compare or
# branch on a logger model or family number.
cd "${1:-.}" || exit 1; grep -rnE --include='*.cpp' --include='*.h' \
  -e 'Familia::[A-Z]' \
  -e '\bModelo(TeskoT|Dorvane|Zaror|TeskoRHT|MarloDA|MarloAA|MarloRHT|Brisel|MarloRHTLCD|Indefinido)\b' \
  -e '[Mm]odelo[A-Za-z0-9_]*(\(\))?[[:space:]]*(==|!=|<=|>=|<|>)[[:space:]]*[0-9]' \
  -e '[0-9][[:space:]]*(==|!=|<=|>=|<|>)[[:space:]]*[A-Za-z_.>()-]*[Mm]odelo' \
  app tools/cli | grep -v '^app/logger/perfis/'
