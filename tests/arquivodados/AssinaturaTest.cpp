// Electronic signatures: only the archive's bytes are signed; each signature is listed with the
// SHA-256 it is bound to and said not valid for other bytes; three refusals within 15 minutes
// lock a user's signing, counted from the trail; and on a PostgreSQL server that asks for
// passwords, the server judges the password (a new connection as the role) and the right to
// each meaning (its trigger), whatever the client sends.
#include "app/auditoria/Assinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/arquivodados/ServidorSenhaTeste.h"

#include <QDateTime>

using namespace teste;

namespace {

// An acquisition file written and archived.
QString Arquiva(BancoArquivo &banco, const std::string &caminho, const AmostraColeta &amostra = {})
{
    // The expectations here are non-fatal because gtest's ASSERT macros need a function returning
    // void. On a failure the path is still returned, so the caller runs on with a file that was
    // not archived; `*e` is read only inside the `if`.
    GravaAmostra(caminho, amostra);
    QString motivo;
    const auto e = LeEntradaDoArquivo(QString::fromStdString(caminho), &motivo);
    EXPECT_TRUE(e) << motivo.toStdString();
    if (e) {
        EXPECT_TRUE(banco.Adiciona(*e)) << banco.Erro().toStdString();
    }
    return QString::fromStdString(caminho);
}

// Hashes the bytes on disk at the moment of the call, so a test that rewrites a file has to take
// the earlier hash first. A file that cannot be opened gives a null string.
QString Sha256DoArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? Sha256Hex(f.readAll()) : QString();
}

// The trail's records of an action, oldest first.
std::vector<RegistroAuditoria> Registros(BancoArquivo &banco, const QString &acao)
{
    // Reads the whole trail and filters it here. If the read fails, the expectation marks the test
    // as failed and the result is an empty vector.
    TrilhaAuditoria trilha(banco);
    const auto todos = trilha.Lista();
    EXPECT_TRUE(todos) << trilha.Erro().toStdString();
    std::vector<RegistroAuditoria> r;
    for (const RegistroAuditoria &x : todos.value_or(std::vector<RegistroAuditoria>{}))
        if (x.Dados.Acao == acao)
            r.push_back(x);
    return r;
}

// The word is what the trail stores ("approved"), the text is what a person reads. Reading a word
// back is case-sensitive: "Approved" is refused, as is a null string, and the result is then empty
// rather than some default meaning.
TEST(Significados, WordsAndTextsGoBothWays)
{
    for (SignificadoAssinatura s : Significados())
        EXPECT_EQ(LeSignificado(PalavraSignificado(s)), s);
    EXPECT_EQ(TextoSignificado(SignificadoAssinatura::Revisao), QStringLiteral("Revis\u00e3o"));
    EXPECT_FALSE(LeSignificado(QStringLiteral("Approved")));
    EXPECT_FALSE(LeSignificado(QString()));
}

