// The signatures where the record is shown, on SQLite and on the real PostgreSQL server: read
// for a file and judged against its bytes, in the archive window's column and its "without
// approval" filter, and the signature dialog's questions and refusals (offscreen).
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/arquivodados/ListaArquivo.h"
#include "app/arquivodados/ui/JanelaArquivoDados.h"
#include "app/assinatura/DialogoAssinatura.h"
#include "app/auditoria/ExibicaoAssinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/arquivodados/ServidorSenhaTeste.h"
#include "tests/support/ExecutaCli.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <fstream>

namespace {

int argc_ = 1;
char nome_[] = "arquivodados_assinaturas_test";
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QApplication *app_ = new QApplication(argc_, argv_);

using teste::AmostraColeta;
using teste::GravaAmostra;

QString Sha256DoArquivo(const std::string &caminho)
{
    QFile f(QString::fromStdString(caminho));
    return f.open(QIODevice::ReadOnly) ? Sha256Hex(f.readAll()) : QString();
}

class ShownSignaturesTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        endereco_ = teste::NovoEndereco(GetParam(), pasta_);
        // The settings file of the test: the archive, and a reason when a test asks for one.
        ini_ = pasta_ / "MIRELO_II.INI";
        iniAntes_ = qgetenv("MIRELO_II_INI");
        qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini_));
        Configura(false);
        ASSERT_TRUE(banco_.Abre(endereco_)) << banco_.Erro().toStdString();
        if (GetParam() == TipoBanco::PostgreSQL) {
            QString erro;
            ASSERT_TRUE(
                DefineNomeImpresso(banco_, QStringLiteral("mirelo"), QStringLiteral("Maria Souza"), &erro))
                << erro.toStdString();
        }
        for (const auto &[arquivo, serie] : {std::pair{"a.mrl", 100}, std::pair{"b.mrl", 200}}) {
            AmostraColeta a;
            a.serie = serie;
            a.titulo = arquivo;
            a.inicio = 45000 + serie;
            GravaAmostra(pasta_ / (std::string("coletas/") + arquivo), a);
        }
        Importa();
    }
    void TearDown() override
    {
        InterceptaMensagens::Desliga();
        qputenv("MIRELO_II_INI", iniAntes_);
    }
    void Configura(bool exigeMotivo)
    {
        std::ofstream(ini_) << "[ARQUIVO_DADOS]\r\nBANCO=" << endereco_.toStdString()
                            << "\r\n[AUDITORIA]\r\nEXIGE_MOTIVO=" << (exigeMotivo ? 1 : 0) << "\r\n";
    }
    void Importa() { ASSERT_TRUE(ImportaPasta(banco_, QString::fromStdString(pasta_ / "coletas")).Completa); }
    // A signature as the trail keeps it, written straight into it (the password checks are the
    // signing library's own tests).
    void Assina(const std::string &caminho, const char *significado, const QString &motivo = {})
    {
        AcaoAuditoria a;
        a.Acao = QString::fromLatin1(AcaoAssinatura);
        a.Sha256Coleta = Sha256DoArquivo(caminho);
        a.Caminho = QString::fromStdString(caminho);
        a.Novo = QString::fromLatin1(significado);
        a.Motivo = motivo;
        TrilhaAuditoria trilha(banco_);
        ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    }
    // a.mrl reviewed, then saved again (its next version archived) and approved; b.mrl unsigned.
    void AssinaturasDeExemplo()
    {
        Assina(A(), "reviewed", QStringLiteral("conferido"));
        AmostraColeta outra;
        outra.serie = 100;
        outra.titulo = "a.mrl";
        outra.inicio = 45100;
        outra.leituras = 61;
        GravaAmostra(A(), outra);
        Importa();
        Assina(A(), "approved");
    }
    // An archive that cannot be opened: its folder is a file.
    QString ForaDeAlcance() const
    {
        PastaTemporaria::Grava(pasta_ / "arquivo", "x");
        return QString::fromStdString("sqlite:" + (pasta_ / "arquivo/ha.sqlite"));
    }
    std::string A() const { return pasta_ / "coletas/a.mrl"; }
    std::string B() const { return pasta_ / "coletas/b.mrl"; }
    // Who signs on this archive, as the trail records them.
    QString Login() const
    {
        return GetParam() == TipoBanco::PostgreSQL ? QStringLiteral("mirelo") : UsuarioAtual();
    }
    QString Nome() const
    {
        if (GetParam() == TipoBanco::PostgreSQL)
            return QStringLiteral("Maria Souza");
        const QString nome = NomeCompletoUsuario().trimmed();
        return nome.isEmpty() ? UsuarioAtual() : nome;
    }

    PastaTemporaria pasta_;
    std::string ini_;
    QByteArray iniAntes_;
    QString endereco_;
    BancoArquivo banco_;
};

