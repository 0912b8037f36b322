// The audit trail on SQLite and on the real PostgreSQL server: each record as written, the chain
// verified, a record changed behind the program's back named by the verification, and on the
// server a change or removal refused whoever asks.
#include "app/auditoria/AuditoriaDocumentos.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/Cp1252Qt.h"
#include "app/documentos/DocumentosAbertos.h"
#include "app/documentos/HistoricoDocumento.h"
#include "tests/arquivodados/BancosTeste.h"

#include <QDateTime>
#include <QProcess>

#include <fstream>

using namespace teste;

namespace {

class AuditoriaTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        endereco = NovoEndereco(GetParam(), pasta);
        ASSERT_TRUE(banco.Abre(endereco)) << banco.Erro().toStdString();
    }
    // A statement run directly on the database, as an administrator would.
    bool Direto(const QString &sql, QString *erro = nullptr)
    {
        QSqlQuery q(banco.Conexao());
        const bool ok = q.exec(sql);
        if (erro)
            *erro = q.lastError().text();
        return ok;
    }
    PastaTemporaria pasta;
    QString endereco;
    BancoArquivo banco;
};

const AcaoAuditoria kAcoes[] = {
    {QStringLiteral("download"),
     1001,
     QString(64, QLatin1Char('a')),
     QStringLiteral("/d/1001.mrl"),
     {},
     QStringLiteral("model 6, firmware 2.1, 60 readings"),
     {}},
    {QStringLiteral("document.mark"), 1001, QString(64, QLatin1Char('a')), QStringLiteral("/d/1001.mrl"),
     QStringLiteral(""), QStringLiteral("porta aberta \u00e0s 10h"), QStringLiteral("pedido da qualidade")},
    {QStringLiteral("document.comment"),
     std::nullopt,
     {},
     QStringLiteral("/d/x;y.mrl"),
     QStringLiteral("8:antes;"),
     QStringLiteral("'); DROP TABLE trilha; --"),
     {}},
    {QStringLiteral("export"),
     1002,
     QString(64, QLatin1Char('b')),
     QStringLiteral("/d/1002.csv"),
     {},
     QStringLiteral("csv"),
     {}},
};

TEST_P(AuditoriaTest, EachRecordKeepsWhatWasDoneWhoWhenAndTheChain)
{
    TrilhaAuditoria trilha(banco);
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-1);
    for (const AcaoAuditoria &a : kAcoes)
        ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    const auto lidos = trilha.Lista();
    ASSERT_TRUE(lidos);
    ASSERT_EQ(lidos->size(), std::size(kAcoes));
    QString anterior = HashInicialTrilha();
    for (size_t i = 0; i < lidos->size(); ++i) {
        const RegistroAuditoria &r = (*lidos)[i];
        const AcaoAuditoria &a = kAcoes[i];
        SCOPED_TRACE(a.Acao.toStdString());
        EXPECT_EQ(r.Dados.Acao, a.Acao);
        EXPECT_EQ(r.Dados.NumeroSerie, a.NumeroSerie);
        EXPECT_EQ(r.Dados.Sha256Coleta, a.Sha256Coleta);
        EXPECT_EQ(r.Dados.Caminho, a.Caminho);
        EXPECT_EQ(r.Dados.Anterior, a.Anterior);
        EXPECT_EQ(r.Dados.Novo, a.Novo);
        EXPECT_EQ(r.Dados.Motivo, a.Motivo);
        EXPECT_EQ(r.Estacao, EstacaoAtual());
        // The server's role, or the account that runs the test.
        EXPECT_EQ(r.Usuario, GetParam() == TipoBanco::SQLite ? UsuarioAtual() : QStringLiteral("mirelo"));
        const QDateTime quando = QDateTime::fromString(r.Instante, Qt::ISODateWithMs);
        ASSERT_TRUE(quando.isValid()) << r.Instante.toStdString();
        EXPECT_EQ(quando.offsetFromUtc(), 0);
        EXPECT_GE(quando, antes);
        EXPECT_LE(quando, QDateTime::currentDateTimeUtc().addSecs(1));
        EXPECT_EQ(r.DeslocamentoSegundos, QDateTime::currentDateTime().offsetFromUtc());
        EXPECT_EQ(r.HashAnterior, anterior);
        EXPECT_EQ(r.Hash, HashRegistro(r)) << "the program and the server hash the same content";
        anterior = r.Hash;
    }
    const auto v = trilha.Verifica();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->Integra) << v->Motivo.toStdString();
    EXPECT_EQ(v->Registros, qint64(std::size(kAcoes)));

    FiltroAuditoria f;
    f.NumeroSerie = 1001;
    EXPECT_EQ(trilha.Lista(f)->size(), 2u);
    f = {};
    f.Arquivo = QString(64, QLatin1Char('b'));
    ASSERT_EQ(trilha.Lista(f)->size(), 1u);
    EXPECT_EQ(trilha.Lista(f)->front().Dados.Acao, QStringLiteral("export"));
    f = {};
    f.Usuario = QStringLiteral("ninguem");
    EXPECT_TRUE(trilha.Lista(f)->empty());
    f = {};
    f.De = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate);
    EXPECT_TRUE(trilha.Lista(f)->empty());
}

