// The journal of trail records on SQLite and on the real PostgreSQL server: records taken while
// the archive is out of reach wait in the journal and reach the archive later, in order, with
// their own instants and marked late; a journal line is written once even when the journal
// outlives its write; the background writer keeps the order and never loses what it could not
// write.
#include "app/auditoria/DiarioAuditoria.h"
#include "app/auditoria/FilaAuditoria.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "tests/arquivodados/BancosTeste.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <fstream>
#include <sys/stat.h>

using namespace teste;

namespace {

const AcaoAuditoria kAcoes[] = {
    {QStringLiteral("download"), 1001, {}, {}, {}, QStringLiteral("model 6, firmware 2.1, 60 readings"), {}},
    {QStringLiteral("save"), 1001, QString(64, QLatin1Char('a')), QStringLiteral("/d/1001.mrl"), {}, {}, {}},
    {QStringLiteral("document.mark"), 1001, QString(64, QLatin1Char('a')), QStringLiteral("/d/1001.mrl"),
     QStringLiteral(""), QStringLiteral("porta aberta \u00e0s 10h"), QStringLiteral("pedido da qualidade")},
    {QStringLiteral("export"),
     1001,
     QString(64, QLatin1Char('a')),
     QStringLiteral("/d/1001.mrl"),
     {},
     QStringLiteral("/d/1001.csv (CSV)"),
     {}},
};

class DiarioTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        const std::string ini = pasta / "MIRELO_II.INI";
        std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=" << arquivo.Endereco().toStdString() << "\r\n";
        qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini));
    }
    void TearDown() override { qunsetenv("MIRELO_II_INI"); }

    // The journal's lines as JSON objects.
    static std::vector<QJsonObject> Linhas()
    {
        QFile f(CaminhoDiarioAuditoria());
        std::vector<QJsonObject> linhas;
        if (!f.open(QIODevice::ReadOnly))
            return linhas;
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty())
                linhas.push_back(QJsonDocument::fromJson(l).object());
        return linhas;
    }
    std::vector<RegistroAuditoria> Trilha()
    {
        BancoArquivo banco;
        EXPECT_TRUE(banco.Abre(arquivo.Endereco())) << banco.Erro().toStdString();
        TrilhaAuditoria trilha(banco);
        const auto v = trilha.Verifica();
        EXPECT_TRUE(v && v->Integra) << (v ? v->Motivo.toStdString() : trilha.Erro().toStdString());
        return trilha.Lista().value_or(std::vector<RegistroAuditoria>{});
    }
    static QString Agora() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

    PastaTemporaria pasta;
    ArquivoInterrompido arquivo{GetParam(), pasta};
};