// What is refused before any password is checked, on the embedded archive: the password is
// wiped whatever the outcome, and nothing is recorded as a signature.
TEST(AssinaturaSQLite, OnlyTheArchivesCurrentBytesAreSigned)
{
    // Declared before `banco` so that it is destroyed after it: the folder has to outlast the
    // database kept inside it.
    PastaTemporaria pasta;
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(NovoEndereco(TipoBanco::SQLite, pasta)));
    const QString arquivado = Arquiva(banco, pasta / "a.mrl");
    const QString alterado = Arquiva(banco, pasta / "b.mrl");
    // Rewritten after being archived, so the path is known to the archive but the bytes on disk
    // are no longer the ones it holds. Archiving after this line would turn the case into an
    // ordinary signable file.
    GravaAmostra(pasta / "b.mrl", AmostraColeta{.serie = 1001, .titulo = "mudou"});
    const std::string fora = pasta / "fora.mrl";
    GravaAmostra(fora, AmostraColeta{.serie = 7});
    BancoArquivo inacessivel;
    // No folder can be created under /proc, so the open fails and the object stays without a
    // connection. The last case below signs through it.
    EXPECT_FALSE(inacessivel.Abre(QStringLiteral("sqlite:/proc/nenhuma/a.sqlite")));

    // An empty `mensagem` means that the exact wording is not checked for that case; the loop
    // still requires that some message be given.
    struct Caso {
        const char *nome;
        BancoArquivo *banco;
        QString caminho;
        ResultadoAssinatura esperado;
        QString mensagem;
    } casos[] = {
        {"not archived", &banco, QString::fromStdString(fora), ResultadoAssinatura::ForaDoArquivo,
         Texto(T41::NaoEstaArquivoColetas).arg(QStringLiteral("fora.mrl"))},
        {"changed since archived", &banco, alterado, ResultadoAssinatura::BytesDiferentes,
         Texto(T41::ConteudoDifereGuardadoArquivo).arg(QStringLiteral("b.mrl"))},
        {"file gone", &banco, QString::fromStdString(pasta / "nenhum.mrl"), ResultadoAssinatura::Falha, {}},
        {"archive out of reach", &inacessivel, arquivado, ResultadoAssinatura::ArquivoInacessivel, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Assinador assinador(*c.banco);
        // The request is a named object because `Assina` empties the password in the caller's own
        // copy, which the check after the call looks at.
        PedidoAssinatura p{c.caminho, SignificadoAssinatura::Aprovacao, {}, QByteArrayLiteral("segredo")};
        EXPECT_EQ(assinador.Assina(p), c.esperado) << assinador.Mensagem().toStdString();
        EXPECT_TRUE(p.Senha.isEmpty());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(assinador.Mensagem(), c.mensagem);
        }
        EXPECT_FALSE(assinador.Mensagem().isEmpty());
    }
    EXPECT_TRUE(Registros(banco, QString::fromLatin1(AcaoAssinatura)).empty());
}

