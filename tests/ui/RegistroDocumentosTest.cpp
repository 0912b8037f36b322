// The registry of open documents: slots in opening order up to the limit, renumbered when a chart
// closes or is destroyed, and the active document as activation and closing move it.

#include "tests/ui/Ambiente.h"

#include "app/data/DocumentoColeta.h"
#include "app/views/CompanheirasDocumento.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UGrafico.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace {

class DocumentRegistry : public TesteJanelas {
protected:
    void TearDown() override
    {
        for (const QPointer<TFormGrafico> &g : graficos)
            delete g.data();
        graficos.clear();
        TesteJanelas::TearDown();
    }

    // Opens `n` charts on their own (outside any workspace) in the registry.
    void Abre(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto *g = registro.CriaGrafico();
            g->ArquivoSalvo(true); // closes without a question
            graficos.push_back(g);
            ASSERT_TRUE(registro.Registra(g));
        }
    }

    // The charts by the order they were opened in, slot by slot.
    std::vector<int> Ordem() const
    {
        std::vector<int> ordem;
        for (int s = 0; s < registro.Quantidade(); ++s)
            for (size_t k = 0; k < graficos.size(); ++k)
                if (graficos[k] == registro.Grafico(s))
                    ordem.push_back(int(k));
        return ordem;
    }

    RegistroDocumentos registro;
    std::vector<QPointer<TFormGrafico>> graficos;
};

enum class Acao { Ativa, Fecha, Destroi };
struct Passo {
    Acao acao;
    int grafico; // in opening order
};

struct CasoRegistro {
    const char *nome;
    int abertos;
    std::vector<Passo> passos;
    std::vector<int> ordem; // the charts left, slot by slot
    int ativo;              // −1 for none
};

TEST_F(DocumentRegistry, SlotsAndTheActiveDocumentFollowClosingAndActivation)
{
    const std::vector<CasoRegistro> casos = {
        {"the last one opened is active", 3, {}, {0, 1, 2}, 2},
        {"activation moves the active document", 3, {{Acao::Ativa, 0}}, {0, 1, 2}, 0},
        {"closing in the middle renumbers the later slots", 3, {{Acao::Fecha, 1}}, {0, 2}, 2},
        {"closing the active one hands it to the last slot",
         3,
         {{Acao::Ativa, 0}, {Acao::Fecha, 0}},
         {1, 2},
         2},
        {"closing another keeps the active one", 3, {{Acao::Ativa, 0}, {Acao::Fecha, 2}}, {0, 1}, 0},
        {"destroyed without closing leaves its slot", 3, {{Acao::Ativa, 1}, {Acao::Destroi, 1}}, {0, 2}, 2},
        {"closed and then destroyed leaves once", 3, {{Acao::Fecha, 0}, {Acao::Destroi, 0}}, {1, 2}, 2},
        {"closing every chart leaves none active", 2, {{Acao::Fecha, 1}, {Acao::Fecha, 0}}, {}, -1},
    };
    for (const CasoRegistro &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Abre(caso.abertos);
        for (const Passo &p : caso.passos) {
            TFormGrafico *g = graficos[size_t(p.grafico)];
            ASSERT_NE(g, nullptr);
            if (p.acao == Acao::Ativa)
                registro.Ativa(g);
            else if (p.acao == Acao::Fecha)
                g->close();
            else
                delete g;
        }
        ProcessaPendentes(); // a closed chart is freed later
        EXPECT_EQ(Ordem(), caso.ordem);
        for (int s = 0; s < registro.Quantidade(); ++s)
            EXPECT_EQ(registro.Grafico(s)->IndiceVetor(), s);
        EXPECT_EQ(registro.Ativo(), caso.ativo < 0 ? nullptr : graficos[size_t(caso.ativo)].data());
        TearDown();
        SetUp();
    }
}

TEST_F(DocumentRegistry, TheLimitRefusesOneMoreUntilASlotIsFree)
{
    Abre(LimiteGraficos);
    ASSERT_TRUE(registro.Cheio());
    EXPECT_EQ(registro.Quantidade(), LimiteGraficos);

    std::unique_ptr<TFormGrafico> excedente(registro.CriaGrafico());
    EXPECT_FALSE(registro.Registra(excedente.get()));
    EXPECT_EQ(registro.Quantidade(), LimiteGraficos);
    EXPECT_EQ(registro.Ativo(), graficos.back());
    EXPECT_EQ(excedente->IndiceVetor(), -1);
    EXPECT_EQ(registro.Grafico(LimiteGraficos), nullptr);

    delete graficos[100].data();
    EXPECT_EQ(registro.Grafico(100), graficos[101]);
    EXPECT_TRUE(registro.Registra(excedente.get()));
    EXPECT_EQ(excedente->IndiceVetor(), LimiteGraficos - 1);
    EXPECT_FALSE(registro.Registra(excedente.get())); // once only
    excedente.reset();
    EXPECT_EQ(registro.Quantidade(), LimiteGraficos - 1);
}

TEST_F(DocumentRegistry, TheOwnerGivesEachChartItsDocumentAndFreesItAfterTheWindows)
{
    TFormGrafico *g = registro.CriaGrafico();
    graficos.push_back(g);
    QPointer<DocumentoColeta> documento = g->Documento();
    ASSERT_TRUE(documento);
    EXPECT_EQ(documento->parent(), &registro.Abertos());
    EXPECT_EQ(registro.Abertos().Indice(documento), -1); // no slot before it is registered
    const CompanheirasDocumento companheiras = CriaCompanheiras(*documento, g->Faixa(), *g, nullptr);
    ASSERT_TRUE(registro.Registra(g, companheiras));
    EXPECT_EQ(registro.Abertos().Ativo(), documento.data());

    g->ArquivoSalvo(true);
    g->close();
    EXPECT_EQ(registro.Abertos().Quantidade(), 0); // closing the window closes the document
    EXPECT_TRUE(documento);                        // still there for the windows going with it
    ProcessaPendentes();
    EXPECT_FALSE(graficos.back());
    EXPECT_TRUE(companheiras.Todas().empty());
    EXPECT_FALSE(documento);

    // A chart never registered (its building failed) takes its document with it too.
    std::unique_ptr<TFormGrafico> recusado(registro.CriaGrafico());
    QPointer<DocumentoColeta> outro = recusado->Documento();
    recusado.reset();
    ProcessaPendentes();
    EXPECT_FALSE(outro);
}

} // namespace
