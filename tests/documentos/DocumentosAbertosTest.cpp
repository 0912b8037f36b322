// The owner of the open documents without any window: slots in opening order up to the limit,
// renumbering when one closes or is destroyed, the active document, each one's visible range.

#include "app/data/DocumentoColeta.h"
#include "app/documentos/DocumentosAbertos.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DocumentosAbertos, SlotsInOpeningOrderRenumberedWhenOneLeaves)
{
    DocumentosAbertos abertos;
    int alterado = 0;
    std::vector<DocumentoColeta *> ativos;
    QObject::connect(&abertos, &DocumentosAbertos::Alterado, [&] { ++alterado; });
    QObject::connect(&abertos, &DocumentosAbertos::AtivoAlterado,
                     [&](DocumentoColeta *d) { ativos.push_back(d); });
    DocumentoColeta a, b, c;
    EXPECT_EQ(abertos.Ativo(), nullptr);
    ASSERT_TRUE(abertos.Abre(&a));
    ASSERT_TRUE(abertos.Abre(&b));
    ASSERT_TRUE(abertos.Abre(&c));
    EXPECT_FALSE(abertos.Abre(&b)); // once only
    EXPECT_FALSE(abertos.Abre(nullptr));
    EXPECT_EQ(abertos.Quantidade(), 3);
    EXPECT_EQ(alterado, 3);
    EXPECT_EQ(abertos.Ativo(), &c); // the one opened last
    EXPECT_EQ(abertos.Indice(&b), 1);

    abertos.Ativa(&a);
    EXPECT_EQ(abertos.Ativo(), &a);
    DocumentoColeta fora;
    abertos.Ativa(&fora); // not open: nothing
    EXPECT_EQ(abertos.Ativo(), &a);

    abertos.Fecha(&b); // the later one moves down
    EXPECT_EQ(abertos.Documento(0), &a);
    EXPECT_EQ(abertos.Documento(1), &c);
    EXPECT_EQ(abertos.Documento(2), nullptr);
    EXPECT_EQ(abertos.Indice(&b), -1);
    EXPECT_EQ(abertos.Ativo(), &a); // another one leaving keeps the active one
    abertos.Fecha(&a);              // the active one leaving: the last slot becomes active
    EXPECT_EQ(abertos.Ativo(), &c);
    abertos.Fecha(&fora);
    abertos.Fecha(&c);
    EXPECT_EQ(abertos.Ativo(), nullptr);
    EXPECT_EQ(abertos.Quantidade(), 0);
    EXPECT_EQ(ativos, (std::vector<DocumentoColeta *>{&a, &b, &c, &a, &c, nullptr}));
}

TEST(DocumentosAbertos, ADestroyedDocumentLeavesItsSlot)
{
    DocumentosAbertos abertos;
    DocumentoColeta a;
    auto b = std::make_unique<DocumentoColeta>();
    abertos.Abre(&a);
    abertos.Abre(b.get());
    b.reset();
    EXPECT_EQ(abertos.Quantidade(), 1);
    EXPECT_EQ(abertos.Ativo(), &a);
}

TEST(DocumentosAbertos, TwoHundredSlotsAtMost)
{
    DocumentosAbertos abertos;
    std::vector<std::unique_ptr<DocumentoColeta>> documentos;
    for (int i = 0; i < LimiteDocumentos; ++i) {
        documentos.push_back(std::make_unique<DocumentoColeta>());
        ASSERT_TRUE(abertos.Abre(documentos.back().get()));
    }
    EXPECT_TRUE(abertos.Cheio());
    DocumentoColeta mais;
    EXPECT_FALSE(abertos.Abre(&mais));
    EXPECT_EQ(abertos.Quantidade(), LimiteDocumentos);
    EXPECT_EQ(abertos.Ativo(), documentos.back().get());
    documentos.front().reset();
    EXPECT_TRUE(abertos.Abre(&mais));
    EXPECT_EQ(abertos.Indice(&mais), LimiteDocumentos - 1);
}

TEST(DocumentosAbertos, TheVisibleRangeIsPlainDataItsFollowersHear)
{
    DocumentosAbertos abertos;
    DocumentoColeta a, b;
    abertos.Abre(&a);
    abertos.Abre(&b);
    std::vector<std::pair<DocumentoColeta *, FaixaTempo>> ouvidas;
    QObject::connect(&abertos, &DocumentosAbertos::FaixaAlterada,
                     [&](DocumentoColeta *d, const FaixaTempo &f) {
                         ouvidas.push_back({d, f});
                     });
    abertos.DefineFaixa(&a, {45352.0, 45353.0});
    abertos.DefineFaixa(&a, {45352.0, 45353.0}); // the same: nobody is told
    abertos.DefineFaixa(&b, {1, 2});
    DocumentoColeta fora;
    abertos.DefineFaixa(&fora, {1, 2});
    EXPECT_EQ(abertos.Faixa(&a), (FaixaTempo{45352.0, 45353.0}));
    EXPECT_EQ(abertos.Faixa(&fora), FaixaTempo{});
    ASSERT_EQ(ouvidas.size(), 2u);
    EXPECT_EQ(ouvidas[0].first, &a);
    EXPECT_EQ(ouvidas[1].second, (FaixaTempo{1, 2}));
}

TEST(DocumentosAbertos, ADocumentMadeHereLivesUntilTheTurnItIsLetGoEnds)
{
    static int argc = 1;
    static char nome[] = "documentos_test";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    auto abertos = std::make_unique<DocumentosAbertos>();
    QPointer<DocumentoColeta> feito = abertos->Cria();
    ASSERT_TRUE(feito);
    EXPECT_EQ(abertos->Quantidade(), 0); // no slot until it is opened
    EXPECT_EQ(abertos->Ativo(), nullptr);
    ASSERT_TRUE(abertos->Abre(feito));
    DocumentoColeta proprio; // a document the owner did not make stays its maker's
    ASSERT_TRUE(abertos->Abre(&proprio));

    abertos->Libera(feito);
    EXPECT_EQ(abertos->Indice(feito), -1);
    EXPECT_EQ(abertos->Ativo(), &proprio);
    EXPECT_TRUE(feito) << "a window going in this same turn may still read it";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(feito);

    abertos->Libera(&proprio);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(abertos->Quantidade(), 0);
    EXPECT_EQ(proprio.Nome(), QString()); // still there to be read

    // Never let go: the documents go with their owner, open or not.
    QPointer<DocumentoColeta> aberto = abertos->Cria(), solto = abertos->Cria();
    abertos->Abre(aberto);
    abertos.reset();
    EXPECT_FALSE(aberto);
    EXPECT_FALSE(solto);
}

} // namespace
