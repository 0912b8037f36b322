/*
 * Turns a COLETA record into the label-value rows that describe a logger and its acquisition.
 * LinhasInformacao sizes the row vector first and then fills it by fixed index, so the helpers
 * write into rows that must already exist. For each channel block, RotulosCanal lays down the
 * fixed labels and BlocoCanal then adds the values and replaces the heading. LinhaNegrito repeats
 * the same row positions, so a change to the layout must be made in both. LinhasAssinaturas builds
 * a separate list that grows row by row.
 */
#include "app/views/base/InformacaoColeta.h"

#include "app/data/Auxiliares.h"
#include "app/logger/perfis/Perfil.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <cmath>

// Builds a table indexed by input code from the entries of all the model's channels, so a stored
// sensor code can be used directly as the index.
QStringList ListaEntradasModelo(int modelo)
{
    const Perfil *perfil = PerfilDoCodigo(modelo);
    // An unknown model gives an empty list, which makes BlocoCanal show the undefined text for
    // whatever sensor code it holds.
    if (!perfil)
        return {};
    // A data file counts a lone pulse channel's inputs from 1, as its records first did.
    const int desvio = perfil->SoPulsos() ? 1 : 0;
    QStringList lista;
    for (int k = 0; k < perfil->canais; ++k)
        for (const EntradaPerfil &e : perfil->canal[k].entradas) {
            const int codigo = e.codigo + desvio;
            // Codes may come in any order and leave holes: codes 1 and 3 alone give four slots,
            // with 0 and 2 still null until the last loop names them.
            if (codigo >= lista.size())
                lista.resize(codigo + 1);
            // When two channels use the same code, the first name found is kept.
            if (lista[codigo].isNull())
                lista[codigo] = Texto(e.texto);
        }
    // A code no input has is the channel off.
    for (QString &nome : lista)
        if (nome.isNull())
            nome = Texto(T3::Desabilitada);
    return lista;
}

// Peels off hours, then minutes, then seconds, and leaves out the parts that are zero. 3725 gives
// 1 hour with 125 left, then 2 minutes with 5 left: "01 h 02 min 05 s". Zero yields an empty text.
QString FormataIntervalo(double x)
{
    // The undefined interval is a marker value, so it has to be caught before any arithmetic
    // treats it as a duration.
    if (x == IntervaloIndefinido)
        return Texto(T9::Indefinido);
    QString texto;
    if (x >= 3600) {
        texto = QString::asprintf("%.02u ", unsigned(std::floor(x / 3600))) + Texto(T8::H);
        // The remainder is taken on a rounded whole number, so fractions of a second are dropped
        // once an interval reaches a minute.
        x = Arredonda(x) % 3600;
    }
    if (x >= 60) {
        const unsigned minutos = unsigned(std::floor(x / 60));
        // The leading unit is written without padding, while one that follows a larger unit gets
        // two digits: 90 gives "1 min 30 s", not "01 min 30 s".
        if (texto.isEmpty())
            texto = QString::asprintf("%u ", minutos) + Texto(T8::Min);
        else
            texto += QString::asprintf(" %.02u ", minutos) + Texto(T8::Min);
        x = Arredonda(x) % 60;
    }
    if (x >= 1) {
        const unsigned segundos = unsigned(Arredonda(x));
        if (texto.isEmpty())
            texto = QString::asprintf("%u ", segundos) + Texto(T8::S);
        else
            texto += QString::asprintf(" %.02u ", segundos) + Texto(T8::S);
    } else if (x > 0) {
        // Reached only by intervals that began below one second, because the remainders above are
        // whole numbers; 0.5 is shown with two decimals.
        texto += FormataValor(x, 2) + QLatin1Char(' ') + Texto(T8::S);
    }
    return texto;
}

