/*
 * Chooses the folder and the file name that a file dialog proposes. RegistraPastaUsada stores a
 * folder in the settings file, UltimaPastaUsada reads it back, and PastaInicialDialogo uses it
 * when the document's own folder is no help. NomeLivre works apart from these, comparing paths
 * with those of the other open documents.
 */
#include "app/data/PastaArquivos.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/Cp1252Qt.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool PastaExiste(const QString &pasta)
{
    return !pasta.isEmpty() && QFileInfo(pasta).isDir();
}

} // namespace

QString UltimaPastaUsada()
{
    const std::string valor = cfg::LeTexto(ArquivoIniPrograma(), cfg::PastaArquivos);
    if (valor.empty())
        return {};
    // Written as a file URL, so a folder name in any script survives the Windows-1252 file; a
    // plain path typed by hand is taken too.
    const QByteArray bytes = QByteArray::fromStdString(valor);
    if (bytes.startsWith("file:"))
        return QUrl::fromEncoded(bytes).toLocalFile();
    return Cp1252ParaQString(bytes);
}

void RegistraPastaUsada(const QString &caminho)
{
    if (caminho.isEmpty())
        return;
    // The last part of the path is taken as the file name, so "/dados/a.txt" stores "/dados".
    // Passing a folder would store its parent.
    const QString pasta = QFileInfo(caminho).absolutePath();
    // Spares a write to the settings file when the folder has not changed.
    if (pasta == UltimaPastaUsada())
        return;
    cfg::EscreveTexto(ArquivoIniPrograma(), cfg::PastaArquivos,
                      QUrl::fromLocalFile(pasta).toEncoded().toStdString());
}

QString PastaInicialDialogo(const QString &arquivoDocumento)
{
    if (!arquivoDocumento.isEmpty()) {
        const QString pasta = QFileInfo(arquivoDocumento).absolutePath();
        // A folder that has since been removed or unplugged falls through to the next choice.
        if (PastaExiste(pasta))
            return pasta;
    }
    const QString ultima = UltimaPastaUsada();
    if (PastaExiste(ultima))
        return ultima;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (PastaExiste(documentos))
        return documentos;
    return QDir::homePath();
}

QString NomeLivre(const QString &pasta, const QString &proposto, const QString &extensao,
                  const QStringList &ocupados)
{
    const QString sufixo = QLatin1Char('.') + extensao;
    // The extension is matched in any case but written back as given: "a.TXT" with "txt" has base
    // "a" and returns as "a.txt".
    const bool comExtensao = !extensao.isEmpty() && proposto.endsWith(sufixo, Qt::CaseInsensitive);
    const QString base = comExtensao ? proposto.chopped(sufixo.size()) : proposto;
    QStringList tomados;
    // Both sides are compared as clean absolute paths, so "x/../a.txt" and "a.txt" in the same
    // folder match.
    for (const QString &arquivo : ocupados)
        if (!arquivo.isEmpty())
            tomados << QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath());
    const QDir dir(pasta);
    // With "a.txt" and "a (2).txt" taken, "a" becomes "a (3)". Only the open documents count here,
    // not files on disk, and after 1000 attempts the proposal is returned unchanged.
    for (int k = 1; k <= 1000; ++k) {
        const QString nome = k == 1 ? base : base + QStringLiteral(" (%1)").arg(k);
        const QString caminho = QDir::cleanPath(dir.absoluteFilePath(nome + sufixo));
        if (!tomados.contains(caminho, Qt::CaseSensitive))
            return comExtensao ? nome + sufixo : nome;
    }
    return proposto;
}
