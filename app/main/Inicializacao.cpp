#include "app/main/Inicializacao.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/Auxiliares.h"
#include "app/data/base/IdiomaSistema.h"
#include "app/data/base/NumerosC.h"
#include "app/data/base/PastaPrograma.h"
#include "app/data/Regional.h"
#include "app/data/ui/TraducoesQt.h"

#include <QFile>
#include <QtGlobal>

#include <cstdlib>

OpcoesLinhaComando LeLinhaComando(const QStringList &argumentosSemPrograma)
{
    OpcoesLinhaComando opcoes;
    for (qsizetype i = 0; i < argumentosSemPrograma.size(); ++i) {
        const QString &arg = argumentosSemPrograma.at(i);
        if (arg == QLatin1String("--ini")) {
            // The file name is consumed here, so it never reaches `argumentos`: "--ini a.ini b"
            // gives a.ini as the settings file and b as the only argument. A repeated option
            // replaces the earlier one.
            if (i + 1 < argumentosSemPrograma.size())
                opcoes.arquivoIni = argumentosSemPrograma.at(++i);
            else
                opcoes.erro = QStringLiteral("--ini: falta o nome do arquivo");
        } else if (arg.startsWith(QLatin1String("--ini="))) {
            // Skips the six characters of "--ini=". Nothing after the sign gives an empty name,
            // which counts as not given and sets no error.
            opcoes.arquivoIni = arg.mid(6);
        } else {
            opcoes.argumentos << arg;
        }
    }
    return opcoes;
}

int LeIdioma(const ArquivoIni &ini, bool *valido)
{
    // The Windows program reads at most 50 characters of this key; without the key the
    // language is the user's locale's.
    const std::string texto = TextoIdiomaConfigurado(ini).substr(0, 50);
    const QString numero = QString::fromLatin1(texto.data(), static_cast<qsizetype>(texto.size())).trimmed();
    bool ok = false;
    const int idioma = numero.toInt(&ok);
    // Text that is a number can still fail: " 2 " is accepted as 2, while "300" is refused and
    // gives 0.
    ok = ok && idioma >= 0 && idioma <= 255;
    if (valido)
        *valido = ok;
    return ok ? idioma : 0;
}

void RegistraVersao(ArquivoIni &ini)
{
    cfg::EscreveTexto(ini, cfg::Versao, VersaoPrograma().toStdString());
    cfg::EscreveTexto(ini, cfg::Mes, cfg::Mes.padrao);
    cfg::EscreveTexto(ini, cfg::Ano, cfg::Ano.padrao);
}

ResultadoInicio IniciaPrograma(const QStringList &argumentos)
{
    // The application object exists and has set the C library's locale from the environment:
    // numbers in files keep their decimal point.
    NumerosComPonto();
    ResultadoInicio r;
    r.opcoes = LeLinhaComando(argumentos.mid(1));
    if (!r.opcoes.erro.isEmpty())
        qWarning("Mirelo II: %s", qUtf8Printable(r.opcoes.erro));
    if (!r.opcoes.arquivoIni.isEmpty()) {
        DefineCaminhoIniLinhaComando(QFile::encodeName(r.opcoes.arquivoIni).toStdString());
        // The formula library, loaded into this process, finds the same file.
        if (!qEnvironmentVariableIsSet("MIRELO_II_INI"))
            setenv("MIRELO_II_INI", CaminhoArquivoIni().c_str(), 1);
    }
    ArquivoIni ini = ArquivoIniPrograma();
    r.arquivoIni = QFile::decodeName(QByteArray::fromStdString(ini.Caminho()));

    r.idioma = LeIdioma(ini, &r.idiomaValido);
    if (!r.idiomaValido)
        qWarning("Mirelo II: [GERAL] IDIOMA em %s não é um idioma (0 a 255); usando português",
                 qUtf8Printable(r.arquivoIni));
    // Dates, times and numbers: the system's regional settings, or the interface language's
    // under a C locale. Every QLocale() of the program follows the same choice.
    const QLocale locale = LocaleDoPrograma(QLocale::system(), r.idioma);
    QLocale::setDefault(locale);
    DefineRegional(ConfiguracaoRegional::De(locale));
    const QString biblioteca =
        QFile::decodeName(QByteArray::fromStdString(CaminhoNaPastaPrograma("libParlane.so")));
    r.idiomaAplicado = AplicaIdioma(r.idioma, biblioteca);
    if (r.idiomaAplicado.situacao == ResultadoIdioma::BibliotecaAusente)
        qWarning("Mirelo II: biblioteca de idiomas não carregada (%s); usando português",
                 qUtf8Printable(r.idiomaAplicado.detalhe));
    r.traducoesQt = CarregaTraducoesQt(r.idioma);

    RegistraVersao(ini);
    return r;
}