// The action filter takes a whole name or the start of one, compared as it is: the '_' and '%'
// of a LIKE pattern are no wildcards here, and a quote is only text.
TEST_P(AuditoriaTest, TheActionFilterTakesANameOrItsStartAsText)
{
    TrilhaAuditoria trilha(banco);
    for (const AcaoAuditoria &a : kAcoes)
        ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    AcaoAuditoria desfeita = kAcoes[1];
    desfeita.Acao = QStringLiteral("document.mark.undo");
    ASSERT_TRUE(trilha.Registra(desfeita)) << trilha.Erro().toStdString();
    const struct {
        const char *acao;
        std::optional<int> serie;
        std::vector<qint64> ids;
    } casos[] = {
        {"document.", std::nullopt, {2, 3, 5}},
        {"document.mark", std::nullopt, {2, 5}},
        {"document.mark.undo", std::nullopt, {5}},
        {"doc", 1001, {2, 5}},
        {"export", std::nullopt, {4}},
        {"document_", std::nullopt, {}},
        {"%", std::nullopt, {}},
        {"'; DELETE FROM trilha; --", std::nullopt, {}},
        {"Download", std::nullopt, {}},
        {"download.", std::nullopt, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.acao);
        FiltroAuditoria f;
        f.Acao = QString::fromUtf8(c.acao);
        f.NumeroSerie = c.serie;
        const auto lidos = trilha.Lista(f);
        ASSERT_TRUE(lidos) << trilha.Erro().toStdString();
        std::vector<qint64> ids;
        for (const RegistroAuditoria &r : *lidos)
            ids.push_back(r.Id);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(trilha.Lista()->size(), std::size(kAcoes) + 1);
}

// A record changed, or one removed, behind the program's back: the first one that no longer fits
// is named. On the server only a superuser who turns the refusing trigger off gets that far.
TEST_P(AuditoriaTest, VerificationNamesTheFirstRecordThatDoesNotFit)
{
    TrilhaAuditoria trilha(banco);
    for (int i = 0; i < 3; ++i)
        for (const AcaoAuditoria &a : kAcoes)
            ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    const bool sqlite = GetParam() == TipoBanco::SQLite;
    const QString abre = sqlite ? QStringLiteral("DROP TRIGGER trilha_sem_alteracao")
                                : QStringLiteral("ALTER TABLE trilha DISABLE TRIGGER trilha_imutavel");
    ASSERT_TRUE(Direto(abre));
    ASSERT_TRUE(Direto(QStringLiteral("UPDATE trilha SET valor_novo = 'outro' WHERE id = 6")));
    auto v = trilha.Verifica();
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->Integra);
    EXPECT_EQ(v->PrimeiroInvalido, 6);
    EXPECT_TRUE(v->Motivo.contains(QStringLiteral("6"))) << v->Motivo.toStdString();

    // A record removed: the next one's link no longer fits.
    ASSERT_TRUE(
        Direto(QStringLiteral("UPDATE trilha SET valor_novo = '%1' WHERE id = 6").arg(kAcoes[1].Novo)));
    ASSERT_TRUE(trilha.Verifica()->Integra) << "the value put back";
    if (sqlite)
        ASSERT_TRUE(Direto(QStringLiteral("DROP TRIGGER trilha_sem_remocao")));
    ASSERT_TRUE(Direto(QStringLiteral("DELETE FROM trilha WHERE id = 3")));
    v = trilha.Verifica();
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->Integra);
    EXPECT_EQ(v->PrimeiroInvalido, 4);
}