// The lock read from the trail: rows as other workstations would have left them, at chosen
// instants. Minutes ago of each record; 'f' a refusal, 's' a signature, 'l' a refusal while
// locked, 'o' another user's refusal.
TEST(AssinaturaSQLite, ThreeRefusalsWithinFifteenMinutesLockForFifteen)
{
    // The lock ends 15 minutes after the third counted refusal. Refusals 3, 2 and 1 minutes ago
    // give 15 - 1 = 14 minutes left; at 18, 17 and 16 it ended a minute ago. Refusals at 25, 9 and
    // 1 span 24 minutes and do not lock, while 14, 13 and 1 span 13 and do. With 16, 15.5 and 10
    // the end is 5 minutes away; if the 'l' row of a minute ago counted, it would be 14.
    struct Caso {
        const char *nome;
        std::vector<std::pair<char, double>> registros;
        bool bloqueado;
        double fimEmMinutos; // from now, when locked
    } casos[] = {
        {"three just now", {{'f', 3}, {'f', 2}, {'f', 1}}, true, 14},
        {"two only", {{'f', 2}, {'f', 1}}, false, 0},
        {"the lock has run out", {{'f', 18}, {'f', 17}, {'f', 16}}, false, 0},
        {"spread over more than 15 minutes", {{'f', 25}, {'f', 9}, {'f', 1}}, false, 0},
        {"within 15 minutes of each other, the last recent", {{'f', 14}, {'f', 13}, {'f', 1}}, true, 14},
        {"a signature since clears them", {{'f', 4}, {'f', 3}, {'f', 2}, {'s', 1}}, false, 0},
        {"a signature before does not", {{'s', 5}, {'f', 3}, {'f', 2}, {'f', 1}}, true, 14},
        {"refusals while locked do not lengthen it",
         {{'f', 16}, {'f', 15.5}, {'f', 10}, {'l', 2}, {'l', 1}},
         true,
         5},
        {"another user's refusals", {{'o', 3}, {'o', 2}, {'o', 1}}, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new folder and database for each case, so that refusals left by one row of the table
        // cannot count towards the lock of the next.
        PastaTemporaria pasta;
        BancoArquivo banco;
        ASSERT_TRUE(banco.Abre(NovoEndereco(TipoBanco::SQLite, pasta)));
        // Taken once per case: the instants of the rows and the expected end of the lock are both
        // measured from it, however long the inserts take.
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        qint64 id = 0;
        for (const auto &[tipo, minutos] : c.registros) {
            // Inserted by plain SQL rather than through `TrilhaAuditoria`, so that the test can
            // choose the instants. The hash columns stay empty, so these rows form no hash chain,
            // and nothing here verifies one.
            QSqlQuery q(banco.Conexao());
            q.prepare(QStringLiteral(
                "INSERT INTO trilha (id, instante, deslocamento_s, usuario, nome_usuario, estacao, acao,"
                " sha256_coleta, caminho, valor_anterior, valor_novo, motivo, hash_anterior, hash)"
                " VALUES (?, ?, 0, ?, '', 'outra', ?, '', '', '', ?, '', '', '')"));
            q.addBindValue(++id);
            // Minutes may be fractional: 15.5 becomes -930000 ms. The Z in the format is a literal
            // character, correct because `agora` is in UTC.
            q.addBindValue(agora.addMSecs(qint64(-minutos * 60000))
                               .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
            q.addBindValue(tipo == 'o' ? QStringLiteral("outro") : QStringLiteral("ana"));
            // A refusal while locked is stored under the same action as a wrong password; only the
            // new value, "approved: locked", tells the two apart. The 'o' rows differ from the 'f'
            // rows in the user alone.
            q.addBindValue(QString::fromLatin1(tipo == 's' ? AcaoAssinatura : AcaoAssinaturaFalhou));
            q.addBindValue(tipo == 's'   ? QStringLiteral("approved")
                           : tipo == 'l' ? QStringLiteral("approved: locked")
                                         : QStringLiteral("approved: wrong-password"));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        QDateTime fim;
        QString erro;
        // The return value says whether the trail could be read, not whether the user is locked.
        // The lock is in `fim`: an invalid date means none.
        ASSERT_TRUE(BloqueioAssinatura(banco, QStringLiteral("ana"), &fim, &erro)) << erro.toStdString();
        EXPECT_EQ(fim.isValid(), c.bloqueado);
        if (c.bloqueado) {
            // The tolerance of 0.1 is in minutes, that is 6 seconds.
            EXPECT_NEAR(agora.msecsTo(fim) / 60000.0, c.fimEmMinutos, 0.1);
        }
    }
}

// Signatures as a display lists them, on both databases: bound to the bytes archived, shown not
// valid for a file whose bytes changed, and an entry without approval found by the search.
class AssinaturasListadas : public testing::TestWithParam<TipoBanco> {};

TEST_P(AssinaturasListadas, EachSignatureKeepsItsBytesAndIsValidForThemOnly)
{
    PastaTemporaria pasta;
    BancoArquivo banco;
    // On the server, as its superuser through the trusted socket.
    ASSERT_TRUE(banco.Abre(GetParam() == TipoBanco::SQLite
                               ? NovoEndereco(GetParam(), pasta)
                               : EnderecoSenha(QStringLiteral("mirelo"), NovoBancoSenha(), true)));
    QString erro;
    if (GetParam() == TipoBanco::PostgreSQL) {
        // On the server the printed name is kept in the archive for each role, so it is set before
        // the signatures are recorded and expected back from them below. On SQLite the test only
        // requires that the name is not empty.
        ASSERT_TRUE(DefineNomeImpresso(banco, QStringLiteral("mirelo"), QStringLiteral("Ana Souza"), &erro))
            << erro.toStdString();
    }
    const QString caminho = Arquiva(banco, pasta / "c.mrl");
    // Has to be taken before the file is rewritten below: from then on the first version's hash
    // can no longer be computed from the disk.
    const QString sha1 = Sha256DoArquivo(caminho);
    // Runs the search again at each call, so the same check can follow the archive from unsigned
    // to approved to a new version.
    const auto semAprovacao = [&] {
        QStringList r;
        for (const EntradaArquivo &e :
             ColetasSemAprovacao(banco, {}, &erro).value_or(std::vector<EntradaArquivo>{}))
            r << e.Sha256;
        return r;
    };
    // Shows that the entry is found while unsigned; without this, the empty list expected after
    // the approval would prove little.
    EXPECT_EQ(semAprovacao(), QStringList{sha1});

    // Written straight into the trail, with no password, since only the listing is under test. The
    // approval goes in first, which is why `front()` is expected to be the approval later, and the
    // review that follows must not cancel it.
    AcaoAuditoria a = AcaoSobreArquivo(QString::fromLatin1(AcaoAssinatura), caminho, 1001,
                                       PalavraSignificado(SignificadoAssinatura::Aprovacao));
    TrilhaAuditoria trilha(banco);
    ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    a.Novo = PalavraSignificado(SignificadoAssinatura::Revisao);
    ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    EXPECT_TRUE(semAprovacao().isEmpty());

    // The file changes and its new bytes are archived as the path's next version.
    GravaAmostra(pasta / "c.mrl", AmostraColeta{.titulo = "Camara 2"});
    const auto nova = LeEntradaDoArquivo(caminho);
    ASSERT_TRUE(nova);
    ASSERT_TRUE(banco.Adiciona(*nova));
    const QString sha2 = Sha256DoArquivo(caminho);
    EXPECT_EQ(semAprovacao(), QStringList{sha2}) << "the first version stays approved";

    // Asked with the path and the new hash, this still returns both signatures made on the old
    // bytes, so a display can show them as not valid. `AssinaturasDe` below goes by content alone
    // and finds none for `sha2`.
    const auto lista = AssinaturasDoArquivo(banco, caminho, sha2, &erro);
    ASSERT_TRUE(lista) << erro.toStdString();
    ASSERT_EQ(lista->size(), 2u);
    const Assinatura &s = lista->front();
    EXPECT_EQ(s.Significado, SignificadoAssinatura::Aprovacao);
    EXPECT_EQ(s.Sha256, sha1);
    EXPECT_EQ(s.Login, GetParam() == TipoBanco::PostgreSQL ? QStringLiteral("mirelo") : UsuarioAtual());
    if (GetParam() == TipoBanco::PostgreSQL) {
        EXPECT_EQ(s.NomeImpresso, QStringLiteral("Ana Souza"));
    }
    EXPECT_FALSE(s.NomeImpresso.isEmpty());
    // Validity is a comparison of hashes that ignores letter case; the path plays no part in it.
    EXPECT_TRUE(AssinaturaValida(s, sha1));
    EXPECT_TRUE(AssinaturaValida(s, sha1.toUpper()));
    EXPECT_FALSE(AssinaturaValida(s, sha2));
    EXPECT_EQ(TextoAssinaturaNaoValida(), QStringLiteral("n\u00e3o v\u00e1lida para este arquivo"));
    EXPECT_EQ(AssinaturasDe(banco, sha2)->size(), 0u);
    EXPECT_EQ(AssinaturasDe(banco, sha1)->size(), 2u);
    // A content without signatures gets no key, so two hashes asked for give a map of size 1. The
    // hash sent in upper case comes back under its lower-case form.
    const auto porConteudo = AssinaturasDosConteudos(banco, {sha2, sha1.toUpper()}, &erro);
    ASSERT_TRUE(porConteudo) << erro.toStdString();
    EXPECT_EQ(porConteudo->size(), 1);
    EXPECT_EQ(porConteudo->value(sha1).size(), 2u);
    const auto aprovados = Sha256Aprovados(banco, &erro);
    ASSERT_TRUE(aprovados);
    EXPECT_EQ(*aprovados, QSet<QString>{sha1});
}

INSTANTIATE_TEST_SUITE_P(Bancos, AssinaturasListadas,
                         testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL), NomeBanco);

// On the server that asks for passwords: an archive of its own, a file archived by the
// administrator, signers as throw-away roles.
class AssinaturaServidor : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in `SetUp` makes gtest skip the test body, so no test runs against a
        // server that is not there. Each test gets a database of its own, which is what lets the
        // tests expect exact numbers of signatures.
        ASSERT_FALSE(PastaPostgresSenha().empty());
        nomeBanco = NovoBancoSenha();
        ASSERT_TRUE(admin.Abre(EnderecoSenha(QStringLiteral("mirelo"), nomeBanco, true)))
            << admin.Erro().toStdString();
        caminho = Arquiva(admin, pasta / "s.mrl");
        sha = Sha256DoArquivo(caminho);
    }
    // Creates a new role in the given group. An empty `nome` leaves the role without a printed
    // name, which is how a test obtains a signer who has the right but cannot be named.
    PapelTeste Signatario(const QString &grupo, const QString &nome = QStringLiteral("Bruno Lima"))
    {
        PapelTeste p = NovoPapel(grupo);
        QString erro;
        if (!nome.isEmpty()) {
            EXPECT_TRUE(DefineNomeImpresso(admin, p.nome, nome, &erro)) << erro.toStdString();
        }
        return p;
    }
    ResultadoAssinatura Assina(const PapelTeste &p, SignificadoAssinatura s, const QString &senha,
                               QString *mensagem = nullptr, bool soquete = false)
    {
        // Each attempt opens its own connection and its own `Assinador`, as separate runs of the
        // program would. A lock that holds from one call to the next therefore cannot come from
        // memory kept in those objects.
        BancoArquivo b;
        EXPECT_TRUE(b.Abre(EnderecoSenha(p.nome, nomeBanco, soquete))) << b.Erro().toStdString();
        Assinador assinador(b);
        PedidoAssinatura pedido{caminho, s, QStringLiteral("liberação do lote"), senha.toUtf8()};
        const ResultadoAssinatura r = assinador.Assina(pedido);
        EXPECT_TRUE(pedido.Senha.isEmpty());
        if (mensagem)
            *mensagem = assinador.Mensagem();
        // `feita` changes only on success; after a refusal it still holds the signature before it.
        if (r == ResultadoAssinatura::Assinada)
            feita = assinador.Feita();
        return r;
    }
    PastaTemporaria pasta;
    QString nomeBanco, caminho, sha;
    BancoArquivo admin;
    Assinatura feita;
};

