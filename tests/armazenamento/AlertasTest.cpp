// What an alert says of a finished download: its kind, the JSON the alert program reads and the
// desktop notification's texts, for a stored download, one with alarm excursions and a failed one.
#include "app/armazenamento/AlertasDescarga.h"
#include "app/textos/Textos.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The stored download that the other good case starts from. Its title carries quotes, a tag and a
// shell expression, so the title check below shows that JSON escaping gives these characters back
// unchanged.
ResultadoRegistrador Armazenado()
{
    ResultadoRegistrador r;
    r.porta = QStringLiteral("/dev/ttyUSB0");
    r.respondeu = r.armazenado = true;
    r.numeroSerie = 5150;
    r.modelo = 6;
    r.leituras = 300;
    r.arquivo = QStringLiteral("/srv/loja/5150/a.mrl");
    r.titulo = QStringLiteral("Sala <b>\"2\"</b> $(id)");
    return r;
}

TEST(Alertas, EachOutcomeIsOneEventWithItsTexts)
{
    ResultadoRegistrador excursoes = Armazenado();
    excursoes.excursoes = 3;
    // 3723 s = 1 * 3600 + 2 * 60 + 3, which the notification must show as 01:02:03.
    excursoes.maiorExcursaoS = 3723;
    // This logger answered and its serial is known, but armazenado stays unset: that makes the
    // event "failed", even with a file, here a temporary one.
    ResultadoRegistrador falhou;
    falhou.porta = QStringLiteral("/dev/ttyUSB1");
    falhou.respondeu = true;
    falhou.numeroSerie = 81001;
    falhou.mensagem = Texto(T20::ColetaFoiInterrompidaRegistrador);
    falhou.arquivo = QStringLiteral("/tmp/x.mrl");
    falhou.temporario = true;
    ResultadoRegistrador mudo;
    mudo.porta = QStringLiteral("/dev/ttyUSB2");
    mudo.mensagem = Texto(T33::NenhumRegistradorRespondeuDespertar);

    // evento is compared with both TipoEvento and the JSON's "event", so the two cannot drift
    // apart. noCorpo is only a part the notification body must contain, while resumo has to match
    // in full.
    struct Caso {
        ResultadoRegistrador r;
        const char *evento;
        QString resumo;
        QString noCorpo;
        bool urgente;
        QString arquivo, erro;
    } casos[] = {
        {Armazenado(),
         "stored",
         Texto(T33::ColetaArmazenadaRegistrador).arg(5150),
         Texto(T33::Arquivo).arg("/srv/loja/5150/a.mrl"),
         false,
         QStringLiteral("/srv/loja/5150/a.mrl"),
         {}},
        {excursoes,
         "excursions",
         Texto(T33::ExcursoesAlarmeRegistrador).arg(5150),
         Texto(T33::ExcursoesAlarmeMaisLonga).arg(3).arg("01:02:03"),
         true,
         QStringLiteral("/srv/loja/5150/a.mrl"),
         {}},
        {falhou, "failed", Texto(T33::FalhaColeta).arg(81001), Texto(T20::ColetaFoiInterrompidaRegistrador),
         true, QStringLiteral("/tmp/x.mrl"), Texto(T20::ColetaFoiInterrompidaRegistrador)},
        // No serial known: the port names it.
        {mudo,
         "failed",
         Texto(T33::FalhaColeta).arg("/dev/ttyUSB2"),
         Texto(T33::NenhumRegistradorRespondeuDespertar),
         true,
         {},
         Texto(T33::NenhumRegistradorRespondeuDespertar)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.evento);
        EXPECT_EQ(TipoEvento(c.r), QLatin1String(c.evento));
        const QByteArray json = EventoParaJson(c.r);
        // An event must stay on one line, so the JSON has to be written in its compact form.
        EXPECT_FALSE(json.contains('\n'));
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        EXPECT_EQ(o.value("event").toString(), QLatin1String(c.evento));
        EXPECT_EQ(o.value("serial").toInt(), c.r.numeroSerie);
        EXPECT_EQ(o.value("title").toString(), c.r.titulo);
        // toString() gives an empty string for a key that is absent, so a row with no file or no
        // error passes whether the key is left out or empty.
        EXPECT_EQ(o.value("file").toString(), c.arquivo);
        EXPECT_EQ(o.value("excursions").toInt(), c.r.excursoes);
        EXPECT_EQ(o.value("error").toString(), c.erro);
        const TextoNotificacao n = NotificacaoDoResultado(c.r);
        EXPECT_EQ(n.resumo, c.resumo);
        EXPECT_TRUE(n.corpo.contains(c.noCorpo)) << n.corpo.toStdString();
        EXPECT_EQ(n.urgente, c.urgente);
    }
    EXPECT_EQ(QJsonDocument::fromJson(EventoParaJson(excursoes))
                  .object()
                  .value("longestExcursionSeconds")
                  .toDouble(),
              3723.0);
    // 90061 s = 25 * 3600 + 60 + 1: the hours run on past 24 instead of turning into days.
    EXPECT_EQ(TextoDuracao(90061), QStringLiteral("25:01:01"));
}

} // namespace