TEST_P(AuditoriaTest, RecordsAreNeitherChangedNorRemoved)
{
    TrilhaAuditoria trilha(banco);
    ASSERT_TRUE(trilha.Registra(kAcoes[0])) << trilha.Erro().toStdString();
    // The test server's role is its superuser: refused all the same.
    QString erro;
    EXPECT_FALSE(Direto(QStringLiteral("UPDATE trilha SET motivo = 'x'"), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("cannot be"))) << erro.toStdString();
    EXPECT_FALSE(Direto(QStringLiteral("DELETE FROM trilha"), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("cannot be"))) << erro.toStdString();
    if (GetParam() == TipoBanco::PostgreSQL)
        EXPECT_FALSE(Direto(QStringLiteral("TRUNCATE trilha")));
    EXPECT_EQ(trilha.Lista()->size(), 1u);
    EXPECT_TRUE(trilha.Verifica()->Integra);
}

// Every command of an open document, done and undone, leaves its record in the archive the
// settings name, with the document's file, the logger and the values before and after it.
TEST_P(AuditoriaTest, EachDocumentCommandDoneOrUndoneIsRecorded)
{
    const std::string ini = pasta / "MIRELO_II.INI";
    std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=" << endereco.toStdString() << "\r\n";
    qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini));

    DocumentosAbertos abertos;
    InstalaAuditoriaDocumentos(abertos);
    DocumentoColeta d;
    AmostraColeta amostra;
    amostra.serie = 2024;
    ASSERT_TRUE(d.Recebe(ColetaAmostra(amostra)));
    const std::string arquivo = pasta / "doc.mrl";
    ASSERT_TRUE(d.Grava(arquivo));
    d.DefineArquivo(QString::fromStdString(arquivo)); // as the chart window does on a save
    ASSERT_TRUE(abertos.Abre(&d));
    HistoricoDocumento &h = HistoricoDocumento::De(d);
    FonteMarcas fonte;
    fonte.Nome = "DejaVu Sans";
    fonte.Tamanho = 10;
    ASSERT_TRUE(h.DefineMarca(2, 1, QStringParaCp1252(QStringLiteral("porta aberta às 10h")).toStdString(),
                              fonte, 0));
    h.Pilha().undo();
    // Typed a key at a time: one record for the run, from the text before it to the text after.
    for (const char *texto : {"L", "Lo", "Lot", "Lote", "Lote 4", "Lote 42"})
        h.DefineComentario(texto);
    ConcluiAuditoriaDocumentos(abertos);

    TrilhaAuditoria trilha(banco);
    const auto lidos = trilha.Lista();
    qunsetenv("MIRELO_II_INI");
    ASSERT_TRUE(lidos);
    struct Esperado {
        const char *acao;
        QString anterior, novo;
    };
    const QString marca = QStringLiteral("reading 3, channel 1: ");
    const Esperado esperados[] = {
        {"document.mark", marca, marca + QStringLiteral("porta aberta às 10h")},
        {"document.mark.undo", marca + QStringLiteral("porta aberta às 10h"), marca},
        {"document.comment", QStringLiteral("Comentario"), QStringLiteral("Lote 42")},
    };
    ASSERT_EQ(lidos->size(), std::size(esperados));
    for (size_t i = 0; i < lidos->size(); ++i) {
        const AcaoAuditoria &a = (*lidos)[i].Dados;
        SCOPED_TRACE(esperados[i].acao);
        EXPECT_EQ(a.Acao, QLatin1String(esperados[i].acao));
        EXPECT_EQ(a.Anterior, esperados[i].anterior);
        EXPECT_EQ(a.Novo, esperados[i].novo);
        EXPECT_EQ(a.NumeroSerie, 2024);
        EXPECT_EQ(a.Caminho.toStdString(), arquivo);
        EXPECT_EQ(a.Sha256Coleta.size(), 64);
    }
    EXPECT_TRUE(trilha.Verifica()->Integra);
}

