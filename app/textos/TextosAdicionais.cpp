/*
 * Keeps the list of added text groups and the language they answer in. Procura and UltimoGrupo
 * scan the list, which TabelaAdicional uses to load the groups; the language is a separate atomic
 * index read at each lookup.
 */
#include "app/textos/TextosAdicionais.h"

#include <atomic>

namespace TextosAdicionais {

extern const Grupo Geral;
extern const Grupo Aparencia;
extern const Grupo Armazenamento;
extern const Grupo ArquivoDados;
extern const Grupo Relatorio;
extern const Grupo Configuracao;
extern const Grupo Perfis;
extern const Grupo Vistas;
extern const Grupo Portas;
extern const Grupo Gravacao;
extern const Grupo Alertas;
extern const Grupo Estudo;
extern const Grupo Contagens;
extern const Grupo Registro;
extern const Grupo Edicao;
extern const Grupo Auditoria;
extern const Grupo Assinaturas;
extern const Grupo JanelaTrilha;
extern const Grupo ExibicaoAssinaturas;
extern const Grupo Diario;

namespace {

// In number order.
const Grupo *const Lista[] = {
    &Geral,
    &Aparencia,
    &Armazenamento,
    &ArquivoDados,
    &Relatorio,
    &Configuracao,
    &Perfis,
    &Vistas,
    &Gravacao,
    &Portas,
    &Alertas,
    &Estudo,
    &Contagens,
    &Registro,
    &Edicao,
    &Auditoria,
    &Assinaturas,
    &JanelaTrilha,
    &ExibicaoAssinaturas,
    &Diario,
};

std::atomic<int> idiomaAtual{0};

} // namespace

const Grupo *Procura(int grupo)
{
    for (const Grupo *g : Lista)
        if (g->numero == grupo)
            return g;
    return nullptr;
}

int UltimoGrupo()
{
    // Starting at 16 makes a loop from PrimeiroGrupo empty when there are no groups.
    int ultimo = PrimeiroGrupo - 1;
    for (const Grupo *g : Lista)
        ultimo = g->numero > ultimo ? g->numero : ultimo;
    return ultimo;
}

void DefineIdioma(int idioma)
{
    // Storing only 0 to 4 lets readers index by language without a check: 7 and -1 both become 1.
    // Relaxed order is enough because no other data depends on this value.
    idiomaAtual.store(idioma >= 0 && idioma < Idiomas ? idioma : 1, std::memory_order_relaxed);
}

int Idioma()
{
    return idiomaAtual.load(std::memory_order_relaxed);
}

} // namespace TextosAdicionais