TEST_P(DiarioTest, RecordsWaitInTheJournalAndReachTheArchiveLateWithTheirOwnInstants)
{
    for (size_t i = 0; i < 3; ++i) {
        QString erro;
        bool noDiario = false;
        ASSERT_TRUE(RegistraAuditoria(kAcoes[i], &erro, {}, &noDiario)) << erro.toStdString();
        EXPECT_TRUE(noDiario);
        EXPECT_TRUE(erro.contains(CaminhoDiarioAuditoria())) << erro.toStdString();
        QThread::msleep(5);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(CaminhoDiarioAuditoria()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the user's own";
    const std::vector<QJsonObject> linhas = Linhas();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_FALSE(DescarregaDiario().Pendentes == 0) << "still out of reach";

    QThread::msleep(20);
    arquivo.Volta();
    const QString volta = Agora();
    // The next record takes the journal's waiting ones with it, in front of it.
    QString erro;
    bool noDiario = true;
    ASSERT_TRUE(RegistraAuditoria(kAcoes[3], &erro, {}, &noDiario)) << erro.toStdString();
    EXPECT_FALSE(noDiario);
    EXPECT_FALSE(QFile::exists(CaminhoDiarioAuditoria())) << "emptied";

    const std::vector<RegistroAuditoria> registros = Trilha();
    ASSERT_EQ(registros.size(), 4u);
    const bool sqlite = GetParam() == TipoBanco::SQLite;
    for (size_t i = 0; i < registros.size(); ++i) {
        const RegistroAuditoria &r = registros[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Dados.Acao, kAcoes[i].Acao);
        EXPECT_EQ(r.Dados.Novo, kAcoes[i].Novo);
        EXPECT_EQ(r.Dados.Motivo, kAcoes[i].Motivo);
        EXPECT_EQ(r.Usuario, sqlite ? UsuarioAtual() : QStringLiteral("mirelo")) << "the server's role";
        EXPECT_EQ(r.Hash, HashRegistro(r)) << "the program and the server hash a late record alike";
        if (i == 3) {
            EXPECT_FALSE(r.Atrasado());
            EXPECT_GE(r.Instante, volta);
            continue;
        }
        EXPECT_TRUE(r.Atrasado());
        EXPECT_EQ(r.DiarioId, linhas[i]["id"].toString());
        EXPECT_EQ(r.Instante, linhas[i]["instant"].toString()) << "its own instant";
        EXPECT_LT(r.Instante, volta);
        EXPECT_GE(r.GravadoEm, volta);
        EXPECT_EQ(r.UsuarioDiario, UsuarioAtual());
        EXPECT_EQ(r.Estacao, EstacaoAtual());
    }
}

// The program stopped after writing the journal's records and before emptying it: the next time
// finds them in the trail and writes only what is new.
TEST_P(DiarioTest, AJournalLineIsWrittenOnceWhateverStoppedInBetween)
{
    for (size_t i = 0; i < 2; ++i)
        ASSERT_TRUE(AnotaNoDiario(RegistroAgora(kAcoes[i]), arquivo.Endereco()));
    QFile f(CaminhoDiarioAuditoria());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray copia = f.readAll();
    f.close();

    arquivo.Volta();
    ResultadoDiario r = DescarregaDiario();
    EXPECT_EQ(r.Gravados, 2) << r.Erro.toStdString();
    EXPECT_EQ(r.Pendentes, 0);
    ASSERT_FALSE(QFile::exists(CaminhoDiarioAuditoria()));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(copia);
    f.close();
    ASSERT_TRUE(AnotaNoDiario(RegistroAgora(kAcoes[2]), arquivo.Endereco()));
    r = DescarregaDiario();
    EXPECT_EQ(r.JaPresentes, 2);
    EXPECT_EQ(r.Gravados, 1) << r.Erro.toStdString();
    EXPECT_FALSE(QFile::exists(CaminhoDiarioAuditoria()));
    const std::vector<RegistroAuditoria> registros = Trilha();
    ASSERT_EQ(registros.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(registros[i].Dados.Acao, kAcoes[i].Acao);
}

// Each record goes to the archive it was meant for: one that is back takes its own, one still out
// of reach keeps its own waiting, and a line that cannot be read is kept, never dropped.
TEST_P(DiarioTest, EachArchiveTakesOnlyItsOwnRecords)
{
    const QString longe =
        QStringLiteral("sqlite:") + QString::fromStdString(pasta / "longe/x/archive.sqlite");
    std::filesystem::create_directories(pasta / "longe/x/archive.sqlite");
    ASSERT_TRUE(AnotaNoDiario(RegistroAgora(kAcoes[0]), longe));
    ASSERT_TRUE(AnotaNoDiario(RegistroAgora(kAcoes[1]), arquivo.Endereco()));
    {
        std::ofstream(QFile::encodeName(CaminhoDiarioAuditoria()).toStdString(), std::ios::app)
            << "{\"id\": \"truncated\n";
    }
    arquivo.Volta();
    const ResultadoDiario r = DescarregaDiario();
    EXPECT_EQ(r.Gravados, 1);
    EXPECT_EQ(r.Pendentes, 1);
    EXPECT_EQ(r.Ilegiveis, 1);
    EXPECT_FALSE(r.Erro.isEmpty());
    const std::vector<QJsonObject> ficam = Linhas();
    ASSERT_EQ(ficam.size(), 2u);
    EXPECT_EQ(ficam[0]["action"].toString(), kAcoes[0].Acao);
    ASSERT_EQ(Trilha().size(), 1u);
    EXPECT_EQ(Trilha()[0].Dados.Acao, kAcoes[1].Acao);
    EXPECT_TRUE(DiarioTemPendentes(longe));
    EXPECT_FALSE(DiarioTemPendentes(arquivo.Endereco()));
}

// The program's writer: records queued in order, the ones it cannot write put in the journal, and
// at the end what is still queued goes straight there once the archive was found out of reach.
TEST_P(DiarioTest, TheBackgroundWriterKeepsTheOrderAndLosesNothing)
{
    IniciaAuditoriaEmFundo();
    EXPECT_TRUE(AnotaAuditoria(kAcoes[0]));
    AguardaAuditoriaEmFundo();
    EXPECT_TRUE(AnotaAuditoria(kAcoes[1]));
    EncerraAuditoriaEmFundo();
    ASSERT_EQ(Linhas().size(), 2u);

    arquivo.Volta();
    IniciaAuditoriaEmFundo(); // its first work: the journal
    EXPECT_TRUE(AnotaAuditoria(kAcoes[2]));
    AguardaAuditoriaEmFundo();
    EncerraAuditoriaEmFundo();
    EXPECT_TRUE(AnotaAuditoria(kAcoes[3])) << "written at once again once the writer stops";
    EXPECT_TRUE(Linhas().empty());
    const std::vector<RegistroAuditoria> registros = Trilha();
    ASSERT_EQ(registros.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(registros[i].Dados.Acao, kAcoes[i].Acao);
        EXPECT_EQ(registros[i].Atrasado(), i < 2) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, DiarioTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         NomeBanco);

// What a client sends is not what the server keeps: an on-time record gets the server's instant,
// a late one keeps its own, every one gets the server's role as its user (the journal's account
// is kept beside it), a journal id is taken once, and a late record without a UTC instant is
// refused.
TEST(DiarioServidor, TheServerTrustsAClientInstantOnlyForALateRecordAndNeverItsUser)
{
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(NovoBancoPostgres())) << banco.Erro().toStdString();
    const QString antigo = QStringLiteral("2001-01-01T00:00:00.000Z");
    struct Caso {
        const char *nome;
        QString diario, instante;
        bool aceito;
        int linhas; // rows in the trail afterwards
    };
    const Caso casos[] = {
        {"on time", {}, antigo, true, 1},
        {"late", QStringLiteral("j1"), antigo, true, 2},
        {"late again", QStringLiteral("j1"), antigo, true, 2},
        {"late without an instant", QStringLiteral("j2"), QStringLiteral("ontem"), false, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q(banco.Conexao());
        q.prepare(
            QStringLiteral("INSERT INTO trilha (instante, deslocamento_s, usuario, nome_usuario, estacao, "
                           "acao, sha256_coleta, caminho, valor_anterior, valor_novo, motivo, hash_anterior, "
                           "hash, diario_id, usuario_diario) VALUES (?, 0, 'outro', '', 'w', 'save', '', '', "
                           "'', '', '', '', '', ?, 'outro')"));
        q.addBindValue(c.instante);
        q.addBindValue(c.diario.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.diario));
        EXPECT_EQ(q.exec(), c.aceito) << q.lastError().text().toStdString();
        QSqlQuery n(banco.Conexao());
        ASSERT_TRUE(n.exec(QStringLiteral("SELECT count(*) FROM trilha")) && n.next());
        EXPECT_EQ(n.value(0).toInt(), c.linhas);
    }
    TrilhaAuditoria trilha(banco);
    const auto registros = trilha.Lista();
    ASSERT_TRUE(registros && registros->size() == 2u);
    const RegistroAuditoria &noPrazo = (*registros)[0], &atrasado = (*registros)[1];
    EXPECT_NE(noPrazo.Instante, antigo);
    EXPECT_FALSE(noPrazo.Atrasado());
    EXPECT_TRUE(noPrazo.UsuarioDiario.isEmpty());
    EXPECT_EQ(atrasado.Instante, antigo);
    EXPECT_EQ(atrasado.DiarioId, QStringLiteral("j1"));
    EXPECT_FALSE(atrasado.GravadoEm.isEmpty());
    for (const RegistroAuditoria &r : *registros)
        EXPECT_EQ(r.Usuario, QStringLiteral("mirelo"));
    EXPECT_EQ(atrasado.UsuarioDiario, QStringLiteral("outro"));
    EXPECT_TRUE(trilha.Verifica()->Integra);
}

} // namespace
