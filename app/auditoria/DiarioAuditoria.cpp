/*
 * Keeps audit records in a file on disk, one a line, while their archive is out of reach, and
 * moves them there later. RegistraPreparado leads the path: it first drains what waits for the
 * same archive, then writes the new record there, and falls back to AnotaNoDiario when either step
 * fails. AnotaNoDiario and DescarregaDiario both hold DiarioTravado while they work, so an append
 * cannot land in the middle of a drain. Draining writes to the archive first and shrinks the file
 * after; the id in each line lets a repeated drain recognise what was already taken.
 */
#include "app/auditoria/DiarioAuditoria.h"

#include "app/arquivodados/EntradaArquivo.h"
#include "app/data/base/ArquivoIni.h"
#include "app/textos/Textos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Motivo(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

// The journal open and locked, and still the file under its name: another process may have
// emptied it (renamed a new file over it) while this one waited for the lock.
class DiarioTravado {
public:
    // An append tries again while the name moves to another file, up to 100 times, and then gives
    // up with EAGAIN. Success shows as Fd() not negative; Erro() has a meaning only when it is
    // negative.
    DiarioTravado(const QString &caminho, bool cria) : caminho_(QFile::encodeName(caminho))
    {
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            // An append creates the file and, through O_APPEND, writes at its current end. The
            // other mode does not create it, so a missing journal comes back as ENOENT.
            fd_ = ::open(caminho_.constData(), (cria ? O_WRONLY | O_APPEND | O_CREAT : O_RDWR) | O_CLOEXEC,
                         0600);
            if (fd_ < 0) {
                erro_ = errno;
                return;
            }
            if (::flock(fd_, LOCK_EX) != 0) {
                erro_ = errno;
                Fecha();
                return;
            }
            struct stat aberto {
            }, nome{};
            // The lock belongs to the file that was opened, not to its name. If inode 12 was
            // replaced by inode 15 during the wait, this lock is on 12, and a line added there
            // would vanish with it. Inode and device together identify a file, so both must match.
            if (::fstat(fd_, &aberto) == 0 && ::stat(caminho_.constData(), &nome) == 0
                && aberto.st_ino == nome.st_ino && aberto.st_dev == nome.st_dev)
                return;
            Fecha();
            if (!cria) {
                erro_ = ENOENT;
                return;
            }
        }
        erro_ = EAGAIN;
    }
    ~DiarioTravado() { Fecha(); }
    // A copy would close the same descriptor a second time and drop the lock under the other
    // object.
    DiarioTravado(const DiarioTravado &) = delete;
    DiarioTravado &operator=(const DiarioTravado &) = delete;
    int Fd() const { return fd_; }
    int Erro() const { return erro_; }

private:
    void Fecha()
    {
        if (fd_ >= 0)
            ::close(fd_); // the lock goes with it
        fd_ = -1;
    }
    QByteArray caminho_;
    int fd_ = -1;
    int erro_ = 0;
};

