/*
 * Builds the archive's entry for one acquisition file. LeEntradaDoArquivo reads the file once,
 * parses those bytes with the current format's reader and then the older one's, and hands bytes
 * and record to MontaEntrada. MontaEntrada adds the hash, the statistics for each channel, and the
 * workstation, user and time of the addition. A caller that already has the record can call
 * MontaEntrada directly.
 */
#include "app/arquivodados/EntradaArquivo.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/EstatisticaColeta.h"
#include "app/textos/Textos.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// NUL characters go before the trim, since trimmed() does not count them as spaces and would stop
// at one at the end of the text.
QString TextoLimpo(const std::string &cp1252)
{
    QString t = Cp1252ParaQString(QByteArray::fromStdString(cp1252));
    t.remove(QChar(0));
    return t.trimmed();
}

} // namespace

QString Sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

EntradaArquivo MontaEntrada(const QString &caminho, const QByteArray &bytes, const COLETA &coleta,
                            qint64 modificadoMs)
{
    EntradaArquivo e;
    e.Caminho = caminho;
    // Hash, size and kept content come from the same byte array, so they agree even if the file
    // changes on disk meanwhile.
    e.Sha256 = Sha256Hex(bytes);
    e.Tamanho = bytes.size();
    e.Bytes = bytes;
    e.ModificadoMs = modificadoMs;
    e.Modelo = coleta.Modelo;
    e.NumeroSerie = coleta.NumeroSerie;
    e.Titulo = TextoLimpo(coleta.Titulo);
    e.Comentario = TextoLimpo(coleta.Comentario);
    e.MomentoColeta = coleta.MomentoColeta;
    const EstatisticaColeta est = CalculaEstatistica(coleta);
    e.Leituras = est.Leituras;
    // Without readings the statistics have no first or last instant to give, and both fields stay
    // at 0, which readers must take together with Leituras.
    e.Primeira = est.Leituras ? est.Inicio : 0;
    e.Ultima = est.Leituras ? est.Fim : 0;
    e.IntervaloSegundos = est.IntervaloSegundos;
    for (int k = 0; k < est.NumeroCanais; ++k) {
        const EstatisticaCanal &ec = est.Canais[k];
        CanalEntrada c;
        c.Canal = ec.Canal;
        c.Tag = TextoLimpo(ec.Canal == 1 ? coleta.TagCanal1 : coleta.TagCanal2);
        c.Unidade = TextoLimpo(ec.Canal == 1 ? coleta.UnidadeCanal1 : coleta.UnidadeCanal2);
        c.Leituras = ec.Leituras;
        c.Minimo = ec.Minimo;
        c.Maximo = ec.Maximo;
        c.Media = ec.Media;
        // An alarm that is off leaves its limit empty and adds nothing. With both on, the runs add
        // up: 2 above and 1 below make 3 for the channel, which then go into the entry's total.
        if (ec.AcimaAlarme) {
            c.AlarmeSuperior = ec.AcimaAlarme->Limite;
            c.SegundosAcima = ec.AcimaAlarme->Segundos;
            c.Excursoes += ec.AcimaAlarme->Excursoes;
        }
        if (ec.AbaixoAlarme) {
            c.AlarmeInferior = ec.AbaixoAlarme->Limite;
            c.SegundosAbaixo = ec.AbaixoAlarme->Segundos;
            c.Excursoes += ec.AbaixoAlarme->Excursoes;
        }
        e.Excursoes += c.Excursoes;
        e.Canais.push_back(std::move(c));
    }
    // Looked up once a process: an import of many files asks the system once.
    static const QString estacao = EstacaoAtual(), usuario = UsuarioAtual();
    e.Estacao = estacao;
    e.Usuario = usuario;
    e.AdicionadoEm = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return e;
}

std::optional<EntradaArquivo> LeEntradaDoArquivo(const QString &caminho, QString *motivo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (motivo)
            *motivo = MensagemArquivo(ArquivoInexistente);
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (f.size() > TamanhoMaximoColeta) {
        if (motivo)
            *motivo = Texto(T35::ArquivoTemMaisMb).arg(caminho).arg(TamanhoMaximoColeta / (1024 * 1024));
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    const qint64 modificado = QFileInfo(f).lastModified().toMSecsSinceEpoch();
    f.close();
    // Parsed from the bytes that were hashed, so the entry describes exactly what was hashed.
    const std::string_view texto(bytes.constData(), size_t(bytes.size()));
    COLETA c;
    // The older format is tried only when the current one does not match. If both fail, the
    // message comes from the second reader's code.
    int codigo = LeTextoColeta(texto, c);
    if (codigo != ArquivoLido)
        codigo = LeTextoColetaAntigo(texto, c);
    if (codigo != ArquivoLido) {
        if (motivo)
            *motivo = MensagemArquivo(codigo);
        return std::nullopt;
    }
    // The absolute path is what identifies the file in the archive, whatever folder the program
    // was started from.
    return MontaEntrada(QFileInfo(caminho).absoluteFilePath(), bytes, c, modificado);
}

QString EstacaoAtual()
{
    return QSysInfo::machineHostName();
}

QString UsuarioAtual()
{
    // The reentrant form: the trail's writer thread asks too.
    passwd conta{}, *pw = nullptr;
    char buffer[4096];
    // A zero return with a null pw means the system has no account for this user id, so both are
    // tested. The name points into the local buffer and is copied into the QString before the
    // function returns.
    if (::getpwuid_r(::geteuid(), &conta, buffer, sizeof buffer, &pw) == 0 && pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString NomeModeloEntrada(int modelo)
{
    return NomeModelo(modelo);
}
