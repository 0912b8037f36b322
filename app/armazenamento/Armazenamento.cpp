#include "app/armazenamento/Armazenamento.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/Cp1252Qt.h"
#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/armazenamento/ModeloNome.h"
#include "app/textos/Textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kSecao = "ARMAZENAMENTO";
constexpr int kTentativasNome = 100000;

std::mutex chamadasMutex;
std::vector<AoArmazenar> &Chamadas()
{
    static std::vector<AoArmazenar> chamadas;
    return chamadas;
}

QString LeTextoIni(const ArquivoIni &ini, const char *chave, const QString &padrao)
{
    const std::string bruto = ini.LeTexto(kSecao, chave, QStringParaCp1252(padrao).toStdString());
    return Cp1252ParaQString(QByteArray::fromStdString(bruto));
}

bool LeLogico(const ArquivoIni &ini, const char *chave)
{
    const QString v = LeTextoIni(ini, chave, QStringLiteral("FALSE")).toUpper();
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
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, para.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // File systems without the flag: a hard link fails on an existing name just the same.
    if (::link(de.c_str(), para.c_str()) != 0)
        return errno;
    ::unlink(de.c_str());
    return 0;
}

void SincronizaPasta(const QString &pasta)
{
    const int fd = ::open(Local(pasta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    c.ativo = LeLogico(ini, "ATIVO");
    c.pasta = LeTextoIni(ini, "PASTA", QString());
    c.modeloNome = LeTextoIni(ini, "MODELO_NOME", ModeloNomePadrao);
    if (c.modeloNome.isEmpty())
        c.modeloNome = ModeloNomePadrao;
    for (const QString &chave :
         LeTextoIni(ini, "EXPORTACOES", QString()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const ExportacaoAutomatica *e = ProcuraExportacao(chave.trimmed()))
            c.exportacoes << QLatin1String(e->chave);
    c.coletaAoConectar = LeLogico(ini, "COLETA_AO_CONECTAR");
    return c;
}

QString GravaConfiguracaoArmazenamento(const ConfiguracaoArmazenamento &c)
{
    if (const QString erro = ValidaModeloNome(c.modeloNome); !erro.isEmpty())
        return erro;
    if (c.ativo && c.pasta.trimmed().isEmpty())
        return Texto(20, 31);
    for (const QString &chave : c.exportacoes)
        if (!ProcuraExportacao(chave))
            return Texto(20, 32).arg(chave, QStringLiteral("?"));
    ArquivoIni ini = ArquivoIniPrograma();
    const auto texto = [](const QString &s) { return QStringParaCp1252(s).toStdString(); };
    const bool ok = ini.EscreveTexto(kSecao, "ATIVO", c.ativo ? "TRUE" : "FALSE")
                    && ini.EscreveTexto(kSecao, "PASTA", texto(c.pasta.trimmed()))
                    && ini.EscreveTexto(kSecao, "MODELO_NOME", texto(c.modeloNome))
                    && ini.EscreveTexto(kSecao, "EXPORTACOES", texto(c.exportacoes.join(QLatin1Char(','))))
                    && ini.EscreveTexto(kSecao, "COLETA_AO_CONECTAR", c.coletaAoConectar ? "TRUE" : "FALSE");
    if (!ok)
        return Texto(14, 18) + QStringLiteral(": ") + QString::fromStdString(ini.Caminho());
    return {};
}

ResultadoArmazenamento ArmazenaColeta(const COLETA &coleta, const QString &pasta, const QString &modelo,
                                      const QStringList &exportacoes, double momentoDescarga,
                                      const GravadorColeta &grava)
{
    ResultadoArmazenamento r;
    if (pasta.trimmed().isEmpty()) {
        r.erro = Texto(20, 40);
        return r;
    }
    const NomeExpandido nome = ExpandeModeloNome(modelo, DadosDaColeta(coleta, momentoDescarga));
    if (!nome.erro.isEmpty()) {
        r.erro = nome.erro;
        return r;
    }
    const QFileInfo alvo(QDir(pasta).absoluteFilePath(nome.relativo));
    const QString destino = alvo.absolutePath();
    const QString base = alvo.fileName();

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(Local(destino)), ec);
    if (ec) {
        r.erro = Texto(20, 13).arg(destino, QString::fromLocal8Bit(ec.message()));
        return r;
    }

    // The complete file first, under a name no one else uses, in the folder it will stay in.
    const QString temporario = QStringLiteral("%1/.%2.%3-%4.tmp")
                                   .arg(destino, base)
                                   .arg(::getpid())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    std::string motivo;
    const bool gravou =
        grava ? grava(Local(temporario), &motivo) : GravaPadrao(coleta, Local(temporario), &motivo);
    if (!gravou) {
        ::unlink(Local(temporario).c_str());
        r.erro = Texto(20, 14).arg(destino, QString::fromStdString(motivo));
        return r;
    }

    std::vector<const ExportacaoAutomatica *> escolhidas;
    for (const QString &chave : exportacoes)
        if (const ExportacaoAutomatica *e = ProcuraExportacao(chave))
            escolhidas.push_back(e);

    QString radical;
    for (int n = 1; n <= kTentativasNome && r.arquivo.isEmpty(); ++n) {
        radical = destino + QLatin1Char('/') + base + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        // A name is free only when its exports' names are free too.
        bool livre = true;
        for (const ExportacaoAutomatica *e : escolhidas)
            livre = livre && !QFileInfo::exists(radical + QLatin1String(e->sufixo));
        if (!livre)
            continue;
        const int erro = RenomeiaSemSubstituir(Local(temporario), Local(radical + QStringLiteral(".mrl")));
        if (erro == 0)
            r.arquivo = radical + QStringLiteral(".mrl");
        else if (erro != EEXIST) {
            ::unlink(Local(temporario).c_str());
            r.erro = Texto(20, 14).arg(destino, Sistema(erro));
            return r;
        }
    }
    if (r.arquivo.isEmpty()) {
        ::unlink(Local(temporario).c_str());
        r.erro = Texto(20, 14).arg(destino, Sistema(EEXIST));
        return r;
    }
    SincronizaPasta(destino);
    r.ok = true;

    for (const ExportacaoAutomatica *e : escolhidas) {
        const QString caminho = radical + QLatin1String(e->sufixo);
        const QString falha = e->escreve(coleta, caminho);
        if (falha.isEmpty())
            r.exportados << caminho;
        else
            r.falhasExportacao << Texto(20, 32).arg(QLatin1String(e->rotulo), falha);
    }

    std::vector<AoArmazenar> chamadas;
    {
        const std::lock_guard trava(chamadasMutex);
        chamadas = Chamadas();
    }
    for (const AoArmazenar &chamada : chamadas)
        chamada(r, coleta);
    return r;
}

QString GravaColetaTemporaria(const COLETA &coleta)
{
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
    const std::lock_guard trava(chamadasMutex);
    Chamadas().push_back(std::move(chamada));
}
