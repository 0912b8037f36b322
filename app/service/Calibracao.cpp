/*
 * Moves a logger's factory calibration between the words of its internal E2PROM, the fields of
 * CamposConfiguracao and a text file. The model's Perfil supplies the field-to-word pairs and the
 * file keys, while status, serial number, tags and cold junction sit at fixed words. Reading, from
 * the link or from a file, fills a local copy that replaces the caller's fields only at the end.
 * Writing first builds a list of TrechoEscrita and then sends it one exchange at a time, status
 * word last.
 */
#include "app/service/Calibracao.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/Datalogger.h"
#include "app/logger/perfis/Perfil.h"
#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace {

using CampoCalibracao = int16_t CamposConfiguracao::*;
using C = CamposConfiguracao;

// Section and key names as the file keeps them (Windows-1252).
const char *const SecaoGeral = "Informa\xE7\xF5"
                               "es Gerais";
const char *const SecaoCanal1 = "Canal 1";
const char *const SecaoCanal2 = "Canal 2";

// One line of the file: section, key and the configuration member holding the value.
struct ChaveCalibracao {
    const char *secao;
    const char *chave;
    CampoCalibracao campo;
};

// Keys of each model in the order they are written.
std::vector<ChaveCalibracao> ChavesModelo(uint8_t modelo)
{
    std::vector<ChaveCalibracao> v;
    // A profile key without a section gets the SecaoGeral pointer itself, which
    // GravaArquivoCalibracao compares by address. A model without a profile gives an empty list.
    if (const Perfil *p = PerfilDoModelo(modelo))
        for (const ChavePerfil &k : p->chavesCalibracao)
            v.push_back({k.secao ? k.secao : SecaoGeral, k.chave, k.campo});
    return v;
}

// Two characters per word, high byte first: 0x4142 gives "AB". Four words make eight characters,
// with any zero bytes or blanks left in.
std::string TextoPalavras(const BlocoConfiguracao &b, size_t inicio, size_t palavras)
{
    std::string s;
    for (size_t i = 0; i < palavras; ++i) {
        s.push_back(char(b[inicio + i] >> 8));
        s.push_back(char(b[inicio + i] & 0xFF));
    }
    return s;
}

uint16_t W(int16_t v)
{
    return uint16_t(v);
}

// Bit 4 follows BitCalibracao and the other bits are kept: 0x0203 with the bit set gives 0x0213.
// PalavraEstado must therefore hold the logger's own word before a write, or its other bits are
// overwritten.
uint16_t PalavraEstadoGravada(const C &c)
{
    return uint16_t(c.BitCalibracao ? (c.PalavraEstado | 0x10) : (c.PalavraEstado & ~0x10));
}

bool ModeloDoisCanais(uint8_t modelo)
{
    return ModeloTemCanal2(modelo);
}

} // namespace

bool ModeloTemCalibracao(uint8_t modelo)
{
    const Perfil *p = PerfilDoModelo(modelo);
    return p && !p->calibracao.empty();
}

std::vector<TrechoLeitura> TrechosCalibracao(uint8_t modelo)
{
    // Start word and length. The identity must stay first, because LeCalibracao reads it before it
    // knows the model. The two channel 2 reads join without a gap: 37 + 14 = 51.
    std::vector<TrechoLeitura> t = {{0, 4}, {14, 5}};
    if (ModeloDoisCanais(modelo)) {
        t.push_back({37, 14});
        t.push_back({51, 13});
    }
    return t;
}

void DecodificaCalibracao(const BlocoConfiguracao &b, C &c)
{
    // Decoded first, because c.Modelo selects the profile and the channel 2 part below.
    DecodificaIdentificacao(b[0], b[1], c);
    // High word first: 0x0001 and 0x86A0 give 100000.
    c.NumeroSerie = uint32_t(b[2]) << 16 | b[3];
    c.PalavraEstado = b[14];
    c.BitCalibracao = b[14] & 0x10;
    // One word fills both fields. The cast restores the sign: 0xFFF6 becomes -10.
    c.OffsetCalibracao1 = c.OffsetCalibracao0a50mV1 = int16_t(b[17]);
    c.GanhoCalibracao1 = c.GanhoCalibracao0a50mV1 = int16_t(b[18]);
    const Perfil *p = PerfilDoModelo(c.Modelo);
    // The temperature channels show their offset in tenths.
    if (p && p->canal[0].decimais == RegraDecimais::Um)
        c.DecimaisCanal1 = 1;
    if (p && p->TemCanal2() && p->canal[1].decimais == RegraDecimais::Um)
        c.DecimaisCanal2 = 1;
    // Only the two-channel models fill it again, from words 43 to 46.
    c.TagCanal1.clear();
    if (!ModeloDoisCanais(c.Modelo))
        return;
    c.OffsetCalibracao2 = c.OffsetCalibracao0a50mV2 = int16_t(b[37]);
    c.GanhoCalibracao2 = c.GanhoCalibracao0a50mV2 = int16_t(b[38]);
    c.TagCanal1 = TextoPalavras(b, 43, 4);
    c.TagCanal2 = TextoPalavras(b, 47, 4);
    for (const ParPerfil &par : p->calibracao) {
        // Tested before the skip below, so a thermocouple pair loads the cold junction wherever
        // its own words are.
        if (par.juntaFria)
            c.JuntaFria = int16_t(b[51]);
        // The fixed words 17, 18, 37 and 38 were decoded above; this loop serves the pairs from
        // word 51 on.
        if (par.palavra < 51)
            continue;
        c.*par.offset = int16_t(b[par.palavra]);
        if (par.ganho)
            c.*par.ganho = int16_t(b[par.palavra + 1]);
    }
}

