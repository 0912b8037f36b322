/*
 * Files downloaded acquisitions in the storage folder and reads and writes the settings that
 * control it. ArmazenaColeta expands the name template, recovers leftovers in the target folder,
 * writes a hidden temporary and renames it to the first free name; exports and registered
 * callbacks follow only once the file has its final name. RecuperaSobras finishes or removes
 * temporaries whose writer is gone, through the same rename and the same callbacks. The
 * temporary's name carries the writer's process id, which is how the two recognise each other's
 * files. The callback list is the state shared between calls, guarded by a mutex.
 */
#include "app/armazenamento/Armazenamento.h"

#include "app/data/AnuncioAcoes.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/Cp1252Qt.h"
#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/armazenamento/ModeloNome.h"
#include "app/textos/Textos.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

// Bounds the search for a free name: after "-100000" the store gives up with EEXIST.
constexpr int kTentativasNome = 100000;

std::mutex chamadasMutex;
// Built on first use, so a registration made during static initialisation finds a live list. Hold
// chamadasMutex while using the reference.
std::vector<AoArmazenar> &Chamadas()
{
    static std::vector<AoArmazenar> chamadas;
    return chamadas;
}

QString LeTextoIni(const ArquivoIni &ini, const Configuracao &c, const QString &padrao)
{
    const std::string bruto = cfg::LeTexto(ini, c, QStringParaCp1252(padrao).toStdString());
    return Cp1252ParaQString(QByteArray::fromStdString(bruto));
}

// Off unless switched on: only TRUE (in any case) and 1 count, and a missing key takes the
// setting's own default.
bool LeLogico(const ArquivoIni &ini, const Configuracao &c)
{
    const QString v = LeTextoIni(ini, c, QString::fromLatin1(c.padrao)).toUpper();
    return v == QLatin1String("TRUE") || v == QLatin1String("1");
}

std::string Local(const QString &caminho)
{
    return QFile::encodeName(caminho).toStdString();
}

QString Sistema(int erro)
{
    return QString::fromLocal8Bit(std::strerror(erro));
}

// Renames `de` to `para` unless `para` exists. 0, or the errno (EEXIST when taken).
int RenomeiaSemSubstituir(const std::string &de, const std::string &para)
{
    // The kernel checks and renames in one step, so two processes that choose the same name cannot
    // overwrite each other.
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, para.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These three errors mean that the kernel or file system lacks the flag. Anything else, EEXIST
    // included, is a real answer and goes back to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // File systems without the flag: a hard link fails on an existing name just the same.
    if (::link(de.c_str(), para.c_str()) != 0)
        return errno;
    ::unlink(de.c_str());
    return 0;
}