// Before a change: with EXIGE_MOTIVO=1 the question is put unless a reason is given already, a
// cancelled or blank answer stops the change, and the reason goes into the records of that change
// only, including a comment written after the typing pauses.
TEST_P(AuditoriaTest, AChangeGoesAheadOnlyWithTheReasonTheSettingsAskFor)
{
    const std::string ini = pasta / "MIRELO_II.INI";
    auto configura = [&](int exige) {
        std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=" << endereco.toStdString()
                           << "\r\n[AUDITORIA]\r\nEXIGE_MOTIVO=" << exige << "\r\n";
    };
    qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini));
    QStringList perguntas;
    std::optional<QString> resposta;
    InstalaPerguntaMotivo([&](const QString &alteracao) {
        perguntas << alteracao;
        return resposta;
    });
    const struct {
        const char *caso;
        int exige;
        const char *daExecucao; // mirelo-cli --reason
        std::optional<QString> resposta;
        bool feita;
        bool perguntou;
        const char *motivo; // of the record written while the change is made
    } casos[] = {
        {"not required", 0, "", std::nullopt, true, false, ""},
        {"given by the run", 1, "pedido do cliente", std::nullopt, true, false, "pedido do cliente"},
        {"cancelled", 1, "", std::nullopt, false, true, ""},
        {"blank", 1, "", QStringLiteral("   "), false, true, ""},
        {"given", 1, "", QStringLiteral(" lote 42 "), true, true, "lote 42"},
    };
    TrilhaAuditoria trilha(banco);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        configura(c.exige);
        DefineMotivoAuditoria(QString::fromUtf8(c.daExecucao));
        perguntas.clear();
        resposta = c.resposta;
        const size_t antes = trilha.Lista()->size();
        {
            const auto motivo = AntesDeAlterar(QStringLiteral("Salvar a.mrl"));
            ASSERT_EQ(motivo.has_value(), c.feita);
            EXPECT_EQ(perguntas, c.perguntou ? QStringList{QStringLiteral("Salvar a.mrl")} : QStringList{});
            if (motivo) {
                EXPECT_TRUE(AntesDeAlterar(QStringLiteral("part of it")).has_value());
                EXPECT_EQ(perguntas.size(), c.perguntou ? 1 : 0) << "a change within it is not asked again";
                ASSERT_TRUE(RegistraAuditoria({QStringLiteral("save"), 7, {}, {}, {}, {}, {}}));
            }
        }
        const auto lidos = trilha.Lista();
        ASSERT_EQ(lidos->size(), antes + (c.feita ? 1 : 0));
        if (c.feita)
            EXPECT_EQ(lidos->back().Dados.Motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(MotivoAuditoria(), QString::fromUtf8(c.daExecucao)) << "the run's reason back afterwards";
    }
    DefineMotivoAuditoria({});

    // A comment typed with a reason is written after the typing, the reason long gone: kept.
    configura(1);
    DocumentosAbertos abertos;
    InstalaAuditoriaDocumentos(abertos);
    DocumentoColeta d;
    ASSERT_TRUE(d.Recebe(ColetaAmostra({})));
    ASSERT_TRUE(abertos.Abre(&d));
    {
        const MotivoAlteracao motivo(QStringLiteral("correção do lote"));
        HistoricoDocumento::De(d).DefineComentario("Lote 43");
    }
    ConcluiAuditoriaDocumentos(abertos);
    const auto lidos = trilha.Lista();
    ASSERT_FALSE(lidos->empty());
    EXPECT_EQ(lidos->back().Dados.Acao, QStringLiteral("document.comment"));
    EXPECT_EQ(lidos->back().Dados.Motivo, QStringLiteral("correção do lote"));

    InstalaPerguntaMotivo({});
    EXPECT_FALSE(AntesDeAlterar(QStringLiteral("x"))) << "nobody to ask: not made";
    qunsetenv("MIRELO_II_INI");
}

INSTANTIATE_TEST_SUITE_P(Bancos, AuditoriaTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         NomeBanco);

TEST(InstanteAuditoria, ShownInTheWorkstationsZoneWithItsOffset)
{
    RegistroAuditoria r;
    r.Instante = QStringLiteral("2027-01-02T22:35:00.000Z");
    r.DeslocamentoSegundos = -3 * 3600;
    EXPECT_EQ(r.InstanteLocal(), QStringLiteral("02/01/2027 19:35:00 \u221203:00"));
    r.DeslocamentoSegundos = 5 * 3600 + 30 * 60;
    EXPECT_EQ(r.InstanteLocal(), QStringLiteral("03/01/2027 04:05:00 +05:30"));
}

} // namespace