// A file's signatures: the one made on its earlier bytes does not hold for it, the one on its
// bytes does; its meaning, signer, instant and reason as made. Another file has none, and an
// archive out of reach is no list at all.
TEST_P(ShownSignaturesTest, EachSignatureIsJudgedAgainstTheBytesItIsShownBeside)
{
    AssinaturasDeExemplo();
    QString erro;
    const auto a = AssinaturasMostradas(banco_, QString::fromStdString(A()), &erro);
    ASSERT_TRUE(a) << erro.toStdString();
    ASSERT_EQ(a->size(), 2u);
    const AssinaturaMostrada &revisao = (*a)[0], &aprovacao = (*a)[1];
    EXPECT_EQ(revisao.Significado, Texto(T41::Revisao));
    EXPECT_FALSE(revisao.Valida) << "made on the bytes saved over";
    EXPECT_EQ(revisao.Motivo, QStringLiteral("conferido"));
    EXPECT_EQ(aprovacao.Significado, Texto(T41::Aprovacao));
    EXPECT_TRUE(aprovacao.Valida);
    EXPECT_EQ(aprovacao.Login, Login());
    EXPECT_EQ(aprovacao.NomeImpresso, Nome());
    // The instant in the signer's zone with its offset.
    EXPECT_TRUE(
        QRegularExpression(QString::fromUtf8("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [+−]\\d\\d:\\d\\d$"))
            .match(aprovacao.Instante)
            .hasMatch())
        << aprovacao.Instante.toStdString();
    EXPECT_TRUE(TextoAssinatura(revisao).endsWith(Texto(T41::NaoValidaEsteArquivo)));
    EXPECT_FALSE(TextoAssinatura(aprovacao).contains(Texto(T41::NaoValidaEsteArquivo)));
    EXPECT_TRUE(TemAssinaturaValida(*a));

    const auto b = AssinaturasMostradas(banco_, QString::fromStdString(B()), &erro);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->empty());
    // A file changed after the approval: nothing holds for it any more.
    std::ofstream(A(), std::ios::app) << "x";
    const auto alterado = AssinaturasMostradas(banco_, QString::fromStdString(A()), &erro);
    ASSERT_TRUE(alterado);
    ASSERT_EQ(alterado->size(), 2u);
    EXPECT_FALSE(TemAssinaturaValida(*alterado));

    erro.clear();
    EXPECT_FALSE(AssinaturasMostradas(QString::fromStdString(A()), &erro, ForaDeAlcance()));
    EXPECT_FALSE(erro.isEmpty());
}

// The window: each entry's column names the signatures bound to its bytes, "without approval"
// keeps the entries whose bytes carry none, and signing asks for an entry first.
TEST_P(ShownSignaturesTest, TheArchiveWindowShowsSignaturesAndFindsEntriesWithoutApproval)
{
    AssinaturasDeExemplo();
    TFormArquivoDados janela([](const QString &) {}, nullptr, endereco_);
    janela.stgLista->clearSelection();
    EXPECT_FALSE(janela.btnAssinarClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, Texto(T43::SelecioneColetaListaAssina));

    auto linhas = [&janela] {
        QMap<QString, QString> r; // "file version" -> signatures
        const QAbstractItemModel *m = janela.stgLista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r.insert(QFileInfo(m->index(i, ColunaArquivo).data().toString()).fileName() + QLatin1Char(' ')
                         + m->index(i, ColunaVersao).data().toString(),
                     m->index(i, ColunaAssinaturas).data().toString());
        return r;
    };
    ASSERT_TRUE(janela.btnProcurarClick());
    const QString v1 = Texto(T35::De).arg(1).arg(2), v2 = Texto(T35::De).arg(2).arg(2),
                  unica = Texto(T35::De).arg(1).arg(1);
    const QMap<QString, QString> todas = linhas();
    EXPECT_EQ(todas.value("a.mrl " + v1), Texto(T41::Revisao) + QStringLiteral(": ") + Nome());
    EXPECT_EQ(todas.value("a.mrl " + v2), Texto(T41::Aprovacao) + QStringLiteral(": ") + Nome());
    EXPECT_EQ(todas.value("b.mrl " + unica), QString());
    EXPECT_EQ(todas.size(), 3);

    janela.ckbSemAprovacao->setChecked(true);
    ASSERT_TRUE(janela.btnProcurarClick());
    EXPECT_EQ(linhas().keys(), (QStringList{"a.mrl " + v1, "b.mrl " + unica}));
    EXPECT_EQ(InterceptaMensagens::Mostradas().size(), 1) << "the searches said nothing";
}