// The pointers refer into `c`, so writing through them changes its fields and they last only as
// long as it does. Ganho alone is null for an input that has just an offset.
ParCalibracao ParDaEntrada(C &c, int canal, int entrada)
{
    const Perfil *p = PerfilDoModelo(c.Modelo);
    const ParPerfil *par = p ? p->Par(canal, entrada) : nullptr;
    if (!par)
        return {};
    return {&(c.*par->offset), par->ganho ? &(c.*par->ganho) : nullptr};
}

std::vector<TrechoEscrita> EscritasCalibracao(const C &c, int entrada1, int entrada2)
{
    std::vector<TrechoEscrita> e;
    const Perfil *p = PerfilDoModelo(c.Modelo);
    for (int canal = 1; p && canal <= 2; ++canal) {
        const ParPerfil *par = p->Par(canal, canal == 1 ? entrada1 : entrada2);
        if (!par)
            continue;
        // If both chosen inputs carry the mark, word 51 is written twice with the same value.
        if (par->juntaFria)
            e.push_back({51, {W(c.JuntaFria)}});
        if (par->ganho)
            e.push_back({par->palavra, {W(c.*par->offset), W(c.*par->ganho)}});
        else
            e.push_back({par->palavra, {W(c.*par->offset)}});
    }
    // Last, because Grava stops at the first failed exchange: the calibration bit changes only
    // after the pairs were accepted. It is written even when no pair was found.
    e.push_back({14, {PalavraEstadoGravada(c)}});
    return e;
}

std::vector<TrechoEscrita> EscritasTodaCalibracao(const C &c)
{
    std::vector<TrechoEscrita> e;
    if (const Perfil *p = PerfilDoModelo(c.Modelo))
        for (const EscritaCalibracao &t : p->calibracaoToda) {
            // Each run starts at t.palavra, and its fields take consecutive words from there.
            TrechoEscrita w{t.palavra, {}};
            for (CampoCalibracao campo : t.campos)
                w.Palavras.push_back(W(c.*campo));
            e.push_back(std::move(w));
        }
    e.push_back({14, {PalavraEstadoGravada(c)}});
    return e;
}

void CopiaCalibracao::Guarda(const C &c)
{
    copia_ = c;
}

// Goes through the keys of every profile, so the result does not depend on the model `c` has now.
// Fields that are not calibration keep what they gained since Guarda, which must have been called
// before.
void CopiaCalibracao::Restaura(C &c) const
{
    for (const Perfil *p : Perfis())
        for (const ChavePerfil &k : p->chavesCalibracao)
            c.*k.campo = copia_.*k.campo;
    c.BitCalibracao = copia_.BitCalibracao;
    c.PalavraEstado = copia_.PalavraEstado;
}

bool LeCalibracao(TDatalogger &r, uint32_t DevAdd)
{
    BlocoConfiguracao bloco{};
    // A failed exchange returns before any decoded field reaches `r`.
    C lida = r;
    // The first read tells the model, and the model which further reads there are.
    for (size_t i = 0; i < TrechosCalibracao(lida.Modelo).size(); ++i) {
        // Asked for again at each step, because the first answer may change lida.Modelo: with a
        // two-channel model the list grows from two reads to four.
        const TrechoLeitura t = TrechosCalibracao(lida.Modelo)[i];
        if (!r.Troca(r.bReadIntE2PROM(DevAdd, t.Inicio, t.Palavras), 2u * t.Palavras))
            return false;
        const uint8_t *d = r.DadosResposta();
        // Each word lands at its own E2PROM number, high byte first: bytes 0x01 and 0x2C give 300.
        for (size_t k = 0; k < t.Palavras; ++k)
            bloco[t.Inicio + k] = uint16_t(d[2 * k] << 8 | d[2 * k + 1]);
        if (i == 0)
            DecodificaIdentificacao(bloco[0], bloco[1], lida);
    }
    DecodificaCalibracao(bloco, lida);
    static_cast<C &>(r) = lida;
    return true;
}

namespace {
// Stops at the first failed exchange. Words already accepted stay in the logger, as nothing is
// rolled back here.
bool Grava(TDatalogger &r, uint32_t DevAdd, const std::vector<TrechoEscrita> &escritas)
{
    for (const TrechoEscrita &e : escritas)
        if (!r.Troca(r.bWriteIntE2PROM(DevAdd, e.Inicio, uint8_t(e.Palavras.size()), e.Palavras.data()), 0))
            return false;
    return true;
}
} // namespace

