// The main window while loggers come and go (offscreen, simulated loggers published in a ports
// folder of the test's own): the port menu follows a logger started and stopped, the port in use
// pulled out closes and opens again when it is back, a download cut by the pull says so and
// keeps nothing, and a logger downloaded because it was plugged in runs the alert program.
#include "tests/ui/Ambiente.h"

#include "app/armazenamento/Armazenamento.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Mensagem.h"
#include "app/logger/Datalogger.h"
#include "app/armazenamento/ui/UColetaTodos.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/views/JanelaDocumento.h"
#include "app/views/RegistroDocumentos.h"
#include "tests/armazenamento/VariosRegistradores.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>

namespace {

class PortasJanela : public TesteJanelas {
protected:
    void SetUp() override
    {
        setenv("MIRELO_II_INI", (local / "MIRELO_II.INI").c_str(), 1);
        setenv("MIRELO_PORTS_DIR", registradores.portas().c_str(), 1);
        TesteJanelas::SetUp();
        principal = std::make_unique<TFormPrinc>();
        principal->Armazenamento().DefineProgramaCli(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"));
        principal->show();
        principal->FormShow({});
        menu = principal->menuBar()->findChild<QMenu *>(QStringLiteral("ItemPorta"));
        ASSERT_TRUE(menu);
    }
    void TearDown() override
    {
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
        unsetenv("MIRELO_PORTS_DIR");
        unsetenv("MIRELO_II_INI");
    }
    // Runs the event loop until `feito` (15 s at most).
    static bool Ate(const std::function<bool()> &feito)
    {
        QElapsedTimer t;
        t.start();
        while (!feito() && t.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return feito();
    }
    QAction *ItemDaPorta(const std::string &porta) const
    {
        for (QAction *a : menu->actions())
            if (a->data().toString().toStdString() == porta)
                return a;
        return nullptr;
    }
    bool ColetaHabilitada() const { return principal->Acao("ItemColetarDados")->isEnabled(); }

    struct Registradores : teste::VariosRegistradores {
        void TestBody() override {}
    } registradores;
    PastaTemporaria local;
    std::unique_ptr<TFormPrinc> principal;
    QMenu *menu = nullptr;
};

TEST_F(PortasJanela, ThePortMenuAndTheLoggerCommandsFollowALoggerThatComesAndGoes)
{
    registradores.Publica(1);
    const std::string link = registradores.Link(0);
    ASSERT_TRUE(Ate([&] { return ItemDaPorta(link) != nullptr; })) << link;
    ItemDaPorta(link)->trigger();
    ASSERT_TRUE(principal->Sessao().PortaEstaAberta());
    EXPECT_TRUE(ItemDaPorta(link)->isChecked());
    EXPECT_TRUE(ColetaHabilitada());
    // The port held open is still offered, though a listing cannot open it now.
    registradores.Publica(1, [](int, mirelo::sim::Configuracao &c) { c.nome = "outro"; });
    const std::string outro = registradores.Link(1);
    ASSERT_TRUE(Ate([&] { return ItemDaPorta(outro) != nullptr; })) << outro;
    ASSERT_TRUE(ItemDaPorta(link));
    EXPECT_TRUE(ItemDaPorta(link)->isChecked());

    // Pulled out: gone from the menu, the commands grey, the port closed.
    registradores.sims.at(0)->parar();
    ASSERT_TRUE(Ate([&] { return ItemDaPorta(link) == nullptr; }));
    EXPECT_FALSE(principal->Sessao().PortaEstaAberta());
    EXPECT_FALSE(ColetaHabilitada());
    EXPECT_TRUE(ItemDaPorta(outro));

    // Plugged in again: back in the menu and in use again.
    registradores.Publica(1);
    ASSERT_TRUE(Ate([&] { return ItemDaPorta(link) != nullptr && principal->Sessao().PortaEstaAberta(); }));
    EXPECT_EQ(principal->Sessao().PortaAberta().toStdString(), link);
    EXPECT_TRUE(ItemDaPorta(link)->isChecked());
    EXPECT_TRUE(ColetaHabilitada());
    EXPECT_TRUE(principal->Sessao().Datalogger().LeIdentificacao(0));
}

TEST_F(PortasJanela, APortPulledOutDuringADownloadEndsItWithItsMessageAndKeepsNothing)
{
    // A memory long enough, at the line's own pace, to be pulled out half-way.
    registradores.Publica(1, [](int, mirelo::sim::Configuracao &c) {
        c.cenario.corridas = {{700000000, 20000}};
        c.ritmar = true;
    });
    const std::string link = registradores.Link(0);
    ASSERT_TRUE(Ate([&] { return ItemDaPorta(link) != nullptr; }));
    ItemDaPorta(link)->trigger();
    ASSERT_TRUE(principal->Sessao().PortaEstaAberta());
    QTimer puxa;
    puxa.setInterval(20);
    QObject::connect(&puxa, &QTimer::timeout, [&] {
        if (principal->Sessao().Datalogger().BlocosLidos >= 2 && !registradores.sims.empty()) {
            registradores.sims.at(0)->parar();
            puxa.stop();
        }
    });
    puxa.start();
    InterceptaMensagens::Limpa();
    principal->Descargas().ColetarDados();
    puxa.stop();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas().at(0).texto,
              Texto(T33::PortaFoiDesconectadaDurante)
                  .arg(principal->Sessao().LegendaPorta(QString::fromStdString(link))));
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
    ASSERT_TRUE(Ate([&] { return !principal->Sessao().PortaEstaAberta() && ItemDaPorta(link) == nullptr; }));
    EXPECT_FALSE(ColetaHabilitada());
}

TEST_F(PortasJanela, ALoggerDownloadedBecauseItWasPluggedInRunsTheAlertProgram)
{
    ConfiguracaoArmazenamento c;
    c.ativo = true;
    c.pasta = QString::fromStdString(local / "loja");
    c.modeloNome = QStringLiteral("{serial}/{serial}_{first:yyyyMMdd-HHmmss}");
    ASSERT_EQ(GravaConfiguracaoArmazenamento(c), QString());
    const std::string registro = local / "eventos.jsonl";
    {
        ArquivoIni ini(local / "MIRELO_II.INI");
        ini.EscreveTexto("ALERTAS", "COMANDO", "/bin/sh");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO1", "-c");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO2", "cat >> $1");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO3", "sh");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO4", registro);
        ini.EscreveTexto("ALERTAS", "NOTIFICACOES", "FALSE");
    }
    principal->Acao("ItemColetaAoConectar")->setChecked(true);
    registradores.Publica(1);
    QByteArray linhas;
    ASSERT_TRUE(Ate([&] {
        QFile f(QString::fromStdString(registro));
        if (f.open(QIODevice::ReadOnly))
            linhas = f.readAll();
        return linhas.endsWith('\n');
    }));
    const QJsonObject o = QJsonDocument::fromJson(linhas).object();
    EXPECT_EQ(o.value("event").toString(), "stored") << linhas.toStdString();
    EXPECT_EQ(o.value("serial").toInt(), 81001);
    EXPECT_EQ(o.value("port").toString().toStdString(), registradores.Link(0));
    EXPECT_TRUE(o.value("file").toString().startsWith(QString::fromStdString(local / "loja")));
    ASSERT_TRUE(Ate([&] {
        return principal->Armazenamento().ColetaTodos()
               && !principal->Armazenamento().ColetaTodos()->EmCurso();
    }));
    principal->Acao("ItemColetaAoConectar")->setChecked(false);
    principal->Armazenamento().ColetaTodos()->close();
}

} // namespace
