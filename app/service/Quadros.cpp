/*
 * Formats the frame lines of the diagnostic windows, holds them in a bounded queue and writes that
 * queue out as text in the settings file's folder.
 */
#include "app/service/Quadros.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/Cp1252Qt.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString LinhaQuadro(uint8_t tipo, const QString &texto, uint32_t tempoMs)
{
    return (tipo == 0 ? QStringLiteral("pMR: ") : QStringLiteral("rMR: ")) + texto
           + QStringLiteral("%1 ms").arg(tempoMs);
}

void ListaQuadros::Adiciona(const QString &linha)
{
    if (linhas_.size() >= Capacidade)
        linhas_.pop_front();
    linhas_.push_back(linha);
}

bool ListaQuadros::Grava(const QString &caminho) const
{
    const QFileInfo info(caminho);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    for (const QString &linha : linhas_) {
        arquivo.write(QStringParaCp1252(linha));
        arquivo.write("\r\n", 2);
    }
    // QSaveFile remembers a failed write and makes commit return false, leaving the target as it
    // was, so the loop above needs no checks of its own.
    return arquivo.commit();
}

QString CaminhoArquivoQuadros()
{
    const QFileInfo ini(QString::fromStdString(CaminhoArquivoIni()));
    return ini.absoluteDir().filePath(QStringLiteral("Frames.txt"));
}
