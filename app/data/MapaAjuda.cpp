/*
 * Turns a help context number and an interface language into the file URL of an HTML page.
 * EnderecoAjuda first finds the help folder, then asks PaginaDoContexto for the page and anchor,
 * then checks that the page exists in the language folder, with English as the second choice. The
 * table of contexts is shared by the lookup and by ContextosAjuda. An empty URL tells the caller
 * that there is nothing to open.
 */
#include "app/data/MapaAjuda.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <map>

namespace {

// Serves both as the page for unknown contexts and as the file whose English copy identifies a
// help folder.
const QString kConteudo = QStringLiteral("index.html");

// Dialog forms: 100 main window, 200-600 the configuration dialogs by model family, 700 formula,
// 800 zoom range, 900 export; the document windows from 1000 (MapaAjuda.h). Groups: 201 title
// and 202/602 general information in every configuration dialog, x03 acquisition, x04 start, x05
// stop, then the channel groups; 750 the formula button of the configuration dialogs.
const std::map<int, PaginaAjuda> &Mapa()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The ordered map is what makes ContextosAjuda ascending.
    static const std::map<int, PaginaAjuda> mapa = [] {
        std::map<int, PaginaAjuda> m;
        auto pagina = [&m](int contexto, const char *arquivo, const char *secao = "") {
            // A number entered twice keeps the later page, so a new entry must not reuse one that
            // the family loop below generates.
            m[contexto] = {QString::fromLatin1(arquivo), QString::fromLatin1(secao)};
        };
        pagina(100, "index.html");
        pagina(201, "configuration.html", "title");
        pagina(202, "configuration.html", "information");
        // Needs its own entry: rounded down it would become 600 and open config-analog.html
        // instead.
        pagina(602, "configuration.html", "information");
        const struct {
            int forma;
            const char *arquivo;
            QList<const char *> canais;
        } familias[] = {
            {200, "config-pulse.html", {"channel"}},
            {300, "config-temperature.html", {"channel"}},
            {400, "config-humidity.html", {"temperature", "humidity"}},
            {500, "config-pulse-analog.html", {"pulses", "analog"}},
            {600, "config-analog.html", {"channel1", "channel2"}},
        };
        // Family 400 yields 400 for the dialog, 403 to 405 for the shared groups, then 406
        // "temperature" and 407 "humidity". The order of the channel anchors therefore decides
        // their context numbers.
        for (const auto &f : familias) {
            pagina(f.forma, f.arquivo);
            pagina(f.forma + 3, "configuration.html", "acquisition");
            pagina(f.forma + 4, "configuration.html", "start");
            pagina(f.forma + 5, "configuration.html", "stop");
            for (qsizetype i = 0; i < f.canais.size(); ++i)
                pagina(f.forma + 6 + static_cast<int>(i), f.arquivo, f.canais.at(i));
        }
        pagina(700, "formula.html");
        pagina(750, "formula.html", "logger");
        pagina(800, "zoom.html");
        pagina(900, "export.html");
        pagina(ContextoAjudaGrafico, "chart.html");
        pagina(ContextoAjudaTabela, "table.html");
        pagina(ContextoAjudaInformacao, "information.html");
        pagina(ContextoAjudaEstatistica, "information.html", "statistics");
        pagina(ContextoAjudaJuncao, "junction.html");
        pagina(ContextoAjudaArquivoColetas, "records.html", "archive");
        pagina(ContextoAjudaTrilha, "records.html", "trail");
        pagina(ContextoAjudaAssinatura, "records.html", "signatures");
        return m;
    }();
    return mapa;
}

// Gives the path only when the page is an existing file, so callers can test for an empty text to
// try the next choice.
QString ArquivoDe(const QString &pasta, const QString &idioma, const QString &arquivo)
{
    const QString caminho = pasta + QLatin1Char('/') + idioma + QLatin1Char('/') + arquivo;
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

} // namespace

PaginaAjuda PaginaDoContexto(int contexto)
{
    const auto &mapa = Mapa();
    if (contexto <= 0)
        return {kConteudo, {}};
    auto achado = mapa.find(contexto);
    // 755 has no entry and becomes 755 - 55 = 700, the formula page; 1210 is found directly and
    // never rounded to 1200. A number such as 2000 matches neither way and ends at the contents
    // page.
    if (achado == mapa.end())
        achado = mapa.find(contexto - contexto % 100);
    return achado == mapa.end() ? PaginaAjuda{kConteudo, {}} : achado->second;
}

QList<int> ContextosAjuda()
{
    QList<int> contextos;
    for (const auto &[contexto, pagina] : Mapa())
        contextos << contexto;
    return contextos;
}

QString PastaIdiomaAjuda(int idioma)
{
    static const char *const pastas[] = {"pt", "en", "hu", "fr", "es"};
    if (idioma < 0 || idioma >= static_cast<int>(std::size(pastas)))
        return QStringLiteral("en");
    return QString::fromLatin1(pastas[idioma]);
}

QString PastaAjuda(const QString &pastaPrograma)
{
    if (pastaPrograma.isEmpty())
        return {};
    // Order matters: a help folder beside the program wins over the installed one.
    const QString candidatas[] = {
        pastaPrograma + QStringLiteral("/help"),
        pastaPrograma + QStringLiteral("/../../share/mirelo-ii/help"),
    };
    for (const QString &pasta : candidatas) {
        // English is probed because it is the language every lookup falls back to.
        if (!ArquivoDe(pasta, QStringLiteral("en"), kConteudo).isEmpty())
            return QDir::cleanPath(pasta);
    }
    return {};
}

QUrl EnderecoAjuda(int contexto, int idioma, const QString &pastaPrograma)
{
    const QString pasta = PastaAjuda(pastaPrograma);
    if (pasta.isEmpty())
        return {};
    const PaginaAjuda pagina = PaginaDoContexto(contexto);
    QString arquivo = ArquivoDe(pasta, PastaIdiomaAjuda(idioma), pagina.arquivo);
    // Only the language changes here, not the page: one absent from both folders gives an empty
    // URL rather than the contents page.
    if (arquivo.isEmpty())
        arquivo = ArquivoDe(pasta, QStringLiteral("en"), pagina.arquivo);
    if (arquivo.isEmpty())
        return {};
    // The path is made absolute because the program folder may have been given as a relative one.
    // The anchor is set apart, since a "#" within a local path would be taken as part of the file
    // name.
    QUrl endereco = QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath());
    if (!pagina.secao.isEmpty())
        endereco.setFragment(pagina.secao);
    return endereco;
}
