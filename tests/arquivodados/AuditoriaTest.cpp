// The audit trail on SQLite and on the real PostgreSQL server: each record as written, the chain
// verified, a record changed behind the program's back named by the verification, and on the
// server a change or removal refused whoever asks.
#include "app/auditoria/AuditoriaDocumentos.h"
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