// `mirelo-cli archive search`: each entry's signatures in --json (the keys the tool's other
// signature lists use) and on its line; --unapproved leaves out the entries approved.
TEST_P(ShownSignaturesTest, TheToolsSearchCarriesTheSignaturesAndFindsEntriesWithoutApproval)
{
    AssinaturasDeExemplo();
    const std::string banco = " --database '" + endereco_.toStdString() + "'";
    auto busca = [&](const std::string &opcoes) {
        const teste::Saida s = teste::Executa("archive search --json" + opcoes + banco);
        EXPECT_EQ(s.codigo, 0) << s.texto;
        QMap<QString, QJsonArray> r; // "file version" -> signatures
        for (const QJsonValue v : QJsonDocument::fromJson(QByteArray::fromStdString(s.texto)).array()) {
            const QJsonObject e = v.toObject();
            r.insert(QFileInfo(e["file"].toString()).fileName() + QLatin1Char(' ')
                         + QString::number(e["version"].toInt()),
                     e["signatures"].toArray());
        }
        return r;
    };
    const QMap<QString, QJsonArray> todas = busca("");
    ASSERT_EQ(todas.keys(), (QStringList{"a.mrl 1", "a.mrl 2", "b.mrl 1"}));
    EXPECT_TRUE(todas["b.mrl 1"].isEmpty());
    ASSERT_EQ(todas["a.mrl 2"].size(), 1);
    const QJsonObject aprovacao = todas["a.mrl 2"][0].toObject();
    EXPECT_EQ(aprovacao["meaning"].toString(), QStringLiteral("approved"));
    EXPECT_EQ(aprovacao["login"].toString(), Login());
    EXPECT_EQ(aprovacao["printedName"].toString(), Nome());
    EXPECT_EQ(aprovacao["sha256"].toString(), Sha256DoArquivo(A()));
    EXPECT_TRUE(aprovacao["instant"].toString().endsWith(QLatin1Char('Z')));
    ASSERT_EQ(todas["a.mrl 1"].size(), 1);
    EXPECT_EQ(todas["a.mrl 1"][0].toObject()["meaning"].toString(), QStringLiteral("reviewed"));
    EXPECT_EQ(todas["a.mrl 1"][0].toObject()["reason"].toString(), QStringLiteral("conferido"));

    EXPECT_EQ(busca(" --unapproved").keys(), (QStringList{"a.mrl 1", "b.mrl 1"}));
    const teste::Saida linhas = teste::Executa("archive search --serial 100" + banco);
    EXPECT_NE(linhas.texto.find(("signed: approved by " + Login()).toStdString()), std::string::npos)
        << linhas.texto;
}