bool GravaCalibracao(TDatalogger &r, uint32_t DevAdd, int entrada1, int entrada2)
{
    return Grava(r, DevAdd, EscritasCalibracao(r, entrada1, entrada2));
}

bool GravaTodaCalibracao(TDatalogger &r, uint32_t DevAdd)
{
    return Grava(r, DevAdd, EscritasTodaCalibracao(r));
}

// -15 with one decimal gives -1.5, and 12 with none gives 12.0, since one place is always shown.
QString TextoOffset(int16_t offset, int decimais)
{
    // Shown with the user's decimal separator, as every other dialog; OffsetDoTexto takes either.
    QString texto = QString::number(offset * std::pow(10.0, -decimais), 'f', 1);
    texto.replace(QLatin1Char('.'), Regional().separadorDecimal);
    return texto;
}

std::optional<int16_t> OffsetDoTexto(const QString &texto, int decimais)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double escalado = v * std::pow(10.0, decimais);
    // A coarse limit that keeps the rounding well inside 32 bits; the exact one follows on the
    // rounded number. With one decimal, 3276.7 gives 32767 and passes, while 3276.8 gives 32768
    // and is refused.
    if (std::fabs(escalado) > 40000)
        return std::nullopt;
    const int32_t palavra = Arredonda(escalado);
    if (palavra < std::numeric_limits<int16_t>::min() || palavra > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(palavra);
}

// Only builds the name; GravaArquivoCalibracao creates the folder.
QString PastaCalibracao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/mirelo-ii/Calibração");
}

QString ArquivoCalibracao(uint32_t numeroSerie)
{
    return PastaCalibracao() + QLatin1Char('/') + QString::number(numeroSerie) + QStringLiteral(".txt");
}

ResultadoArquivoCalibracao GravaArquivoCalibracao(const QString &caminho, const C &c)
{
    if (QFileInfo::exists(caminho))
        return ResultadoArquivoCalibracao::JaExiste;
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        return ResultadoArquivoCalibracao::ErroEscrita;
    QByteArray texto;
    std::string secao;
    // Writes a section header whenever the section's text changes, so the keys of a section must
    // come in a row or its header would appear twice.
    auto linha = [&](const char *s, const QByteArray &chave, const QByteArray &valor) {
        if (secao != s) {
            if (!secao.empty())
                texto += "\r\n";
            texto += '[' + QByteArray(s) + "]\r\n";
            secao = s;
        }
        texto += chave + '=' + valor + "\r\n";
    };
    linha(SecaoGeral, "Modelo", QStringParaCp1252(NomeModelo(c.Modelo)));
    linha(SecaoGeral, "NumeroSerie", QByteArray::number(c.NumeroSerie));
    // Two passes: the general keys first, continuing the section that Modelo and NumeroSerie
    // opened, then those of the channels.
    for (const ChaveCalibracao &k : ChavesModelo(c.Modelo))
        if (k.secao == SecaoGeral)
            linha(k.secao, k.chave, QByteArray::number(c.*k.campo));
    for (const ChaveCalibracao &k : ChavesModelo(c.Modelo))
        if (k.secao != SecaoGeral)
            linha(k.secao, k.chave, QByteArray::number(c.*k.campo));
    QSaveFile arquivo(caminho);
    // The order matters: commit runs only after a complete write, and without it nothing appears
    // under `caminho`.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size() || !arquivo.commit())
        return ResultadoArquivoCalibracao::ErroEscrita;
    return ResultadoArquivoCalibracao::Ok;
}

ResultadoArquivoCalibracao LeArquivoCalibracao(const QString &caminho, C &c)
{
    if (!QFileInfo::exists(caminho))
        return ResultadoArquivoCalibracao::Ausente;
    const ArquivoIni ini(QFile::encodeName(caminho).toStdString());
    bool valido = false;
    const int serie = ini.LeInteiro(SecaoGeral, "NumeroSerie", 0, &valido);
    // A file without a serial number is accepted. One that cannot be read as a number counts as
    // damage, not as another logger's.
    if (ini.ExisteChave(SecaoGeral, "NumeroSerie") && (!valido || uint32_t(serie) != c.NumeroSerie))
        return valido ? ResultadoArquivoCalibracao::OutroNumeroSerie : ResultadoArquivoCalibracao::Danificado;
    C lida = c;
    const auto chaves = ChavesModelo(c.Modelo);
    // With no keys to check, any file would otherwise pass as read.
    if (chaves.empty())
        return ResultadoArquivoCalibracao::Danificado;
    for (const ChaveCalibracao &k : chaves) {
        const int v = ini.LeInteiro(k.secao, k.chave, 0, &valido);
        // The range is tested before narrowing: 40000 is refused instead of becoming -25536.
        if (!valido || !ini.ExisteChave(k.secao, k.chave) || v < std::numeric_limits<int16_t>::min()
            || v > std::numeric_limits<int16_t>::max())
            return ResultadoArquivoCalibracao::Danificado;
        lida.*k.campo = int16_t(v);
    }
    c = lida;
    return ResultadoArquivoCalibracao::Ok;
}
