// Frame lines and the bounded frame log.
#include "app/service/Quadros.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks how a frame line is put together, how ListaQuadros drops old lines and writes the rest
// through Grava, and where CaminhoArquivoQuadros places the log.
TEST(Quadros, LineShowsDirectionTextAndTime)
{
    // One space follows the prefix, added to the text's own two; the text's trailing space
    // separates it from the time.
    EXPECT_EQ(LinhaQuadro(0, "  3 01 02 03 ", 1234), "pMR:   3 01 02 03 1234 ms");
    EXPECT_EQ(LinhaQuadro(1, "  1 C0 ", 0), "rMR:   1 C0 0 ms");
}

TEST(Quadros, LogKeepsTheNewestLinesOnly)
{
    ListaQuadros lista;
    // Adds 0 to Capacidade + 4, so 0 to 4 are pushed out and "5" becomes the front.
    for (size_t i = 0; i < ListaQuadros::Capacidade + 5; ++i)
        lista.Adiciona(QString::number(i));
    ASSERT_EQ(lista.Tamanho(), ListaQuadros::Capacidade);
    EXPECT_EQ(lista.Linhas().front(), "5");
    EXPECT_EQ(lista.Linhas().back(), QString::number(ListaQuadros::Capacidade + 4));
}

TEST(Quadros, LogIsWrittenWithCrLfAndReplacesTheOldFile)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The folder sub does not exist yet, so Grava has to create it.
    const QString caminho = pasta.filePath("sub/Frames.txt");
    ListaQuadros lista;
    lista.Adiciona("pMR:   1 50 2 ms");
    lista.Adiciona("rMR: ç");
    ASSERT_TRUE(lista.Grava(caminho));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ç is written as the single byte E7, not as the two bytes of UTF-8.
    EXPECT_EQ(f.readAll(), QByteArray("pMR:   1 50 2 ms\r\nrMR: \xE7\r\n"));
    f.close();
    lista.Limpa();
    ASSERT_TRUE(lista.Grava(caminho));
    EXPECT_EQ(QFileInfo(caminho).size(), 0);
}

TEST(Quadros, UnwritableFolderFailsAndLeavesNothing)
{
    ListaQuadros lista;
    lista.Adiciona("x");
    // Folders cannot be created under /proc, even by root.
    EXPECT_FALSE(lista.Grava("/proc/mirelo-nao-existe/Frames.txt"));
}

TEST(Quadros, LogLivesBesideTheSettingsFile)
{
    const QByteArray antes = qgetenv("MIRELO_II_INI");
    qputenv("MIRELO_II_INI", "/tmp/mirelo-teste-pasta/MIRELO_II.INI");
    EXPECT_EQ(CaminhoArquivoQuadros(), "/tmp/mirelo-teste-pasta/Frames.txt");
    qputenv("MIRELO_II_INI", antes);
}
