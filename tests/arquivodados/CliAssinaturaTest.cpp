// mirelo-cli sign as users meet it: on the embedded archive an ordinary account signs, its
// password checked by the system's real PAM stack through the program's own service file (the
// check an ordinary user's process makes, through unix_chkpwd); the password typed at a terminal
// is not echoed; on the server two people sign as reviewed and approved and the search for
// entries without approval follows.
#include "app/auditoria/Assinaturas.h"
#include "app/textos/Textos.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/arquivodados/ServidorSenhaTeste.h"
#include "tests/support/ExecutaCli.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <termios.h>

namespace {

int argc_ = 1;
char nome_[] = "arquivodados_cli_assinatura_test";
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QCoreApplication *app_ = new QCoreApplication(argc_, argv_);

namespace fs = std::filesystem;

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

std::string Sha256DoArquivo(const std::string &caminho)
{
    QFile f(QString::fromStdString(caminho));
    return f.open(QIODevice::ReadOnly) ? Sha256Hex(f.readAll()).toStdString() : std::string();
}

// A throw-away account with a password and a full name, and the program's PAM service in
// /etc/pam.d when the system has none yet; both removed at the end.
class ContaDeTeste {
public:
    ContaDeTeste()
    {
        if (!fs::exists(kServico)) {
            fs::copy_file(MIRELO_SOURCE_DIR "/packaging/pam/mirelo-ii", kServico);
            instalouServico_ = true;
        }
        login_ = "msig" + std::to_string(::getpid());
        const std::string cria = "useradd -M -U -s /usr/sbin/nologin -c 'Maria Signat\xc3\xa1ria' " + login_;
        criada_ = std::system(cria.c_str()) == 0
                  && std::system(("echo '" + login_ + ":" + kSenha + "' | chpasswd").c_str()) == 0;
    }
    ~ContaDeTeste()
    {
        [[maybe_unused]] int r = std::system(("userdel " + login_ + " 2>/dev/null").c_str());
        if (instalouServico_)
            fs::remove(kServico);
    }
    bool Criada() const { return criada_; }
    const std::string &Login() const { return login_; }
    // Gives a folder and what is in it to the account.
    void Entrega(const fs::path &pasta) const
    {
        [[maybe_unused]] int r = std::system(("chown -R " + login_ + ": " + Aspas(pasta)).c_str());
    }
    // The words before a command that run it as the account, in an environment of its own.
    std::string Como(const fs::path &casa) const
    {
        return "setpriv --reuid=" + login_ + " --regid=" + login_ + " --clear-groups env HOME=" + Aspas(casa)
               + " XDG_CONFIG_HOME=" + Aspas(casa / "config") + " XDG_DATA_HOME=" + Aspas(casa / "data")
               + " MIRELO_II_INI=" + Aspas(casa / "MIRELO_II.INI");
    }

