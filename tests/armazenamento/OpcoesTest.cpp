// The storage page of the options dialog (offscreen): a refused template keeps the dialog
// open with the message, a good one is written.
#include "app/armazenamento/ui/UOpcoes.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Mensagem.h"
#include "tests/support/PastaTemporaria.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

void GaranteAplicacao()
{
    static int argc = 1;
    static char nome[] = "teste_opcoes";
    static char *argv[] = {nome, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

TEST(StoragePage, RefusesAnUnknownPlaceholderAndKeepsTheDialogOpen)
{
    GaranteAplicacao();
    PastaTemporaria pasta;
    setenv("MIRELO_II_INI", (pasta / "MIRELO_II.INI").c_str(), 1);
    InterceptaMensagens::Liga();
    InterceptaMensagens::Limpa();

    TfrmOpcoes dialogo;
    PaginaArmazenamento *p = dialogo.pagArmazenamento;
    p->ckbAtivo->setChecked(true);
    p->edtPasta->setText(QString::fromStdString(pasta / "coletas"));
    p->edtModelo->setText(QStringLiteral("{serial}_{when}"));
    EXPECT_TRUE(p->lblExemplo->text().contains(QStringLiteral("{when}")));
    dialogo.accept();
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().at(0).texto.contains(QStringLiteral("{serial}, {title}")));
    EXPECT_FALSE(ArquivoIniPrograma().ExisteSecao("ARMAZENAMENTO"));

    p->edtModelo->setText(QStringLiteral("{model}/{serial}"));
    EXPECT_TRUE(p->lblExemplo->text().contains(QStringLiteral("coletas/Marlo RHT/60123.mrl")))
        << p->lblExemplo->text().toStdString();
    p->ckbExportacoes.at(1)->setChecked(true); // CSV
    dialogo.accept();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const ConfiguracaoArmazenamento c = LeConfiguracaoArmazenamento();
    EXPECT_TRUE(c.ativo);
    EXPECT_EQ(c.modeloNome, QStringLiteral("{model}/{serial}"));
    EXPECT_EQ(c.exportacoes, QStringList{QStringLiteral("csv")});

    InterceptaMensagens::Desliga();
    unsetenv("MIRELO_II_INI");
}

} // namespace
