#pragma once
// The small studies the study tests compute by hand: loggers a minute apart from 1 March 2024
// 10:00, channel 1 in ºC with the given values, channel 2 in % at 50 + k mod 10.
#include "app/data/ArquivoColeta.h"
#include "app/estudo/CalculoEstudo.h"
#include "tests/support/ColetaSintetica.h"

#include <string>
#include <vector>

namespace teste {

constexpr double kInicioEstudo = 45352.0 + 10.0 / 24; // 1 March 2024 10:00

inline double Minuto(double m)
{
    return kInicioEstudo + m / 1440.0;
}

inline COLETA LoggerEstudo(const std::vector<double> &canal1, int serie, double inicio = kInicioEstudo,
                           double intervalo = 60)
{
    COLETA c = ColetaDoisCanais(int(canal1.size()), inicio, [&](int k) {
        return std::pair{canal1[size_t(k)], 50.0 + k % 10};
    });
    c.Intervalo = intervalo;
    for (size_t k = 0; k < c.Leituras->size(); ++k)
        (*c.Leituras)[k].DataHora = inicio + double(k) * intervalo / 86400.0;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    c.Modelo = 6;
    c.SensorCanal1 = 1, c.SensorCanal2 = 2;
    c.NumeroSerie = serie;
    c.VersaoFirmware = 112;
    c.Titulo = "Ponto " + std::to_string(serie);
    c.TagCanal1 = "Temp";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.TagCanal2 = "Umid";
    c.UnidadeCanal2 = "%";
    c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
    c.Comentario = ComentarioPadrao;
    c.ModoInicio = 1, c.ModoFim = 1;
    c.MomentoColeta = inicio + 1;
    return c;
}

inline void RemoveLeituras(COLETA &c, int de, int ate) // readings [de, ate) out: a gap
{
    c.Leituras->erase(c.Leituras->begin() + de, c.Leituras->begin() + ate);
    c.NumeroLeituras = int(c.Leituras->size());
    c.TotalAquisicoes = 2 * c.NumeroLeituras;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
}

// A: 9 ºC at 10:03 and 10:04 (out of 2–8 ºC); B: 4 ºC throughout with 10:06 and 10:07 missing;
// C: 7 ºC at 10:03 and 10:04, else 3 ºC.
inline std::vector<COLETA> TresLoggers()
{
    COLETA b = LoggerEstudo(std::vector<double>(10, 4.0), 2);
    RemoveLeituras(b, 6, 8);
    return {LoggerEstudo({5, 5, 5, 9, 9, 6, 5, 5, 5, 5}, 1), b,
            LoggerEstudo({3, 3, 3, 7, 7, 3, 3, 3, 3, 3}, 3)};
}

inline Estudo EstudoDe(size_t n)
{
    Estudo e;
    e.Titulo = QStringLiteral("Câmara fria 2");
    for (size_t i = 0; i < n; ++i) {
        AquisicaoEstudo a;
        a.Caminho = QStringLiteral("/nowhere/%1.mrl").arg(QChar('A' + int(i)));
        a.Posicao.Nome = QString(QChar('A' + int(i)));
        e.Aquisicoes.push_back(a);
    }
    return e;
}

inline std::vector<ColetaEstudo> EmMemoria(std::vector<COLETA> coletas)
{
    std::vector<ColetaEstudo> r;
    for (COLETA &c : coletas) {
        ColetaEstudo ce;
        ValoresComoGravados(c);
        ce.Coleta = std::move(c);
        ce.Lida = true;
        r.push_back(std::move(ce));
    }
    return r;
}

} // namespace teste