    static constexpr const char *kSenha = "Pa55-de-teste x";

private:
    static constexpr const char *kServico = "/etc/pam.d/mirelo-ii";
    std::string login_;
    bool criada_ = false, instalouServico_ = false;
};

// Runs `argumentos` as the account on a pseudo-terminal, answers the password prompt with
// `resposta` (a line, or Ctrl+C) and tells whether the terminal echoed while it was asked and
// whether it echoes again once the program has ended; the whole session's text in `texto`.
// True when the program ended with status 0.
bool AssinaNoTerminal(const std::string &login, const fs::path &casa,
                      const std::vector<std::string> &argumentos, const std::string &resposta, bool &ecoava,
                      std::string &texto, bool *ecoaNoFim = nullptr)
{
    int mestre = -1;
    const pid_t filho = ::forkpty(&mestre, nullptr, nullptr, nullptr);
    if (filho < 0)
        return false;
    if (filho == 0) {
        std::vector<std::string> a = {"setpriv",
                                      "--reuid=" + login,
                                      "--regid=" + login,
                                      "--clear-groups",
                                      "env",
                                      "HOME=" + casa.string(),
                                      "MIRELO_II_INI=" + (casa / "MIRELO_II.INI").string(),
                                      std::string(MIRELO_BIN_DIR) + "/mirelo-cli"};
        a.insert(a.end(), argumentos.begin(), argumentos.end());
        std::vector<char *> v;
        for (std::string &s : a)
            v.push_back(s.data());
        v.push_back(nullptr);
        ::execvp("setpriv", v.data());
        ::_exit(127);
    }
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool respondeu = false;
    for (;;) {
        pollfd p{mestre, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            char buf[512];
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n <= 0)
                break; // the program ended: the terminal is closed
            texto.append(buf, size_t(n));
        }
        if (!respondeu
            && texto.find(Texto(T41::Senha).section(QLatin1Char('%'), 0, 0).toStdString())
                   != std::string::npos) {
            // The prompt is out before the echo is turned off: wait for the terminal to change.
            termios t{};
            for (int i = 0; i < 50 && ::tcgetattr(mestre, &t) == 0 && (t.c_lflag & ECHO); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ecoava = (t.c_lflag & ECHO) != 0;
            if (::write(mestre, resposta.data(), resposta.size()) != ssize_t(resposta.size()))
                break;
            respondeu = true;
        }
        if (std::chrono::steady_clock::now() > fim)
            break;
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    termios t{};
    if (ecoaNoFim)
        *ecoaNoFim = ::tcgetattr(mestre, &t) == 0 && (t.c_lflag & ECHO);
    ::close(mestre);
    return respondeu && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// One test, as the service file it may install is the system's: another test running beside it
// would remove it under it.
TEST(SignCli, AnOrdinaryAccountSignsThroughTheSystemsPam)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a throw-away account (CI runs as root)";
    ContaDeTeste conta;
    ASSERT_TRUE(conta.Criada());
    PastaTemporaria casa, segredos;
    const std::string arquivo = casa / "dados/camara.mrl";
    teste::GravaAmostra(arquivo, {});
    std::ofstream(casa / "MIRELO_II.INI")
        << "[ARQUIVO_DADOS]\r\nBANCO=sqlite:" << (casa / "a.sqlite") << "\r\n";
    conta.Entrega(casa.Caminho());
    // The passwords in files only root reads: the shell opens them before the account runs.
    const std::string certa = segredos / "certa", errada = segredos / "errada";
    std::ofstream(certa) << ContaDeTeste::kSenha << "\n";
    std::ofstream(errada) << "nao-e-esta\n";
    const std::string como = conta.Como(casa.Caminho());
    auto cli = [&](const std::string &args) { return teste::Executa(args, como); };
    auto assina = [&](const std::string &senha, const std::string &mais = {}) {
        return cli("sign " + Aspas(arquivo) + " --meaning approved --password-fd 3" + mais + " 3<"
                   + Aspas(senha));
    };

    ASSERT_EQ(cli("archive import " + Aspas(casa / "dados")).codigo, 0);
    EXPECT_NE(cli("signatures " + Aspas(arquivo)).texto.find(Texto(T43::EstaColetaNaoTem).toStdString()),
              std::string::npos)
        << "none yet, and said so";
    const teste::Saida feita = assina(certa, " --json --reason 'lote 7'");
    ASSERT_EQ(feita.codigo, 0) << feita.texto;
    const QJsonObject s = Json(feita).object();
    EXPECT_EQ(s["login"].toString().toStdString(), conta.Login());
    EXPECT_EQ(s["printedName"].toString(), QStringLiteral("Maria Signat\u00e1ria"));
    EXPECT_EQ(s["meaning"].toString(), QStringLiteral("approved"));
    EXPECT_EQ(s["sha256"].toString().toStdString(), Sha256DoArquivo(arquivo));
    EXPECT_EQ(s["reason"].toString(), QStringLiteral("lote 7"));

    // Typed at a terminal: not echoed, and nowhere in what the terminal shows.
    bool ecoava = true;
    std::string terminal;
    EXPECT_TRUE(AssinaNoTerminal(conta.Login(), casa.Caminho(), {"sign", arquivo, "--meaning", "authored"},
                                 std::string(ContaDeTeste::kSenha) + "\n", ecoava, terminal))
        << terminal;
    EXPECT_FALSE(ecoava);
    EXPECT_EQ(terminal.find(ContaDeTeste::kSenha), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("Maria Signat"), std::string::npos) << terminal;
    // Ctrl+C at the prompt ends the program and gives the terminal its echo back.
    bool ecoaNoFim = false;
    terminal.clear();
    EXPECT_FALSE(AssinaNoTerminal(conta.Login(), casa.Caminho(), {"sign", arquivo, "--meaning", "reviewed"},
                                  "\x03", ecoava, terminal, &ecoaNoFim));
    EXPECT_TRUE(ecoaNoFim) << terminal;

    // Three wrong passwords, then the right one is refused too.
    for (int i = 0; i < 3; ++i) {
        const teste::Saida r = assina(errada);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.texto.find(Texto(T41::SenhaIncorretaAssinaturaNao)
                                   .arg(QString::fromStdString(conta.Login()))
                                   .toStdString()),
                  std::string::npos)
            << r.texto;
    }
    const teste::Saida bloqueada = assina(certa);
    EXPECT_EQ(bloqueada.codigo, 1);
    EXPECT_NE(bloqueada.texto.find(
                  Texto(T41::AssinaturaEstaBloqueadaAte).section(QLatin1Char('%'), 0, 0).toStdString()),
              std::string::npos)
        << bloqueada.texto;

    const teste::Saida lista = cli("audit list --json --user " + conta.Login());
    ASSERT_EQ(lista.codigo, 0) << lista.texto;
    QStringList acoes;
    for (const QJsonValue &v : Json(lista).array())
        acoes << v["action"].toString() + QLatin1Char(' ') + v["newValue"].toString();
    EXPECT_EQ(acoes, (QStringList{QStringLiteral("import found 1, added 1"),
                                  QStringLiteral("signature approved"), QStringLiteral("signature authored"),
                                  QStringLiteral("signature.failed approved: wrong-password"),
                                  QStringLiteral("signature.failed approved: wrong-password"),
                                  QStringLiteral("signature.failed approved: wrong-password"),
                                  QStringLiteral("signature.failed approved: locked")}));

    // The file's bytes change: the signature stays, not valid for them.
    teste::GravaAmostra(arquivo, {.titulo = "alterado"});
    const teste::Saida assinaturas = cli("signatures " + Aspas(arquivo) + " --json");
    ASSERT_EQ(assinaturas.codigo, 0) << assinaturas.texto;
    const QJsonArray a = Json(assinaturas).array();
    ASSERT_EQ(a.size(), 2);
    for (const QJsonValue &v : a)
        EXPECT_FALSE(v["valid"].toBool());
    EXPECT_NE(cli("signatures " + Aspas(arquivo)).texto.find(TextoAssinaturaNaoValida().toStdString()),
              std::string::npos);

    // The password is in no byte the program wrote.
    for (const auto &e : fs::recursive_directory_iterator(casa.Caminho())) {
        if (!e.is_regular_file())
            continue;
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(ContaDeTeste::kSenha), std::string::npos) << e.path();
    }
    EXPECT_EQ(feita.texto.find(ContaDeTeste::kSenha), std::string::npos);
}

