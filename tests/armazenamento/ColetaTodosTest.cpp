// The main window's side (offscreen): a download filed as it is made shows as saved under its
// stored name, a refused folder leaves it open and unsaved after the message, and "Coletar de
// todos" downloads three simulated loggers at once and opens them as saved documents.
#include "tests/ui/Ambiente.h"
#include "app/armazenamento/Armazenamento.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/armazenamento/ui/UColetaTodos.h"
#include "app/views/UGrafico.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/textos/Textos.h"
#include "tests/armazenamento/VariosRegistradores.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A serial port with nothing behind it: a pty whose other end only swallows what is written.
struct PortaMuda {
    // Raw mode stops the terminal from echoing or translating bytes, and the non-blocking master
    // lets Drena return once nothing is left. If openpty fails, caminho stays empty and the test
    // has to check it.
    PortaMuda()
    {
        char nome[128] = {};
        if (::openpty(&mestre, &escravo, nome, nullptr, nullptr) != 0)
            return;
        termios t{};
        ::tcgetattr(escravo, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(escravo, TCSANOW, &t);
        ::fcntl(mestre, F_SETFL, O_NONBLOCK);
        caminho = QString::fromLocal8Bit(nome);
    }
    // Both ends stay open for the object's whole life, so the port remains while the program opens
    // and closes it by name. The -1 defaults cover a pty that was never opened.
    ~PortaMuda()
    {
        if (mestre >= 0)
            ::close(mestre);
        if (escravo >= 0)
            ::close(escravo);
    }
    // Must be called again and again while something writes to the port: nobody else reads it, and
    // a full terminal buffer would hold the writer up.
    void Drena() const
    {
        char lixo[512];
        while (::read(mestre, lixo, sizeof lixo) > 0) {
        }
    }
    int mestre = -1, escravo = -1;
    QString caminho;
};

class ArmazenamentoJanela : public TesteJanelas {
protected:
    // The order matters: the variable is set before the base fixture and the window exist, and the
    // settings are written before the window is built, so neither can pick up the default settings
    // file.
    void SetUp() override
    {
        setenv("MIRELO_II_INI", (local / "MIRELO_II.INI").c_str(), 1);
        TesteJanelas::SetUp();
        ConfiguracaoArmazenamento c;
        c.ativo = true;
        c.pasta = QString::fromStdString(local / "loja");
        c.modeloNome = QStringLiteral("{serial}/{serial}_{first:yyyyMMdd-HHmmss}");
        ASSERT_EQ(GravaConfiguracaoArmazenamento(c), QString());
        principal = std::make_unique<TFormPrinc>();
        // MIRELO_BIN_DIR has to be a string literal given at compile time, because it is joined to
        // the literal beside it.
        principal->Armazenamento().DefineProgramaCli(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"));
        principal->show();
    }
    // Documents are closed before their window goes, and the window goes before the base fixture.
    // principal is null when an ASSERT in SetUp stopped it early.
    void TearDown() override
    {
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
        unsetenv("MIRELO_II_INI");
    }
    // Other kinds of window can sit in the same area, so the cast picks out the graphs.
    QList<TFormGrafico *> Graficos() const
    {
        QList<TFormGrafico *> lista;
        for (QMdiSubWindow *j : principal->AreaDocumentos()->subWindowList())
            if (auto *g = qobject_cast<TFormGrafico *>(j))
                lista << g;
        return lista;
    }

    static QString Textos()
    {
        QStringList textos;
        for (const auto &m : InterceptaMensagens::Mostradas())
            textos << m.texto;
        return textos.join(QLatin1Char('|'));
    }

    PastaTemporaria local;
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(ArmazenamentoJanela, ADownloadIsFiledAndShownAsSavedUnderItsName)
{
    COLETA c = ColetaExemplo(20, true);
    c.NumeroSerie = 5150;
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("Camara fria"), c, false);
    ASSERT_TRUE(g);
    principal->Armazenamento().ArmazenaDescarga(g);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty()) << Textos().toStdString();
    EXPECT_TRUE(g->Salvo());
    // The template {serial}/{serial}_{first:yyyyMMdd-HHmmss} gives this name; the title "Camara
    // fria" plays no part in it once the file is stored.
    EXPECT_EQ(g->NomeDocumento(), QStringLiteral("5150_20240301-100000.mrl"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(local / "loja/5150/5150_20240301-100000.mrl")));

    // A folder that cannot be made: the message names it, the document stays open and unsaved.
    PastaTemporaria::Grava(local / "arquivo", "a file");
    // The settings change while the window is open, so the next download must take up the new
    // folder without a restart.
    ConfiguracaoArmazenamento conf = LeConfiguracaoArmazenamento();
    conf.pasta = QString::fromStdString(local / "arquivo");
    // Saving accepts a path that is really a file; the failure shows only when a download is
    // stored there.
    ASSERT_EQ(GravaConfiguracaoArmazenamento(conf), QString());
    TFormGrafico *h = principal->Arquivos().NovoGrafico(QStringLiteral("Camara fria"), c, false);
    ASSERT_TRUE(h);
    principal->Armazenamento().ArmazenaDescarga(h);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1) << Textos().toStdString();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().at(0).texto.contains(
        QString::fromStdString(local / "arquivo/5150")));
    EXPECT_FALSE(h->Salvo());
    EXPECT_TRUE(Graficos().contains(h));
}