// One write may take fewer bytes than asked: of 300 it may take 120, and the next turn sends the
// remaining 180 from offset 120. An interrupted call is repeated. On false, part of the bytes may
// already be in the file.
bool EscreveTudo(int fd, const QByteArray &b)
{
    qsizetype feito = 0;
    while (feito < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + feito, size_t(b.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

// A name created, replaced or removed is sure to survive a power cut only once its folder is
// synced too. This is a best effort: a failure is not reported to the caller.
void SincronizaPasta(const QString &caminho)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(caminho).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// JSON escapes line breaks inside strings and the compact form adds none, so a value of several
// lines still takes one line of the file. The keys must match those LeLinha reads.
QByteArray LinhaJson(const RegistroAuditoria &r, const QString &endereco)
{
    const AcaoAuditoria &a = r.Dados;
    const QJsonObject o{{"id", r.DiarioId},
                        {"database", endereco},
                        {"instant", r.Instante},
                        {"utcOffsetSeconds", r.DeslocamentoSegundos},
                        {"user", r.Usuario},
                        {"userName", r.NomeUsuario},
                        {"workstation", r.Estacao},
                        {"action", a.Acao},
                        {"serial", a.NumeroSerie ? QJsonValue(*a.NumeroSerie) : QJsonValue()},
                        {"sha256", a.Sha256Coleta},
                        {"file", a.Caminho},
                        {"oldValue", a.Anterior},
                        {"newValue", a.Novo},
                        {"reason", a.Motivo}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

struct LinhaDiario {
    QByteArray texto; // as it stands in the file, without its end of line
    bool valida = false;
    QString endereco;
    RegistroAuditoria registro;
};

// Text that is not a JSON object comes back with valida false and its bytes kept in texto, so a
// rewrite can put it back unchanged. A missing key reads as an empty text or 0.
LinhaDiario LeLinha(const QByteArray &texto)
{
    LinhaDiario l;
    l.texto = texto;
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        return l;
    const QJsonObject o = d.object();
    RegistroAuditoria &r = l.registro;
    r.DiarioId = o.value(QLatin1String("id")).toString();
    l.endereco = o.value(QLatin1String("database")).toString();
    r.Instante = o.value(QLatin1String("instant")).toString();
    r.DeslocamentoSegundos = o.value(QLatin1String("utcOffsetSeconds")).toInt();
    r.Usuario = o.value(QLatin1String("user")).toString();
    r.NomeUsuario = o.value(QLatin1String("userName")).toString();
    r.Estacao = o.value(QLatin1String("workstation")).toString();
    AcaoAuditoria &a = r.Dados;
    a.Acao = o.value(QLatin1String("action")).toString();
    // A record with no serial number was written as null, which is not a number, so it comes back
    // with none rather than with 0.
    if (const QJsonValue s = o.value(QLatin1String("serial")); s.isDouble())
        a.NumeroSerie = s.toInt();
    a.Sha256Coleta = o.value(QLatin1String("sha256")).toString();
    a.Caminho = o.value(QLatin1String("file")).toString();
    a.Anterior = o.value(QLatin1String("oldValue")).toString();
    a.Novo = o.value(QLatin1String("newValue")).toString();
    a.Motivo = o.value(QLatin1String("reason")).toString();
    // Without an id a repeat could not be recognised, and without an address there is no archive
    // to send the record to.
    l.valida = !r.DiarioId.isEmpty() && !l.endereco.isEmpty() && !a.Acao.isEmpty()
               && QDateTime::fromString(r.Instante, Qt::ISODateWithMs).isValid();
    return l;
}

// Reads through the descriptor that holds the lock, so the lines are those of the locked file. The
// newline ending the last line leaves an empty piece after the split, skipped like any blank line.
std::vector<LinhaDiario> LeLinhas(int fd)
{
    QByteArray tudo;
    char bloco[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        tudo.append(bloco, n);
    }
    std::vector<LinhaDiario> linhas;
    for (const QByteArray &t : tudo.split('\n'))
        if (!t.trimmed().isEmpty())
            linhas.push_back(LeLinha(t));
    return linhas;
}

// What stays of the journal, written beside it and renamed over it; no file when nothing stays.
bool ReescreveDiario(const QString &caminho, const std::vector<const LinhaDiario *> &ficam, QString &motivo)
{
    const QByteArray nome = QFile::encodeName(caminho);
    if (ficam.empty()) {
        // A file already gone counts as success, since the aim is that none remains.
        if (::unlink(nome.constData()) != 0 && errno != ENOENT) {
            motivo = Motivo(errno);
            return false;
        }
        SincronizaPasta(caminho);
        return true;
    }
    // The process id keeps the temporary files of two processes apart. Being in the same folder,
    // the file can replace the journal in one step.
    const QByteArray temporario = nome + ".part-" + QByteArray::number(::getpid());
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        motivo = Motivo(errno);
        return false;
    }
    QByteArray texto;
    for (const LinhaDiario *l : ficam)
        texto += l->texto + '\n';
    // The bytes are synced before the rename, so after a crash the name leads to the old content
    // or to the whole new one, not to a part of it.
    const bool escrito = EscreveTudo(fd, texto) && ::fsync(fd) == 0;
    // Closing may change errno, so the cause of a failed write is saved first; a failed rename
    // sets its own afterwards.
    const int e = errno;
    ::close(fd);
    if (!escrito || ::rename(temporario.constData(), nome.constData()) != 0) {
        motivo = Motivo(escrito ? errno : e);
        ::unlink(temporario.constData());
        return false;
    }
    SincronizaPasta(caminho);
    return true;
}

} // namespace

// The settings path arrives as raw bytes; decodeName reads them in the file-name encoding, which
// encodeName applies again before the file is opened.
QString CaminhoDiarioAuditoria()
{
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(CaminhoArquivoIni()))).absolutePath()
           + QStringLiteral("/MIRELO_II_TRILHA.jsonl");
}

// Two records belong to the same archive when these keys are equal. A relative SQLite path is
// taken from the current folder: base.db under /dados gives sqlite:/dados/base.db. Other
// addresses, and those that cannot be parsed, are compared by their trimmed text.
QString ChaveEnderecoAuditoria(const QString &endereco)
{
    EnderecoBanco e;
    if (!LeEnderecoBanco(endereco, e))
        return endereco.trimmed();
    if (e.Tipo == TipoBanco::SQLite)
        return QStringLiteral("sqlite:") + QFileInfo(e.ArquivoSQLite).absoluteFilePath();
    return e.Texto.trimmed();
}

// The instant is UTC with milliseconds, in the ISO form LeLinha checks. The local offset is kept
// apart in seconds: UTC-3 gives -10800.
RegistroAuditoria RegistroAgora(const AcaoAuditoria &acao)
{
    RegistroAuditoria r;
    r.Instante = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    r.DeslocamentoSegundos = QDateTime::currentDateTime().offsetFromUtc();
    r.Usuario = UsuarioAtual();
    r.NomeUsuario = NomeCompletoUsuario();
    r.Estacao = EstacaoAtual();
    r.Dados = acao;
    if (r.Dados.Motivo.isEmpty())
        r.Dados.Motivo = MotivoAuditoria();
    return r;
}

// A record without an id gets one here, and the line keeps it through every later attempt to drain
// it. True means the line was written and synced.
bool AnotaNoDiario(const RegistroAuditoria &dado, const QString &endereco, QString *erro)
{
    const QString caminho = CaminhoDiarioAuditoria();
    RegistroAuditoria r = dado;
    if (r.DiarioId.isEmpty())
        r.DiarioId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto falha = [&](int e) {
        if (erro)
            *erro = Texto(T44::NaoFoiPossivelGuardar).arg(caminho, Motivo(e));
        return false;
    };
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        return falha(errno);
    // Asked before the open, which creates the file. Only a new name needs its folder synced.
    const bool existia = QFileInfo::exists(caminho);
    DiarioTravado d(caminho, true);
    if (d.Fd() < 0)
        return falha(d.Erro());
    // The trail's records stay the user's own, whatever the umask.
    ::fchmod(d.Fd(), 0600);
    if (!EscreveTudo(d.Fd(), LinhaJson(r, ChaveEnderecoAuditoria(endereco))) || ::fsync(d.Fd()) != 0)
        return falha(errno);
    if (!existia)
        SincronizaPasta(caminho);
    return true;
}

// The lock is held from the read to the rewrite, archive writes included, so no line can be
// appended that the rewrite would then lose.
ResultadoDiario DescarregaDiario(const QString &endereco)
{
    ResultadoDiario resultado;
    const QString caminho = CaminhoDiarioAuditoria();
    const QString alvo = endereco.isEmpty() ? QString() : ChaveEnderecoAuditoria(endereco);
    DiarioTravado d(caminho, false);
    if (d.Fd() < 0)
        return resultado; // no journal: nothing waits
    const std::vector<LinhaDiario> linhas = LeLinhas(d.Fd());
    // One connection an archive, opened the first time one of its records comes; an archive that
    // failed takes nothing more this time, so its records keep their order.
    std::map<QString, std::unique_ptr<BancoArquivo>> bancos;
    std::map<QString, bool> falhou;
    // Points into linhas, which must stay unchanged until the rewrite is done.
    std::vector<const LinhaDiario *> ficam;
    for (const LinhaDiario &l : linhas) {
        if (!l.valida) {
            ++resultado.Ilegiveis;
            ficam.push_back(&l);
            continue;
        }
        // Take lines A1, B1, A2 with archive A failing: A1 fails and marks A, B1 is written, A2 is
        // kept without a try. Gravados is 1, Pendentes is 2, and the rewrite keeps A1 and A2 in
        // that order. Lines of an archive not asked for are kept but not counted.
        if ((!alvo.isEmpty() && l.endereco != alvo) || falhou[l.endereco]) {
            if (alvo.isEmpty() || l.endereco == alvo)
                ++resultado.Pendentes;
            ficam.push_back(&l);
            continue;
        }
        auto &banco = bancos[l.endereco];
        if (!banco) {
            banco = std::make_unique<BancoArquivo>();
            // The wait is bounded because the journal's lock is held meanwhile, and other
            // processes wait with it.
            banco->LimitaEspera(std::chrono::seconds(5));
            banco->Abre(l.endereco);
        }
        TrilhaAuditoria trilha(*banco);
        bool jaPresente = false;
        if (!trilha.RegistraAtrasado(l.registro, &jaPresente)) {
            falhou[l.endereco] = true;
            // When the archive did not open, the cause is the connection's; otherwise it is the
            // trail's.
            resultado.Erro = banco->Aberto() ? trilha.Erro() : banco->Erro();
            ++resultado.Pendentes;
            ficam.push_back(&l);
            continue;
        }
        ++(jaPresente ? resultado.JaPresentes : resultado.Gravados);
    }
    if (resultado.Gravados + resultado.JaPresentes == 0)
        return resultado; // the journal stays as it was
    QString motivo;
    if (!ReescreveDiario(caminho, ficam, motivo)) {
        // Written and still in the journal: the next time finds their ids in the trail.
        resultado.Erro = Texto(T44::NaoFoiPossivelGuardar).arg(caminho, motivo);
    }
    return resultado;
}

// Looks without taking the lock. A missing file has size 0 and answers false; with no address
// given, any content answers true.
bool DiarioTemPendentes(const QString &endereco)
{
    const QString caminho = CaminhoDiarioAuditoria();
    QFile f(caminho);
    if (f.size() == 0 || !f.open(QIODevice::ReadOnly))
        return false;
    if (endereco.isEmpty())
        return true;
    const QString alvo = ChaveEnderecoAuditoria(endereco);
    for (const QByteArray &t : f.readAll().split('\n'))
        if (!t.trimmed().isEmpty() && LeLinha(t).endereco == alvo)
            return true;
    return false;
}

// True means the record was kept, in the archive or in the journal; noDiario tells which. On true
// by way of the journal, erro still says why the archive did not take it. False means both failed,
// and erro then carries both causes.
bool RegistraPreparado(const RegistroAuditoria &registro, const QString &dado, QString *erro, bool *noDiario)
{
    const QString endereco = EnderecoOuConfigurado(dado);
    if (noDiario)
        *noDiario = false;
    QString motivo;
    // The journal's earlier records of this archive go first; while any of them waits, so does
    // this one.
    bool antes = !DiarioTemPendentes(endereco);
    if (!antes) {
        const ResultadoDiario r = DescarregaDiario(endereco);
        // One earlier record left behind is enough to send this one to the journal too, or it
        // would reach the archive ahead of older ones. Unreadable lines do not count as waiting.
        antes = r.Pendentes == 0;
        motivo = r.Erro;
    }
    if (antes) {
        BancoArquivo banco;
        // The action is done already: the trail waits for the archive 5 s at most, as its entry
        // does.
        banco.LimitaEspera(std::chrono::seconds(5));
        if (banco.Abre(endereco)) {
            TrilhaAuditoria trilha(banco);
            if (trilha.Registra(registro.Dados))
                return true;
            motivo = trilha.Erro();
        } else {
            motivo = banco.Erro();
        }
    }
    QString erroDiario;
    if (AnotaNoDiario(registro, endereco, &erroDiario)) {
        if (noDiario)
            *noDiario = true;
        if (erro)
            *erro = Texto(T44::ArquivoColetasNaoRecebeu).arg(CaminhoDiarioAuditoria(), motivo);
        return true;
    }
    if (erro)
        *erro = Texto(T40::NaoFoiPossivelGravar).arg(motivo) + QLatin1Char('\n') + erroDiario;
    return false;
}
