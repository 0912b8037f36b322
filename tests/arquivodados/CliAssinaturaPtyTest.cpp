// Signatures end to end on the server that asks for passwords, as a site runs them: the group
// roles, two people with passwords in mirelo_revisor and mirelo_aprovador, a download from a
// simulated logger over a pty, a mark added by the first, "reviewed" and "approved" signed by each;
// the trail shows every step with its values, the server's instant and the role, the report prints
// both signatures, and a record the superuser alters behind the program's back is named by verify.
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/arquivodados/ServidorSenhaTeste.h"
#include "tests/report/Poppler.h"
#include "tests/support/ExecutaCli.h"
#include "tests/support/SimuladorTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <fstream>
#include <optional>

namespace {

int argc_ = 1;
char nome_[] = "arquivodados_assinatura_pty_test";
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QCoreApplication *app_ = new QCoreApplication(argc_, argv_);

std::string Aspas(const std::string &t)
{
    return "'" + t + "'";
}

QJsonDocument Json(const teste::Saida &s)
{
    const size_t inicio = s.texto.find_first_of("[{");
    return QJsonDocument::fromJson(
        QByteArray::fromStdString(inicio == std::string::npos ? "" : s.texto.substr(inicio)));
}

// The server's clock, as the superuser reads it.
QDateTime AgoraServidor(const QString &banco)
{
    BancoArquivo b;
    if (!b.Abre(teste::EnderecoSenha(QStringLiteral("mirelo"), banco, true)))
        return {};
    QSqlQuery q(b.Conexao());
    if (!q.exec(QStringLiteral("SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS')"))
        || !q.next())
        return {};
    QDateTime t = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

TEST(SignaturesEndToEnd, DownloadMarkAndTwoSignaturesAreTheTrailTheReportAndATamperedRecordIsNamed)
{
    ASSERT_FALSE(teste::PastaPostgresSenha().empty());
    PastaTemporaria pasta, segredos;
    const std::string ini = pasta / "MIRELO_II.INI";
    std::ofstream(ini) << "[GERAL]\r\nIDIOMA=0\r\n";
    const std::string ambiente =
        "MIRELO_PORTS_DIR=" + Aspas(pasta / "ports") + " MIRELO_II_INI=" + Aspas(ini);
    const QString banco = teste::NovoBancoSenha();
    const std::string admin =
        " --database " + Aspas(teste::EnderecoSenha(QStringLiteral("mirelo"), banco, true).toStdString());
    auto comoAdmin = [&](const std::string &args) { return teste::Executa(args + admin, ambiente); };

    teste::Saida r = comoAdmin("archive roles");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    const teste::PapelTeste revisor = teste::NovoPapel(QStringLiteral("mirelo_revisor"));
    const teste::PapelTeste aprovador = teste::NovoPapel(QStringLiteral("mirelo_aprovador"));
    for (const auto &[papel, nome] :
         {std::pair{revisor.nome, "Rita Revisora"}, std::pair{aprovador.nome, "Ciro Aprovador"}}) {
        r = comoAdmin("archive user " + papel.toStdString() + " --name '" + nome + "'");
        ASSERT_EQ(r.codigo, 0) << r.texto;
    }
    // Each person's commands with their own address; the password on descriptor 3 for a signature.
    auto como = [&](const teste::PapelTeste &p, const std::string &args) {
        const std::string senha = segredos / p.nome.toStdString();
        std::ofstream(senha) << p.senha.toStdString() << "\n";
        return teste::Executa(args + " --database " + Aspas(teste::EnderecoSenha(p.nome, banco).toStdString())
                                  + " 3<" + Aspas(senha),
                              ambiente);
    };

    mirelo::sim::Configuracao c = teste::ConfiguracaoTeste(6);
    c.nome = "sim";
    c.numeroSerie = 81077;
    c.publicar = true;
    c.pastaPortas = pasta / "ports";
    c.cenario.corridas = {{700000000, 300}};
    mirelo::sim::Simulador sim(c);
    ASSERT_TRUE(teste::IniciaSimulador(sim));

    const QDateTime inicio = AgoraServidor(banco);
    ASSERT_TRUE(inicio.isValid());
    const std::string arquivo = pasta / "camara.mrl";
    r = como(revisor, "download --port " + Aspas(sim.caminhoLink()) + " --output " + Aspas(arquivo));
    ASSERT_EQ(r.codigo, 0) << r.texto;
    r = como(revisor, "mark " + Aspas(arquivo) + " --reading 10 --channel 1 --text 'Porta aberta'");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    const std::string assina = "sign " + Aspas(arquivo) + " --password-fd 3 --meaning ";
    r = como(revisor, assina + "reviewed");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    r = como(aprovador, assina + "approved");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    const QDateTime fim = AgoraServidor(banco);

    // What each step left, by whom (the role the server authenticated) and when (its clock).
    r = comoAdmin("audit list --json");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    const QJsonArray trilha = Json(r).array();
    struct Esperado {
        const char *acao;
        const teste::PapelTeste &quem;
        const char *anterior, *novo; // nullptr: not looked at
        const char *nomeImpresso;
    };
    const Esperado esperados[] = {
        {"download", revisor, nullptr, "300 readings", nullptr},
        {"save", revisor, nullptr, nullptr, nullptr},
        {"document.mark", revisor, "reading 10, channel 1: ", "reading 10, channel 1: Porta aberta", nullptr},
        {"save", revisor, nullptr, nullptr, nullptr},
        {"signature", revisor, nullptr, "reviewed", "Rita Revisora"},
        {"signature", aprovador, nullptr, "approved", "Ciro Aprovador"},
    };
    std::vector<QJsonObject> vistos;
    for (const QJsonValue &v : trilha)
        if (v["user"].toString() == revisor.nome || v["user"].toString() == aprovador.nome)
            vistos.push_back(v.toObject());
    ASSERT_EQ(vistos.size(), std::size(esperados)) << QJsonDocument(trilha).toJson().toStdString();
    std::optional<int> marca;
    for (size_t i = 0; i < vistos.size(); ++i) {
        const QJsonObject &v = vistos[i];
        const Esperado &e = esperados[i];
        SCOPED_TRACE(e.acao);
        EXPECT_EQ(v["action"].toString().toStdString(), e.acao);
        EXPECT_EQ(v["user"].toString(), e.quem.nome);
        EXPECT_EQ(v["serial"].toInt(), 81077);
        if (e.anterior)
            EXPECT_EQ(v["oldValue"].toString().toStdString(), e.anterior);
        if (e.novo)
            EXPECT_NE(v["newValue"].toString().indexOf(QLatin1String(e.novo)), -1)
                << v["newValue"].toString().toStdString();
        if (e.nomeImpresso)
            EXPECT_EQ(v["userName"].toString().toStdString(), e.nomeImpresso);
        QDateTime instante = QDateTime::fromString(v["instant"].toString(), Qt::ISODateWithMs);
        EXPECT_TRUE(instante >= inicio.addMSecs(-1) && instante <= fim.addMSecs(1))
            << v["instant"].toString().toStdString() << " outside the server's "
            << inicio.toString().toStdString() << " … " << fim.toString().toStdString();
        if (e.acao == std::string("document.mark"))
            marca = v["id"].toInt();
    }
    r = comoAdmin("audit verify");
    EXPECT_EQ(r.codigo, 0) << r.texto;

    // The summary report prints both signatures: printed name and meaning.
    const std::string pdf = pasta / "relatorio.pdf";
    r = comoAdmin("report " + Aspas(arquivo) + " --output " + Aspas(pdf));
    ASSERT_EQ(r.codigo, 0) << r.texto;
    const QString texto = teste::FolhasPdf(pdf).join(QLatin1Char('\n'));
    for (const QString &visto : {QStringLiteral("Rita Revisora"), QStringLiteral("Ciro Aprovador"),
                                 Texto(T41::Revisao), Texto(T41::Aprovacao)})
        EXPECT_TRUE(texto.contains(visto)) << visto.toStdString() << " not in:\n" << texto.toStdString();

    // The superuser changes the mark's record behind the program's back: verify names it.
    ASSERT_TRUE(marca);
    QString erro;
    ASSERT_TRUE(teste::ComoSuperusuario(
        banco, QStringLiteral("ALTER TABLE trilha DISABLE TRIGGER trilha_imutavel"), &erro))
        << erro.toStdString();
    ASSERT_TRUE(teste::ComoSuperusuario(
        banco,
        QStringLiteral("UPDATE trilha SET valor_novo = 'reading 10, channel 1: nada' WHERE id = %1")
            .arg(*marca),
        &erro))
        << erro.toStdString();
    r = comoAdmin("audit verify --json");
    EXPECT_EQ(r.codigo, 1) << r.texto;
    EXPECT_EQ(Json(r).object()["firstInvalid"].toInt(), *marca) << r.texto;
}

} // namespace