TEST_F(AssinaturaServidor, TheServerJudgesThePasswordAndTheRightToEachMeaning)
{
    const PapelTeste revisor = Signatario(QStringLiteral("mirelo_revisor"));
    // Five seconds of slack before, and five after in the check below, allow for a signature
    // instant that does not match this process's clock exactly.
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-5);
    QString mensagem;
    {
        // Asked before the password, a refusal is said and nothing is recorded.
        BancoArquivo b;
        ASSERT_TRUE(b.Abre(EnderecoSenha(revisor.nome, nomeBanco)));
        Assinador assinador(b);
        // Starts as `Assinada`, a value no refusal would give, so the check below proves that the
        // call wrote the reason.
        ResultadoAssinatura motivo = ResultadoAssinatura::Assinada;
        EXPECT_FALSE(assinador.PodeAssinar(caminho, SignificadoAssinatura::Aprovacao, &motivo));
        EXPECT_EQ(motivo, ResultadoAssinatura::SemDireito);
        EXPECT_FALSE(assinador.Mensagem().isEmpty());
        EXPECT_FALSE(assinador.PodeAssinar(QString::fromStdString(pasta / "nenhum.mrl"),
                                           SignificadoAssinatura::Revisao, &motivo));
        EXPECT_TRUE(assinador.PodeAssinar(caminho, SignificadoAssinatura::Revisao))
            << assinador.Mensagem().toStdString();
        EXPECT_TRUE(Registros(admin, QString::fromLatin1(AcaoAssinaturaFalhou)).empty());
    }
    // Fatal, because the checks on `feita` mean nothing if no signature was made.
    ASSERT_EQ(Assina(revisor, SignificadoAssinatura::Revisao, revisor.senha, &mensagem),
              ResultadoAssinatura::Assinada)
        << mensagem.toStdString();
    EXPECT_EQ(feita.Login, revisor.nome);
    EXPECT_EQ(feita.NomeImpresso, QStringLiteral("Bruno Lima"));
    EXPECT_EQ(feita.Sha256, sha);
    EXPECT_EQ(feita.Motivo, QStringLiteral("liberação do lote"));
    const QDateTime quando = QDateTime::fromString(feita.Instante, Qt::ISODateWithMs);
    EXPECT_GE(quando, antes);
    EXPECT_LE(quando, QDateTime::currentDateTimeUtc().addSecs(5));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Bruno Lima"))) << mensagem.toStdString();

    // The first row sends the right password, so only the right to the meaning can refuse it. Two
    // refusals stand in the trail when the last row runs, below the three that lock; another
    // refused row added here could meet the lock instead of its own cause.
    struct Caso {
        const char *nome;
        SignificadoAssinatura significado;
        QString senha;
        ResultadoAssinatura esperado;
        const char *causa;
    } casos[] = {
        {"a meaning beyond the role", SignificadoAssinatura::Aprovacao, revisor.senha,
         ResultadoAssinatura::SemDireito, "approved: no-right"},
        {"a wrong password", SignificadoAssinatura::Revisao, revisor.senha + QLatin1Char('x'),
         ResultadoAssinatura::SenhaErrada, "reviewed: wrong-password"},
        {"an empty password", SignificadoAssinatura::Autoria, QString(), ResultadoAssinatura::SenhaErrada,
         "authored: wrong-password"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Assina(revisor, c.significado, c.senha, &mensagem), c.esperado) << mensagem.toStdString();
        const auto falhas = Registros(admin, QString::fromLatin1(AcaoAssinaturaFalhou));
        ASSERT_FALSE(falhas.empty());
        // The trail lists the oldest first, so `back()` is the refusal just made. Its value joins
        // the word of the meaning and the cause, as in "reviewed: wrong-password".
        EXPECT_EQ(falhas.back().Dados.Novo, QLatin1String(c.causa));
        EXPECT_EQ(falhas.back().Usuario, revisor.nome);
        EXPECT_EQ(falhas.back().Dados.Sha256Coleta, sha);
    }
    const auto assinaturas = AssinaturasDe(admin, sha);
    ASSERT_EQ(assinaturas->size(), 1u) << "only the one signature";
    // The password is nowhere in the trail.
    const auto todos = TrilhaAuditoria(admin).Lista();
    ASSERT_TRUE(todos);
    for (const RegistroAuditoria &r : *todos)
        for (const QString &campo : {r.Dados.Anterior, r.Dados.Novo, r.Dados.Motivo, r.Dados.Caminho})
            EXPECT_FALSE(campo.contains(QStringLiteral("S3nha"))) << campo.toStdString();
}

