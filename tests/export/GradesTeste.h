#pragma once
// Small grids for the export tests: a two-channel acquisition with awkward names, and the
// spreadsheet reader run on a written file.

#include "tests/support/ColetaSintetica.h"
#include "app/output/Exportacao.h"
#include "app/data/Regional.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>
#include <utility>

namespace teste {

// Two channels, three readings from 1 March 2024 10:00 a minute apart; names with quotes, a
// semicolon, markup characters and a character outside Windows-1252 in the title.
inline COLETA ColetaExemplo(int leituras = 3)
{
    COLETA c = ColetaDoisCanais(leituras, 45352.0 + 10.0 / 24, [](int k) {
        return std::pair{20.5 + k, -4.25 + k};
    });
    c.Modelo = 4;
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 2;
    c.TagCanal1 = "Temp \"A\"; <1> & 2";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.TagCanal2 = "";
    c.UnidadeCanal2 = "mA";
    c.Titulo = "Linha <1> & \"teste\"; fim";
    return c;
}

// The regional settings the expected texts assume: decimal comma, dd/MM/yyyy, HH:mm:ss.
inline void RegionalFixo()
{
    DefineRegional(ConfiguracaoRegional{});
}

// A small grid by hand: three information rows and a table of number, time and one value;
// `celula` is the text of the note in the second reading.
inline GradesExportacao GradesPequenas(const QString &valorTitulo = QString::fromUtf8("a \"b\"; <c> & d"),
                                       const QString &celula = QStringLiteral("-4,2"))
{
    std::vector<LinhaInformacao> info = {{QStringLiteral("Registrador"), {}},
                                         {QStringLiteral("Modelo:"), QStringLiteral("Marlo DA")},
                                         {QString::fromUtf8("Título:"), valorTitulo}};
    const double dia = 45352.0 + 10.0 / 24;
    GradeTabela tabela({{QString::fromUtf8("Nº Aquisição"), TipoColuna::Sequencia, 0},
                        {QString::fromUtf8("Horário"), TipoColuna::Hora, 0},
                        {QString::fromUtf8("Valor [ºC]"), TipoColuna::Valor, 1},
                        {QStringLiteral("Nota"), TipoColuna::Texto, 0}},
                       {{{QStringLiteral("00001"), 1},
                         {QStringLiteral("10:00:00"), dia},
                         {QStringLiteral("20,5"), 20.5},
                         {QStringLiteral("ok"), 0}},
                        {{QStringLiteral("00002"), 2},
                         {QStringLiteral("10:01:00"), dia + 1.0 / 1440},
                         {QStringLiteral("-4,2"), -4.2},
                         {celula, 0}}});
    return {info, tabela};
}

// The file read back by xlrd (a Debian package), as {"sheets": [{name, frozenRows, rows}]}.
inline QJsonObject LePlanilha(const std::string &caminho)
{
    const std::string comando =
        "/usr/bin/python3 " MIRELO_EXPORT_TEST_DIR "/le_planilha.py '" + caminho + "' 2>&1";
    std::string saida;
    if (FILE *f = ::popen(comando.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            saida.append(buf, n);
        ::pclose(f);
    }
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(saida));
    if (!doc.isObject())
        return QJsonObject{{"error", QString::fromStdString(saida)}};
    return doc.object();
}

} // namespace teste