// A rename is durable only once the folder itself is synced. Failure is ignored, as the file
// already has its name by then.
void SincronizaPasta(const QString &pasta)
{
    const int fd = ::open(Local(pasta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The stored name for a complete temporary: `destino`/`base` plus "-2", "-3"... until the
// acquisition file and every export's name are free; the temporary is renamed there. The
// radical (without extension), or empty with the errno in `erro`.
QString RenomeiaParaNomeLivre(const QString &temporario, const QString &destino, const QString &base,
                              const std::vector<const ExportacaoAutomatica *> &escolhidas, int &erro)
{
    erro = EEXIST;
    // The first try has no suffix: LOG, then LOG-2, LOG-3 and so on.
    for (int n = 1; n <= kTentativasNome; ++n) {
        const QString radical =
            destino + QLatin1Char('/') + base + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        // A name is free only when its exports' names are free too.
        bool livre = true;
        // Exports are written straight to their final paths, so an existing one rules out the
        // whole name: if LOG plus a chosen suffix is taken, everything moves to LOG-2.
        for (const ExportacaoAutomatica *e : escolhidas)
            livre = livre && !QFileInfo::exists(radical + QLatin1String(e->sufixo));
        if (!livre)
            continue;
        // The .mrl name is not tested beforehand; the rename itself finds out, which leaves no gap
        // between test and use.
        erro = RenomeiaSemSubstituir(Local(temporario), Local(radical + QStringLiteral(".mrl")));
        if (erro == 0)
            return radical;
        // A full disk or a denied permission would fail for the next number too, so only a taken
        // name continues the search.
        if (erro != EEXIST)
            return {};
    }
    erro = EEXIST;
    return {};
}

void AvisaArmazenado(const ResultadoArmazenamento &r, const COLETA &coleta);

// A store's temporary whose writer is gone: its process no longer exists, or the file has not
// changed for an hour (a process id can be taken again). A living writer is left alone.
bool SobraAbandonada(const QFileInfo &info, qint64 pid)
{
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, under
    // another user. Zero and negative ids are excluded because kill would address process groups.
    const bool vivo = pid > 0 && pid <= INT32_MAX && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
    // The hour is exclusive: a file changed 3600 s ago is still left to a living process, one
    // changed 3601 s ago is not.
    return !vivo || info.lastModified().secsTo(QDateTime::currentDateTime()) > 3600;
}

bool GravaPadrao(const COLETA &coleta, const std::string &caminho, std::string *motivo)
{
    const MarcasCanal padrao = MarcasPadrao();
    return GravaArquivoColeta(caminho, coleta, MarcasDoCanal(coleta, 1, padrao),
                              MarcasDoCanal(coleta, 2, padrao), motivo);
}

} // namespace

ConfiguracaoArmazenamento LeConfiguracaoArmazenamento()
{
    const ArquivoIni ini = ArquivoIniPrograma();
    ConfiguracaoArmazenamento c;
    c.ativo = LeLogico(ini, cfg::ArmazenamentoAtivo);
    c.pasta = LeTextoIni(ini, cfg::ArmazenamentoPasta, QString());
    c.modeloNome = LeTextoIni(ini, cfg::ArmazenamentoModeloNome, ModeloNomePadrao);
    // Covers a key that is present but empty, which the default passed above does not.
    if (c.modeloNome.isEmpty())
        c.modeloNome = ModeloNomePadrao;
    // Unknown export keys are dropped on reading, whereas GravaConfiguracaoArmazenamento refuses
    // them.
    for (const QString &chave : LeTextoIni(ini, cfg::ArmazenamentoExportacoes, QString())
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const ExportacaoAutomatica *e = ProcuraExportacao(chave.trimmed()))
            c.exportacoes << QLatin1String(e->chave);
    c.coletaAoConectar = LeLogico(ini, cfg::ColetaAoConectar);
    return c;
}

QString GravaConfiguracaoArmazenamento(const ConfiguracaoArmazenamento &c)
{
    // All checks come before the first write, so a refused configuration leaves the file
    // untouched.
    if (const QString erro = ValidaModeloNome(c.modeloNome); !erro.isEmpty())
        return erro;
    if (c.ativo && c.pasta.trimmed().isEmpty())
        return Texto(T20::InformePastaArmazenamento);
    for (const QString &chave : c.exportacoes)
        if (!ProcuraExportacao(chave))
            return Texto(T20::ExportacaoFalhou).arg(chave, QStringLiteral("?"));
    ArquivoIni ini = ArquivoIniPrograma();
    // Must be read before the writes, or the comparison below would find nothing changed.
    const ConfiguracaoArmazenamento antes = LeConfiguracaoArmazenamento();
    const auto texto = [](const QString &s) { return QStringParaCp1252(s).toStdString(); };
    const bool ok =
        cfg::EscreveLogico(ini, cfg::ArmazenamentoAtivo, c.ativo)
        && cfg::EscreveTexto(ini, cfg::ArmazenamentoPasta, texto(c.pasta.trimmed()))
        && cfg::EscreveTexto(ini, cfg::ArmazenamentoModeloNome, texto(c.modeloNome))
        && cfg::EscreveTexto(ini, cfg::ArmazenamentoExportacoes, texto(c.exportacoes.join(QLatin1Char(','))))
        && cfg::EscreveLogico(ini, cfg::ColetaAoConectar, c.coletaAoConectar);
    if (!ok)
        return Texto(T14::ErroGravacaoArquivo) + QStringLiteral(": ") + QString::fromStdString(ini.Caminho());
    // Where the downloads are filed, and under which names: the audit trail keeps each change.
    const auto campos = [](const ConfiguracaoArmazenamento &x) {
        // coletaAoConectar is not in this list, so changing it alone announces nothing.
        return std::vector<std::pair<QString, QString>>{
            {QLatin1String(cfg::ArmazenamentoAtivo.chave), QLatin1String(x.ativo ? "1" : "0")},
            {QLatin1String(cfg::ArmazenamentoPasta.chave), x.pasta.trimmed()},
            {QLatin1String(cfg::ArmazenamentoModeloNome.chave), x.modeloNome},
            {QLatin1String(cfg::ArmazenamentoExportacoes.chave), x.exportacoes.join(QLatin1Char(','))}};
    };
    // The new side is read back from the file, so the announcement holds the settings as later
    // runs will read them.
    const auto [anterior, novo] = CamposAlterados(campos(antes), campos(LeConfiguracaoArmazenamento()));
    if (!novo.isEmpty())
        AnunciaAcao({QStringLiteral("settings.storage"), std::nullopt, anterior, novo});
    return {};
}

ResultadoArmazenamento ArmazenaColeta(const COLETA &coleta, const QString &pasta, const QString &modelo,
                                      const QStringList &exportacoes, double momentoDescarga,
                                      const GravadorColeta &grava)
{
    ResultadoArmazenamento r;
    if (pasta.trimmed().isEmpty()) {
        r.erro = Texto(T20::PastaArmazenamentoNaoEsta);
        return r;
    }
    const NomeExpandido nome = ExpandeModeloNome(modelo, DadosDaColeta(coleta, momentoDescarga));
    if (!nome.erro.isEmpty()) {
        r.erro = nome.erro;
        return r;
    }
    // The template may add folders of its own. With pasta "/dados" and the relative name
    // "sala/LOG", destino is "/dados/sala" and base is "LOG". fileName() keeps any dots within the
    // name.
    const QFileInfo alvo(QDir(pasta).absoluteFilePath(nome.relativo));
    const QString destino = alvo.absolutePath();
    const QString base = alvo.fileName();

    std::error_code ec;
    // Existing folders are not an error, and the error_code form reports a failure without
    // throwing.
    std::filesystem::create_directories(std::filesystem::path(Local(destino)), ec);
    if (ec) {
        r.erro = Texto(T20::NaoFoiPossivelCriar).arg(destino, QString::fromLocal8Bit(ec.message()));
        return r;
    }

    // Done before this store picks its name, so an older download recovered here takes LOG.mrl and
    // the new one becomes LOG-2.mrl. The messages stay in the result even if the store then fails.
    r.sobras = RecuperaSobras(destino, false);

    // The complete file first, under a name no one else uses, in the folder it will stay in.
    const QString temporario = QStringLiteral("%1/.%2.%3-%4.tmp")
                                   .arg(destino, base)
                                   .arg(::getpid())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    std::string motivo;
    // An empty grava selects the default writer. Either way the target is the temporary, so a
    // failed write never touches a stored file.
    const bool gravou =
        grava ? grava(Local(temporario), &motivo) : GravaPadrao(coleta, Local(temporario), &motivo);
    if (!gravou) {
        ::unlink(Local(temporario).c_str());
        r.erro = Texto(T20::NaoFoiPossivelGravar).arg(destino, QString::fromStdString(motivo));
        return r;
    }

    // Resolved before the rename because the exports' suffixes help decide which name is free.
    // Unknown keys are skipped.
    std::vector<const ExportacaoAutomatica *> escolhidas;
    for (const QString &chave : exportacoes)
        if (const ExportacaoAutomatica *e = ProcuraExportacao(chave))
            escolhidas.push_back(e);

    int erro = 0;
    const QString radical = RenomeiaParaNomeLivre(temporario, destino, base, escolhidas, erro);
    if (radical.isEmpty()) {
        ::unlink(Local(temporario).c_str());
        r.erro = Texto(T20::NaoFoiPossivelGravar).arg(destino, Sistema(erro));
        return r;
    }
    r.arquivo = radical + QStringLiteral(".mrl");
    SincronizaPasta(destino);
    // The acquisition counts as stored from here on; a failing export adds a message but does not
    // undo this.
    r.ok = true;

    for (const ExportacaoAutomatica *e : escolhidas) {
        const QString caminho = radical + QLatin1String(e->sufixo);
        const QString falha = e->escreve(coleta, caminho);
        if (falha.isEmpty())
            r.exportados << caminho;
        else
            r.falhasExportacao << Texto(T20::ExportacaoFalhou).arg(RotuloExportacao(*e), falha);
    }

    // Called after the exports so that callbacks see the complete lists of written and failed
    // files.
    AvisaArmazenado(r, coleta);
    return r;
}

namespace {

void AvisaArmazenado(const ResultadoArmazenamento &r, const COLETA &coleta)
{
    std::vector<AoArmazenar> chamadas;
    {
        // The list is copied under the lock and run without it: a callback may then register
        // another one without a deadlock, and the new one is first called at the next store.
        const std::lock_guard trava(chamadasMutex);
        chamadas = Chamadas();
    }
    for (const AoArmazenar &chamada : chamadas)
        chamada(r, coleta);
}

} // namespace

QStringList RecuperaSobras(const QString &pasta, bool subpastas)
{
    // The store's temporary, or the one its writer was filling in turn (killed before the
    // writer's rename): ".NAME.PID-xxxxxxxx.tmp" and ".NAME.PID-xxxxxxxx.tmp.tmp-PID-N".
    static const QRegularExpression nomeSobra(
        QStringLiteral("^\\.(.+)\\.([0-9]+)-[0-9a-f]{8}\\.tmp(\\.tmp-[0-9]+-[0-9]+)?$"));
    QStringList mensagens;
    QStringList sobras;
    // Hidden is required because the names begin with a dot. The wildcard is only a coarse filter;
    // the expression above decides.
    QDirIterator it(pasta, {QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden,
                    subpastas ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    // Paths are gathered before any file is renamed or removed, so the folder does not change
    // under the iterator. Sorting then makes the order of recovery, and so of the numbers given,
    // repeatable.
    while (it.hasNext())
        sobras << it.next();
    sobras.sort();
    for (const QString &caminho : sobras) {
        const QFileInfo info(caminho);
        // ".LOG.4321-0000beef.tmp" yields LOG as the name and 4321 as the process id.
        // ArmazenaColeta pads the random part to eight lowercase hex digits to fit this pattern,
        // so change the two together.
        const QRegularExpressionMatch m = nomeSobra.match(info.fileName());
        if (!m.hasMatch() || !SobraAbandonada(info, m.captured(2).toLongLong()))
            continue;
        COLETA coleta;
        // Whether the file reads as an acquisition is the test of completeness; one that does not
        // is deleted.
        if (AbreArquivoColeta(Local(caminho), coleta) != ArquivoLido) {
            if (::unlink(Local(caminho).c_str()) == 0)
                mensagens << Texto(T31::ArquivoIncompletoGravacao).arg(caminho);
            else
                mensagens << Texto(T31::NaoFoiPossivelRecuperar).arg(caminho, Sistema(errno));
            continue;
        }
        int erro = 0;
        // No exports are passed, so only the .mrl name has to be free. The file stays in the
        // folder where it was found.
        const QString radical = RenomeiaParaNomeLivre(caminho, info.absolutePath(), m.captured(1), {}, erro);
        if (radical.isEmpty()) {
            mensagens << Texto(T31::NaoFoiPossivelRecuperar).arg(caminho, Sistema(erro));
            continue;
        }
        SincronizaPasta(info.absolutePath());
        ResultadoArmazenamento r;
        r.ok = true;
        r.arquivo = radical + QStringLiteral(".mrl");
        mensagens << Texto(T31::DescargaRecuperadaGravacao).arg(r.arquivo);
        // Callbacks run for a recovered download too, with an empty export list since none are
        // written here.
        AvisaArmazenado(r, coleta);
    }
    return mensagens;
}

QString GravaColetaTemporaria(const COLETA &coleta)
{
    // Serial, process id and a random number keep simultaneous downloads apart. The name has no
    // leading dot and ends in .mrl, so RecuperaSobras does not match it.
    const QString caminho =
        QDir(QDir::tempPath())
            .absoluteFilePath(QStringLiteral("mirelo-%1-%2-%3.mrl")
                                  .arg(coleta.NumeroSerie)
                                  .arg(::getpid())
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    return GravaPadrao(coleta, Local(caminho), nullptr) ? caminho : QString();
}

void RegistraAposArmazenar(AoArmazenar chamada)
{
    // Duplicates are not detected: a callback registered twice runs twice per store.
    const std::lock_guard trava(chamadasMutex);
    Chamadas().push_back(std::move(chamada));
}