namespace {

QString Indefinido()
{
    return Texto(T9::Indefinido);
}

QString Alarme(bool habilitado, double valor, int decimais)
{
    return habilitado ? FormataValor(valor, decimais) : Indefinido();
}

// Fills the six rows from h on with one channel's settings; a canal other than 1 reads the channel
// 2 fields. Rows h to h + 5 must exist.
void BlocoCanal(std::vector<LinhaInformacao> &linhas, int h, const COLETA &c, int canal)
{
    const bool um = canal == 1;
    QString nome = TextoCampo(um ? c.TagCanal1 : c.TagCanal2);
    if (nome.isEmpty())
        nome = Texto(um ? T3::Canal1 : T3::Canal2);
    // Overwrites the generic heading left by RotulosCanal with the channel's tag, or its default
    // name when the tag is empty, and the unit in brackets.
    linhas[h].Rotulo =
        nome + QStringLiteral(" [") + TextoCampo(um ? c.UnidadeCanal1 : c.UnidadeCanal2) + QLatin1Char(']');
    const QStringList entradas = ListaEntradasModelo(c.Modelo);
    const int sensor = um ? c.SensorCanal1 : c.SensorCanal2;
    // The code comes from the record and may lie outside the model's list, so it is checked on
    // both sides before indexing.
    linhas[h + 1].Valor = sensor >= 0 && sensor < entradas.size() ? entradas[sensor] : Indefinido();
    const int modo = um ? c.ModoAquisicaoCanal1 : c.ModoAquisicaoCanal2;
    // The position in this array is the stored mode code, 0 to 3, so the order must not change.
    const T9::Nome modos[] = {T9::AquisicoesValorInstantaneo, T9::AquisicoesValorMedio,
                              T9::AquisicoesValorMinimo, T9::AquisicoesValorMaximo};
    linhas[h + 2].Valor = modo >= 0 && modo <= 3 ? Texto(modos[modo]) : Indefinido();
    linhas[h + 3].Valor = FormataValor(um ? c.OffsetIndicacao1 : c.OffsetIndicacao2,
                                       um ? c.DecimaisOffset1 : c.DecimaisOffset2);
    const int decimais = um ? c.DecimaisCanal1 : c.DecimaisCanal2;
    linhas[h + 4].Valor = Alarme(um ? c.AlarmeInferior1 : c.AlarmeInferior2,
                                 um ? c.ValorAlarmeInferior1 : c.ValorAlarmeInferior2, decimais);
    linhas[h + 5].Valor = Alarme(um ? c.AlarmeSuperior1 : c.AlarmeSuperior2,
                                 um ? c.ValorAlarmeSuperior1 : c.ValorAlarmeSuperior2, decimais);
}

// Sets the labels both channel blocks share. The heading says channel 1 even for the second block,
// so BlocoCanal must run afterwards to put the right one.
void RotulosCanal(std::vector<LinhaInformacao> &linhas, int h)
{
    linhas[h].Rotulo = Texto(T3::Canal1);
    linhas[h + 1].Rotulo = Texto(T3::Entrada);
    linhas[h + 2].Rotulo = Texto(T3::Valor);
    linhas[h + 3].Rotulo = Texto(T9::Offset);
    linhas[h + 4].Rotulo = Texto(T3::Alarme) + QLatin1Char(' ') + Texto(T3::Inferior) + QLatin1Char(':');
    linhas[h + 5].Rotulo = Texto(T3::Alarme) + QLatin1Char(' ') + Texto(T3::Superior) + QLatin1Char(':');
}

} // namespace

