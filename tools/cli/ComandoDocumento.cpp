// mark and comment: a text mark or the comment of an acquisition file changed as the chart and
// information windows change them: through the document's history (so the trail gets the same
// record, with the old and new value, as the program's), then saved through the one save path
// and the archive's step after it.
#include "tools/cli/Cli.h"

#include "app/auditoria/AuditoriaDocumentos.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DocumentoColeta.h"
#include "app/documentos/DocumentosAbertos.h"
#include "app/documentos/HistoricoDocumento.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/textos/Textos.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

constexpr const char *kUsoMarca =
    "usage: mirelo-cli mark FILE.mrl --reading N --channel 1|2 --text TEXT [--reason TEXT] [--database URL]\n"
    "  N is a reading number from 1, as the table shows it; an empty TEXT removes the mark.";
constexpr const char *kUsoComentario =
    "usage: mirelo-cli comment FILE.mrl --text TEXT [--reason TEXT] [--database URL]";

// The longest text the mark dialog's edit takes.
constexpr int kTamanhoMaximoTexto = 32767;

struct Opcoes {
    QString arquivo;
    std::optional<QString> texto;
    std::optional<int> leitura, canal;
};

// Reads the options each command knows; an empty text when they are right, else why not. A value
// is always the next argument (a text may begin with "--"), or follows "=".
QString LeOpcoes(const QStringList &brutos, bool marca, Opcoes &o)
{
    QStringList arquivos;
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        QString nome = brutos[i], valor;
        if (!nome.startsWith(QLatin1String("--"))) {
            arquivos << nome;
            continue;
        }
        if (const qsizetype igual = nome.indexOf('='); igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        } else if (i + 1 < brutos.size()) {
            valor = brutos[++i];
        } else {
            return QStringLiteral("%1 needs a value").arg(nome);
        }
        bool ok = false;
        const int n = valor.toInt(&ok);
        const QString invalido = QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor);
        if (nome == QLatin1String("--text")) {
            o.texto = valor;
        } else if (marca && nome == QLatin1String("--reading")) {
            if (!ok || n < 1)
                return invalido;
            o.leitura = n;
        } else if (marca && nome == QLatin1String("--channel")) {
            if (!ok || (n != 1 && n != 2))
                return invalido;
            o.canal = n;
        } else {
            return QStringLiteral("unknown option %1").arg(nome);
        }
    }
    if (arquivos.size() != 1)
        return QStringLiteral("one acquisition file is needed");
    o.arquivo = arquivos[0];
    if (!o.texto)
        return QStringLiteral("--text is required");
    if (marca && !o.leitura)
        return QStringLiteral("--reading is required");
    if (marca && !o.canal)
        return QStringLiteral("--channel is required");
    return {};
}

// What the file can keep of a text, or why not: one line, no control characters, every
// character in Windows-1252 (the file's encoding). Blanks around it go, as the windows drop them.
QString TextoGravavel(const QString &texto, std::string &bytes)
{
    const QString t = texto.trimmed();
    if (t.size() > kTamanhoMaximoTexto)
        return QStringLiteral("--text is longer than %1 characters").arg(kTamanhoMaximoTexto);
    for (const QChar c : t) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return QStringLiteral("--text must be one line without control characters");
    }
    const QByteArray cp1252 = QStringParaCp1252(t);
    if (Cp1252ParaQString(cp1252) != t)
        return QStringLiteral("--text holds characters an acquisition file cannot keep (Windows-1252 only)");
    bytes = cp1252.toStdString();
    return {};
}

// Opens the file as a document of `abertos` (its commands recorded), runs `altera` on its history
// and saves it where it was. `altera` returns an empty text when it did its change, else why not.
int AlteraESalva(const QString &caminho, const QString &alteracao,
                 const std::function<QString(HistoricoDocumento &)> &altera)
{
    COLETA coleta;
    const int codigo = AbreArquivoColeta(QFile::encodeName(caminho).toStdString(), coleta);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));

    DocumentosAbertos abertos;
    InstalaAuditoriaDocumentos(abertos);
    DocumentoColeta *documento = abertos.Cria();
    if (!documento->Recebe(coleta))
        return Falha(Texto(T14::MemoriaInsuficienteReinicialize));
    documento->DefineArquivo(QFileInfo(caminho).absoluteFilePath());
    documento->DefineSalvo(true);
    abertos.Abre(documento);

    // Not made without the reason the settings may ask for (the run's --reason).
    const auto motivo = AntesDeAlterar(alteracao);
    if (!motivo)
        return Falha(Texto(T40::EstaAlteracaoExigeMotivo), SaidaUso);
    HistoricoDocumento &historico = HistoricoDocumento::De(*documento);
    const int antes = historico.Pilha().count();
    if (const QString erro = altera(historico); !erro.isEmpty())
        return Falha(erro, SaidaUso);
    if (historico.Pilha().count() == antes) {
        Escreve(QStringLiteral("unchanged: %1").arg(caminho));
        return SaidaOk;
    }
    // The comment's record waits for a pause in typing; a script types no more.
    ConcluiAuditoriaDocumentos(abertos);

    std::string razao;
    if (!documento->Grava(QFile::encodeName(caminho).toStdString(), &razao))
        return Falha(
            QStringLiteral("%1: %2 (%3)")
                .arg(caminho, Texto(T14::ErroGravacaoArquivo), QString::fromLocal8Bit(razao.c_str())));
    AposGravar(caminho, documento->Coleta());
    Escreve(QStringLiteral("saved: %1").arg(caminho));
    return SaidaOk;
}

} // namespace

int ComandoMarcaTexto(const Argumentos &args)
{
    Opcoes o;
    if (const QString erro = LeOpcoes(args.brutos, true, o); !erro.isEmpty())
        return Falha(erro + QLatin1Char('\n') + QString::fromLatin1(kUsoMarca), SaidaUso);
    std::string bytes;
    if (const QString erro = TextoGravavel(*o.texto, bytes); !erro.isEmpty())
        return Falha(erro, SaidaUso);
    return AlteraESalva(o.arquivo, Texto(T42::MarcaTextoLeitura), [&](HistoricoDocumento &h) -> QString {
        const DocumentoColeta &d = h.Documento();
        const size_t leituras = d.Leituras().size();
        if (size_t(*o.leitura) > leituras)
            return QStringLiteral("--reading must be 1 to %1").arg(leituras);
        const uint8_t canais = d.Coleta().CanaisAtivos;
        if (!(canais == 3 || canais == *o.canal))
            return QStringLiteral("the acquisition has no channel %1").arg(*o.canal);
        // The mark keeps the channel's look as the file writes it, as the mark dialog starts with.
        const MarcasCanal aparencia = MarcasDoCanal(d.Coleta(), *o.canal, MarcasPadrao());
        h.DefineMarca(size_t(*o.leitura - 1), *o.canal, bytes, aparencia.Fonte, int32_t(aparencia.CorFundo));
        return {};
    });
}

int ComandoComentarioTexto(const Argumentos &args)
{
    Opcoes o;
    if (const QString erro = LeOpcoes(args.brutos, false, o); !erro.isEmpty())
        return Falha(erro + QLatin1Char('\n') + QString::fromLatin1(kUsoComentario), SaidaUso);
    std::string bytes;
    if (const QString erro = TextoGravavel(*o.texto, bytes); !erro.isEmpty())
        return Falha(erro, SaidaUso);
    return AlteraESalva(o.arquivo, Texto(T42::ComentarioDocumento), [&](HistoricoDocumento &h) -> QString {
        h.DefineComentario(bytes);
        return {};
    });
}