class ColetaTodosJanela : public ArmazenamentoJanela {
protected:
    // A gtest fixture leaves TestBody pure virtual. The empty override makes this one an ordinary
    // member, whose SetUp and TearDown the framework does not call.
    struct Registradores : teste::VariosRegistradores {
        void TestBody() override {}
    } registradores;
};

TEST_F(ColetaTodosJanela, DownloadsEveryLoggerAtOnceAndOpensThemSaved)
{
    registradores.Publica(3);
    QStringList portas, legendas;
    for (int i = 0; i < 3; ++i) {
        portas << QString::fromStdString(registradores.Link(i));
        legendas << QStringLiteral("sim %1").arg(i + 1);
    }
    principal->Armazenamento().ColetaTodosPortas(portas, legendas);
    TfrmColetaTodos *janela = principal->Armazenamento().ColetaTodos();
    ASSERT_TRUE(janela);
    QElapsedTimer t;
    t.start();
    // Waits for both conditions, since the run may end before the last document is open. Nothing
    // else turns the event loop in a test, and the 90 s limit turns a hang into a failure.
    while ((janela->EmCurso() || Graficos().size() < 3) && t.elapsed() < 90000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(janela->EmCurso());
    // The session must be free again after the run, or the next command would be refused.
    EXPECT_FALSE(principal->Sessao().ComandoEmCurso());
    ASSERT_EQ(janela->tabela->rowCount(), 3);
    QStringList series;
    for (int i = 0; i < 3; ++i)
        series << janela->tabela->item(i, TfrmColetaTodos::ColunaSerie)->text();
    // Sorted so that the check does not depend on which row holds which serial.
    series.sort();
    EXPECT_EQ(series, (QStringList{"81001", "81002", "81003"}));
    const QList<TFormGrafico *> graficos = Graficos();
    ASSERT_EQ(graficos.size(), 3);
    for (TFormGrafico *g : graficos) {
        EXPECT_TRUE(g->Salvo());
        EXPECT_TRUE(g->NomeDocumento().startsWith(QStringLiteral("8100")))
            << g->NomeDocumento().toStdString();
    }
    janela->close();
}

TEST_F(ColetaTodosJanela, APortWithoutALoggerSaysSoAndIsNotCountedOnceKnown)
{
    registradores.Publica(2);
    PortaMuda muda;
    ASSERT_FALSE(muda.caminho.isEmpty());
    const QStringList portas{QString::fromStdString(registradores.Link(0)),
                             QString::fromStdString(registradores.Link(1)), muda.caminho};
    principal->Armazenamento().ColetaTodosPortas(portas, portas);
    TfrmColetaTodos *janela = principal->Armazenamento().ColetaTodos();
    ASSERT_TRUE(janela);
    // Two stored while the silent port still waits is not "2 of 2"; and "Fechar" is there as soon
    // as nothing runs.
    const QString tudoPronto = Texto(T20::ConcluidoRegistradoresArmazenados).arg(2).arg(2);
    // Collects each summary seen during the run, to check after the loop that the final text never
    // appeared too early.
    QStringList resumosEmCurso;
    QElapsedTimer t;
    t.start();
    while (janela->EmCurso() && t.elapsed() < 90000) {
        // Drained on each turn, so that writing the wake-up to the silent port cannot stall.
        muda.Drena();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked again because processEvents may just have ended the run; the final summary and the
        // enabled button would then be taken for a state during it.
        if (janela->EmCurso()) {
            resumosEmCurso << janela->lblResumo->text();
            EXPECT_FALSE(janela->btnFechar->isEnabled());
        }
    }
    ASSERT_FALSE(janela->EmCurso());
    EXPECT_TRUE(janela->btnFechar->isEnabled());
    EXPECT_FALSE(resumosEmCurso.contains(tudoPronto)) << resumosEmCurso.join('|').toStdString();
    // The same text is right now: three ports were given, but the one known to have no logger has
    // left the total, hence 2 of 2 and not 2 of 3.
    EXPECT_EQ(janela->lblResumo->text(), tudoPronto);
    // The silent port's row says no logger answered its wake-up, not a command error.
    ASSERT_EQ(janela->tabela->rowCount(), 3);
    // Row 2 is the silent port: the rows follow the order of portas.
    EXPECT_EQ(janela->tabela->item(2, TfrmColetaTodos::ColunaSituacao)->text(),
              Texto(T33::NenhumRegistradorRespondeuDespertar));
    // Only the first ten characters are compared, so what follows them in the cell is left open.
    EXPECT_EQ(janela->tabela->item(0, TfrmColetaTodos::ColunaSituacao)->text().left(10),
              Texto(T20::Armazenado).left(10));
    janela->close();
}

} // namespace