std::vector<LinhaInformacao> LinhasInformacao(const COLETA &c)
{
    // CanaisAtivos 3 means both channels and 2 means channel 2 alone; other values are shown as
    // channel 1.
    const bool dois = c.CanaisAtivos == 3;
    std::vector<LinhaInformacao> linhas(dois ? 26 : 20);
    linhas[0].Rotulo = Texto(T9::Registrador);
    linhas[1] = {Texto(T3::Modelo), NomeModelo(c.Modelo)};
    linhas[2] = {Texto(T3::NumeroSerie), QString::number(c.NumeroSerie)};
    linhas[3] = {Texto(T3::VersaoFirmware), FormataVersao(uint16_t(c.VersaoFirmware))};
    linhas[4] = {Texto(T3::CapacidadeMemoria),
                 QString::number(c.CapacidadeMemoria) + QLatin1Char(' ') + Texto(T3::Aquisicoes)};
    RotulosCanal(linhas, 5);
    if (c.CanaisAtivos == 2) {
        BlocoCanal(linhas, 5, c, 2);
    } else {
        BlocoCanal(linhas, 5, c, 1);
        if (dois) {
            RotulosCanal(linhas, 11);
            BlocoCanal(linhas, 11, c, 2);
        }
    }
    // The acquisition section starts right after the last channel block and takes nine rows, q to
    // q + 8, ending at row 19 or 25, the last of the vector.
    const int q = dois ? 17 : 11;
    linhas[q] = {Texto(T9::InformacoesColeta), QString()};
    linhas[q + 1] = {Texto(T3::Titulo) + QLatin1Char(':'), TextoCampo(c.Titulo)};
    linhas[q + 2] = {Texto(T9::IntervaloEntreAquisicoes), FormataIntervalo(c.Intervalo)};
    // Keeps the division below from dividing by zero. With two channels, a total of 2000 is shown
    // as 1000 acquisitions.
    const int canais = c.NumeroCanais > 0 ? c.NumeroCanais : 1;
    linhas[q + 3] = {Texto(T9::NumeroTotalAquisicoes), QString::number(c.TotalAquisicoes / canais)};
    linhas[q + 4] = {Texto(T3::InicioAquisicoes) + QLatin1Char(':'),
                     TextoModoInicio(c.ModoInicio, c.DataInicio)};
    linhas[q + 5] = {Texto(T3::FinalAquisicoes) + QLatin1Char(':'),
                     TextoModoFim(c.ModoFim, c.ModoInicio, c.DataFim, c.AquisicoesFim)};
    linhas[q + 6] = {Texto(T9::MomentoColeta), TextoMomento(c.MomentoColeta)};
    linhas[q + 7] = {Texto(T7::PrimeiraAquisicao), TextoMomento(c.PrimeiraAquisicao)};
    linhas[q + 8] = {Texto(T7::UltimaAquisicao), TextoMomento(c.UltimaAquisicao)};
    return linhas;
}

// Row 11 is a header in both layouts: the second channel's or the acquisition section's. Row 17 is
// one only among 26 rows; among 20 it holds the moment of collection.
bool LinhaNegrito(int linha, int totalLinhas)
{
    return linha == 0 || linha == 5 || linha == 11 || (linha == 17 && totalLinhas == 26);
}

QString MontaLinhaInformacao(const LinhaInformacao &linha, int largura)
{
    // The padding is done in place, so it works on a copy of the label.
    QString texto = linha.Rotulo;
    CompletaComEspacos(texto, largura);
    return texto + linha.Valor;
}

std::vector<LinhaInformacao> LinhasAssinaturas(
    const std::optional<std::vector<AssinaturaMostrada>> &assinaturas, const QString &erro)
{
    std::vector<LinhaInformacao> linhas{{Texto(T43::AssinaturasEletronicas), QString()}};
    // No value means the signatures could not be read, which is kept apart from an empty list,
    // meaning that there are none.
    if (!assinaturas) {
        linhas.push_back({QString(), Texto(T43::NaoFoiPossivelConsultar).arg(erro)});
        return linhas;
    }
    if (assinaturas->empty())
        linhas.push_back({QString(), Texto(T43::EstaColetaNaoTem)});
    for (const AssinaturaMostrada &a : *assinaturas) {
        linhas.push_back({a.Significado + QLatin1Char(':'), TextoAssinatura(a)});
        if (!a.Motivo.isEmpty())
            linhas.push_back({QString(), Texto(T43::MotivoDado).arg(a.Motivo)});
    }
    return linhas;
}