// The dialog: the three meanings in order, the signer, the password unseen; a missing reason
// (when the settings ask for one) or password is said with its field focused and nothing
// recorded; a refused password is the library's message, with the field emptied and the dialog
// still open. An archive out of reach is said before any dialog.
TEST_P(ShownSignaturesTest, TheSignatureDialogAsksForWhatIsMissingAndSaysARefusal)
{
    Configura(true);
    FormularioAssinatura formulario(QString::fromStdString(A()), endereco_);
    ASSERT_TRUE(formulario.Prepara()) << formulario.Mensagem().toStdString();
    EXPECT_EQ(formulario.Login(), Login());
    EXPECT_TRUE(formulario.Signatario().contains(Login()));
    EXPECT_TRUE(formulario.MotivoObrigatorio());
    EXPECT_EQ(formulario.Falta(QStringLiteral("  "), "x"), Texto(T43::InformeMotivoAssinatura));
    EXPECT_EQ(formulario.Falta(QStringLiteral("lote"), {}), Texto(T43::InformeSuaSenha));
    EXPECT_EQ(formulario.Falta(QStringLiteral("lote"), "x"), QString());

    TFormAssinatura dialogo(formulario);
    EXPECT_EQ(dialogo.windowTitle(), Texto(T43::Assinar));
    QStringList significados;
    for (int i = 0; i < dialogo.cbbSignificado->count(); ++i)
        significados << dialogo.cbbSignificado->itemText(i);
    EXPECT_EQ(significados, (QStringList{Texto(T41::Autoria), Texto(T41::Revisao), Texto(T41::Aprovacao)}));
    EXPECT_EQ(dialogo.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialogo.lblAssinante->text(), formulario.Signatario());
    dialogo.show();

    TrilhaAuditoria trilha(banco_);
    const auto antes = trilha.Lista();
    ASSERT_TRUE(antes);
    dialogo.edtSenha->setText(QStringLiteral("segredo"));
    EXPECT_FALSE(dialogo.btnOkClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, Texto(T43::InformeMotivoAssinatura));
    EXPECT_EQ(dialogo.focusWidget(), dialogo.edtMotivo);
    EXPECT_TRUE(dialogo.edtSenha->text().isEmpty()) << "the field forgets the password at once";
    EXPECT_EQ(trilha.Lista()->size(), antes->size()) << "nothing asked of the archive";

    dialogo.edtMotivo->setText(QStringLiteral("lote 42"));
    EXPECT_FALSE(dialogo.btnOkClick());
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().texto, Texto(T43::InformeSuaSenha));
    EXPECT_EQ(dialogo.focusWidget(), dialogo.edtSenha);

    // No password this test knows is right: the refusal, as the library words it.
    dialogo.cbbSignificado->setCurrentIndex(2);
    dialogo.edtSenha->setText(QStringLiteral("not-the-password"));
    EXPECT_FALSE(dialogo.btnOkClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 3);
    const auto recusa = InterceptaMensagens::Mostradas().back();
    EXPECT_EQ(recusa.tipo, TipoMensagem::Aviso);
    EXPECT_EQ(recusa.texto, formulario.Mensagem());
    EXPECT_FALSE(recusa.texto.isEmpty());
    EXPECT_FALSE(recusa.texto.contains(QStringLiteral("not-the-password")));
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogo.edtSenha->text().isEmpty());
    const auto depois = AssinaturasMostradas(banco_, QString::fromStdString(A()));
    ASSERT_TRUE(depois);
    EXPECT_TRUE(depois->empty()) << "no signature made";

    // A file the archive does not hold: said before a password is asked.
    InterceptaMensagens::Limpa();
    const std::string solto = pasta_ / "solto/c.mrl";
    GravaAmostra(solto, {});
    EXPECT_FALSE(AssinaArquivo(QString::fromStdString(solto), nullptr, endereco_));
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, Texto(T41::NaoEstaArquivoColetas).arg("c.mrl"));

    InterceptaMensagens::Limpa();
    EXPECT_FALSE(AssinaArquivo(QString::fromStdString(A()), nullptr, ForaDeAlcance()));
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[0].texto.startsWith(
        Texto(T41::AssinaturaPrecisaArquivoColetas).section(QStringLiteral("%1"), 0, 0)));
}