TEST_F(AssinaturaServidor, TheServerRefusesASignatureTheProgramWouldNotSend)
{
    const PapelTeste revisor = Signatario(QStringLiteral("mirelo_revisor"));
    BancoArquivo b;
    ASSERT_TRUE(b.Abre(EnderecoSenha(revisor.nome, nomeBanco)));
    // Each row but the first breaks one rule: the role's right, the archived content, the list of
    // meanings. The 64 letters 'e' have the length of a SHA-256 but match nothing archived, so the
    // refusal is not about the format.
    struct Caso {
        const char *nome;
        QString significado, sha;
        bool aceito;
    } casos[] = {
        {"reviewed, archived bytes", QStringLiteral("reviewed"), sha, true},
        {"approved by a reviewer", QStringLiteral("approved"), sha, false},
        {"bytes the archive does not hold", QStringLiteral("reviewed"), QString(64, QLatin1Char('e')), false},
        {"a meaning of its own", QStringLiteral("seen"), sha, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q(b.Conexao());
        // Sent by plain SQL over the reviewer's own connection, passing by `Assinador` and its
        // checks. The user and name are deliberately someone else's: the accepted row must come
        // back with the connected role and its printed name.
        q.prepare(
            QStringLiteral("INSERT INTO trilha (instante, deslocamento_s, usuario, nome_usuario, estacao,"
                           " acao, sha256_coleta, caminho, valor_anterior, valor_novo, motivo, hash_anterior,"
                           " hash) VALUES ('', 0, 'outro', 'Outro Nome', 'w', 'signature', ?, '', '', ?, '',"
                           " '', '')"));
        q.addBindValue(c.sha);
        q.addBindValue(c.significado);
        EXPECT_EQ(q.exec(), c.aceito) << q.lastError().text().toStdString();
    }
    const auto lista = AssinaturasDe(admin, sha);
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ(lista->front().Login, revisor.nome) << "the server's role, not what was sent";
    EXPECT_EQ(lista->front().NomeImpresso, QStringLiteral("Bruno Lima"));
}

TEST_F(AssinaturaServidor, WhoCannotSignIsRefusedWithAMessage)
{
    // This role has the approver's group and sends its right password, so the missing printed name
    // is the only thing left to refuse it.
    const PapelTeste semNome = Signatario(QStringLiteral("mirelo_aprovador"), QString());
    const PapelTeste auditor = Signatario(QStringLiteral("mirelo_auditor"));
    const PapelTeste operador = Signatario(QStringLiteral("mirelo_operador"));
    QString mensagem;
    EXPECT_EQ(Assina(semNome, SignificadoAssinatura::Aprovacao, semNome.senha, &mensagem),
              ResultadoAssinatura::UsuarioDesconhecido);
    EXPECT_EQ(mensagem, Texto(T41::PapelNaoTemNome).arg(semNome.nome));
    // The auditor may not even add to the trail: the refusal says it could not be recorded.
    EXPECT_EQ(Assina(auditor, SignificadoAssinatura::Autoria, auditor.senha, &mensagem),
              ResultadoAssinatura::SemDireito);
    // `section` keeps the text before the first placeholder, so the check does not depend on the
    // value filled in.
    EXPECT_TRUE(mensagem.contains(Texto(T41::TentativaRecusadaNaoPode).section(QLatin1Char('%'), 0, 0)))
        << mensagem.toStdString();
    // Signs with the password first, which shows that the role has the right; the refusal through
    // the socket that follows can then only be due to the password not being checked.
    EXPECT_EQ(Assina(operador, SignificadoAssinatura::Autoria, operador.senha, &mensagem),
              ResultadoAssinatura::Assinada)
        << mensagem.toStdString();
    // Through the trusted socket the server asks nothing: no password was checked, no signature.
    EXPECT_EQ(Assina(operador, SignificadoAssinatura::Autoria, QStringLiteral("qualquer"), &mensagem, true),
              ResultadoAssinatura::Falha);
    EXPECT_TRUE(mensagem.contains(Texto(T41::ServidorNaoVerificouSenha).arg(operador.nome)))
        << mensagem.toStdString();
    // The one signature is the operator's, made with the password; the other three attempts left
    // none.
    EXPECT_EQ(AssinaturasDe(admin, sha)->size(), 1u);
}

TEST_F(AssinaturaServidor, ThreeWrongPasswordsLockTheRoleEvenWithTheRightOne)
{
    // Both roles belong to the same group, so the signature by `outro` at the end shows that the
    // lock follows the user and not the group.
    const PapelTeste aprovador = Signatario(QStringLiteral("mirelo_aprovador"));
    const PapelTeste outro = Signatario(QStringLiteral("mirelo_aprovador"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Assina(aprovador, SignificadoAssinatura::Aprovacao, QStringLiteral("errada")),
                  ResultadoAssinatura::SenhaErrada);
    QString mensagem;
    EXPECT_EQ(Assina(aprovador, SignificadoAssinatura::Aprovacao, aprovador.senha, &mensagem),
              ResultadoAssinatura::Bloqueado);
    EXPECT_TRUE(mensagem.startsWith(Texto(T41::AssinaturaEstaBloqueadaAte).section(QLatin1Char('%'), 0, 0)))
        << mensagem.toStdString();
    EXPECT_EQ(Assina(outro, SignificadoAssinatura::Aprovacao, outro.senha, &mensagem),
              ResultadoAssinatura::Assinada)
        << "another role is not locked: " << mensagem.toStdString();
    QStringList causas;
    const auto todos = TrilhaAuditoria(admin).Lista();
    ASSERT_TRUE(todos);
    for (const RegistroAuditoria &r : *todos)
        if (r.Usuario == aprovador.nome)
            causas << r.Dados.Novo;
    // The right password sent while locked is recorded as "locked", not as a fourth wrong
    // password; that difference keeps it from lengthening the lock. The signature by `outro` is
    // left out by the filter on the user.
    EXPECT_EQ(
        causas,
        (QStringList{QStringLiteral("approved: wrong-password"), QStringLiteral("approved: wrong-password"),
                     QStringLiteral("approved: wrong-password"), QStringLiteral("approved: locked")}));
    // The records came from two roles over several connections, and the trail must still verify as
    // one unbroken whole.
    EXPECT_EQ(TrilhaAuditoria(admin).Verifica()->Integra, true);
}

} // namespace
