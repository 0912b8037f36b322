#pragma once
// Small grids for the export tests: a two-channel acquisition with awkward names, and the
// spreadsheet reader run on a written file.

#include "Exportacao.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <string>

namespace teste {

// Two channels, three readings from 1 March 2024 10:00 a minute apart; names with quotes, a
// semicolon, markup characters and a character outside Windows-1252 in the title.
inline COLETA ColetaExemplo(int leituras = 3)
{
    COLETA c;
    c.Modelo = 4;
    c.NumeroCanais = 2;
    c.CanaisAtivos = 3;
    c.Intervalo = 60;
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 2;
    c.TagCanal1 = "Temp \"A\"; <1> & 2";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.TagCanal2 = "";
    c.UnidadeCanal2 = "mA";
    c.Titulo = "Linha <1> & \"teste\"; fim";
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < leituras; ++k) {
        Nodo_leitura n;
        n.DataHora = 45352.0 + 10.0 / 24 + k / 1440.0;
        n.ValorCanal1 = 20.5 + k;
        n.ValorCanal2 = -4.25 + k;
        c.Leituras->push_back(n);
    }
    c.NumeroLeituras = leituras;
    c.TotalAquisicoes = leituras * 2;
    if (leituras) {
        c.PrimeiraAquisicao = c.Leituras->front().DataHora;
        c.UltimaAquisicao = c.Leituras->back().DataHora;
    }
    return c;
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