// On the server that judges passwords: an approver signs through the dialog with their password
// (a wrong one first), the signature is the one the file then shows, with the printed name the
// archive keeps for the role.
TEST(SignatureDialogOnAServer, AnApproverSignsWithTheRightPassword)
{
    InterceptaMensagens::Liga();
    InterceptaMensagens::Limpa();
    const PastaTemporaria pasta;
    const QString banco = teste::NovoBancoSenha();
    const teste::PapelTeste aprovador = teste::NovoPapel(QStringLiteral("mirelo_aprovador"));
    {
        BancoArquivo superusuario;
        ASSERT_TRUE(superusuario.Abre(teste::EnderecoSenha(QStringLiteral("mirelo"), banco, true)));
        QString erro;
        ASSERT_TRUE(DefineNomeImpresso(superusuario, aprovador.nome, QStringLiteral("Ana Prado"), &erro))
            << erro.toStdString();
        GravaAmostra(pasta / "coletas/a.mrl", {});
        ASSERT_TRUE(ImportaPasta(superusuario, QString::fromStdString(pasta / "coletas")).Completa);
    }
    const QString caminho = QString::fromStdString(pasta / "coletas/a.mrl");
    const QString endereco = teste::EnderecoSenha(aprovador.nome, banco);
    FormularioAssinatura formulario(caminho, endereco);
    ASSERT_TRUE(formulario.Prepara()) << formulario.Mensagem().toStdString();
    EXPECT_EQ(formulario.Signatario(), QStringLiteral("Ana Prado (%1)").arg(aprovador.nome));
    TFormAssinatura dialogo(formulario);
    dialogo.show();
    dialogo.cbbSignificado->setCurrentIndex(2);
    dialogo.edtMotivo->setText(QStringLiteral("lote 42 liberado"));
    dialogo.edtSenha->setText(aprovador.senha + QStringLiteral("x"));
    EXPECT_FALSE(dialogo.btnOkClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto,
              Texto(T41::SenhaIncorretaAssinaturaNao).arg(aprovador.nome));

    dialogo.edtSenha->setText(aprovador.senha);
    EXPECT_TRUE(dialogo.btnOkClick()) << formulario.Mensagem().toStdString();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 2);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[1].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    QString erro;
    const auto mostradas = AssinaturasMostradas(caminho, &erro, endereco);
    ASSERT_TRUE(mostradas) << erro.toStdString();
    ASSERT_EQ(mostradas->size(), 1u);
    EXPECT_EQ((*mostradas)[0].Significado, Texto(T41::Aprovacao));
    EXPECT_EQ((*mostradas)[0].NomeImpresso, QStringLiteral("Ana Prado"));
    EXPECT_EQ((*mostradas)[0].Login, aprovador.nome);
    EXPECT_EQ((*mostradas)[0].Motivo, QStringLiteral("lote 42 liberado"));
    EXPECT_TRUE((*mostradas)[0].Valida);
    InterceptaMensagens::Desliga();
}

// The information page's reader: after the archive could not be read, calls within the pause
// answer at once with that failure (no new wait on a server out of reach); after the pause, or
// once told to forget, it reads again; a read that works ends the pause.
TEST(SignatureReader, AnArchiveOutOfReachIsWaitedForOnceAPause)
{
    using namespace std::chrono;
    steady_clock::time_point agora{};
    int leituras = 0;
    bool alcancavel = false;
    LeitorAssinaturas leitor(
        seconds(30),
        [&](const QString &, QString *erro) -> std::optional<std::vector<AssinaturaMostrada>> {
            ++leituras;
            if (alcancavel)
                return std::vector<AssinaturaMostrada>{};
            *erro = QStringLiteral("servidor fora de alcance");
            return std::nullopt;
        },
        [&] { return agora; });
    const struct {
        int segundos;    // when the page asks
        bool alcancavel; // the archive, at that moment
        bool esquece;    // told to forget before asking
        bool lidas;      // signatures answered
        int leituras;    // reads of the archive so far
    } passos[] = {
        {0, false, false, false, 1},  {10, false, false, false, 1}, {29, true, false, false, 1},
        {31, true, false, true, 2},   {32, false, false, false, 3}, {40, true, true, true, 4},
        {41, false, false, false, 5}, {42, false, false, false, 5},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.segundos);
        agora = steady_clock::time_point{} + seconds(p.segundos);
        alcancavel = p.alcancavel;
        if (p.esquece)
            leitor.Esquece();
        QString erro;
        const auto lidas = leitor(QStringLiteral("/d/a.mrl"), &erro);
        EXPECT_EQ(lidas.has_value(), p.lidas);
        EXPECT_EQ(erro.isEmpty(), p.lidas) << erro.toStdString();
        EXPECT_EQ(leituras, p.leituras);
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ShownSignaturesTest,
                         testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL), teste::NomeBanco);

} // namespace