// On the server: two people, one in mirelo_revisor and one in mirelo_aprovador, sign the same
// archived file; each is who the server authenticated, and the unapproved search follows.
TEST(SignCli, TwoPeopleSignAsReviewedAndApprovedOnTheServer)
{
    ASSERT_FALSE(teste::PastaPostgresSenha().empty());
    PastaTemporaria pasta, segredos;
    const QString banco = teste::NovoBancoSenha();
    const std::string admin =
        " --database " + Aspas(teste::EnderecoSenha(QStringLiteral("mirelo"), banco, true).toStdString());
    const std::string arquivo = pasta / "dados/camara.mrl";
    teste::GravaAmostra(arquivo, {});
    ASSERT_EQ(teste::Executa("archive import " + Aspas(pasta / "dados") + admin).codigo, 0);
    const teste::PapelTeste revisor = teste::NovoPapel(QStringLiteral("mirelo_revisor"));
    const teste::PapelTeste aprovador = teste::NovoPapel(QStringLiteral("mirelo_aprovador"));
    for (const auto &[papel, nome] :
         {std::pair{revisor.nome, "Rita Revisora"}, std::pair{aprovador.nome, "Ciro Aprovador"}}) {
        const teste::Saida r =
            teste::Executa("archive user " + papel.toStdString() + " --name '" + nome + "'" + admin);
        ASSERT_EQ(r.codigo, 0) << r.texto;
    }
    auto como = [&](const teste::PapelTeste &p, const std::string &args) {
        const std::string senha = segredos / p.nome.toStdString();
        std::ofstream(senha) << p.senha.toStdString() << "\n";
        return teste::Executa(args + " --database " + Aspas(teste::EnderecoSenha(p.nome, banco).toStdString())
                              + " 3<" + Aspas(senha));
    };
    auto semAprovacao = [&] {
        const teste::Saida s = como(revisor, "archive search --unapproved --json");
        EXPECT_EQ(s.codigo, 0) << s.texto;
        return Json(s).array().size();
    };
    EXPECT_EQ(semAprovacao(), 1);
    const std::string sign = "sign " + Aspas(arquivo) + " --password-fd 3 --meaning ";
    teste::Saida r = como(revisor, sign + "reviewed");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    r = como(revisor, sign + "approved");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(
        r.texto.find(Texto(T41::NaoTemDireitoAssinar).arg(revisor.nome, Texto(T41::Aprovacao)).toStdString()),
        std::string::npos)
        << r.texto;
    EXPECT_EQ(semAprovacao(), 1);
    r = como(aprovador, sign + "approved");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    EXPECT_EQ(semAprovacao(), 0);

    const teste::Saida lista = teste::Executa("signatures " + Aspas(arquivo) + " --json" + admin);
    ASSERT_EQ(lista.codigo, 0) << lista.texto;
    QStringList quem;
    for (const QJsonValue &v : Json(lista).array()) {
        quem << v["printedName"].toString() + QLatin1Char('/') + v["login"].toString() + QLatin1Char('/')
                    + v["meaning"].toString();
        EXPECT_TRUE(v["valid"].toBool());
        EXPECT_EQ(v["sha256"].toString().toStdString(), Sha256DoArquivo(arquivo));
    }
    EXPECT_EQ(quem, (QStringList{QStringLiteral("Rita Revisora/%1/reviewed").arg(revisor.nome),
                                 QStringLiteral("Ciro Aprovador/%1/approved").arg(aprovador.nome)}));
    EXPECT_EQ(teste::Executa("audit verify" + admin).codigo, 0);
}

} // namespace
