/*
 * Derives a list of logger configurations from one base, copying it and then overriding whatever
 * must differ per logger. Entry 0 keeps everything but its name; later entries drop what belongs
 * to the base's model or identity, so Simulador fills in defaults.
 */
#include "tools/simulator/Varios.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace mirelo::sim {

std::vector<Configuracao> configuracoesVarias(const Configuracao &base, int quantidade)
{
    // Models with memories of different sizes and one or two channels.
    static const uint8_t kModelos[] = {5, 0, 16, 3, 7, 4, 2, 1};
    std::vector<Configuracao> lista;
    for (int i = 0; i < quantidade; ++i) {
        Configuracao c = base;
        if (quantidade > 1)
            c.nome = base.nome + "-" + std::to_string(i + 1);
        if (i > 0) {
            c.numeroSerie = base.numeroSerie + uint32_t(i);
            // Zero makes the address follow the new serial number; a copied fixed address would be
            // shared by several loggers.
            c.endereco = 0;
            // The round repeats after eight: loggers 1 and 9 both get model 5.
            c.modelo = kModelos[(i - 1) % std::size(kModelos)];
            c.palavras.clear();
            c.titulo.clear();
            c.arquivoEstado.clear();
            Cenario &s = c.cenario;
            s.tamanhoMemoria = 0;
            s.canais =
                c.modelo == 3 || c.modelo == 4 || c.modelo == 5 || c.modelo == 6 || c.modelo == 16 ? 2 : 1;
            for (int k = 0; k < 2; ++k) {
                const double periodo = s.onda[k].periodo;
                s.onda[k] = Simulador::ondaPadrao(c.modelo, k + 1);
                s.onda[k].periodo = periodo;
                s.onda[k].ruido = s.onda[k].amplitude / 20;
                // Seeds differ per logger and channel: i = 1 gives 3 and 4, i = 2 gives 5 and 6.
                s.onda[k].semente = uint32_t(i * 2 + k + 1);
            }
            // The first run starts earlier and ends as before: each logger holds its own readings.
            if (!s.corridas.empty()) {
                Corrida &r = s.corridas.front();
                const uint32_t extra = uint32_t(37 * i);
                // With i = 2 and a 60 s interval, 74 extra acquisitions move the start back 4440
                // s. The min stops the unsigned start from wrapping below zero.
                r.inicio -= std::min(r.inicio, extra * s.intervalo);
                r.aquisicoes += extra;
            }
        }
        lista.push_back(std::move(c));
    }
    return lista;
}

} // namespace mirelo::sim
