// The storage page of the options dialog (offscreen): a refused template keeps the dialog
// open with the message, a good one is written; its captions follow the interface language.
#include "app/armazenamento/ui/UOpcoes.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"
#include "tests/support/PastaTemporaria.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Drives the storage page of TfrmOpcoes through its widgets and checks its captions, the messages
// caught and the settings written. GaranteAplicacao comes first in each test, because no widget
// can exist without a QApplication, and makes one only when the process has none. The settings
// path, the message interception and the interface language belong to the whole process, so each
// test undoes its changes at the end.
void GaranteAplicacao()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, hence the
    // statics.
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
    // Set before the dialog is built, so the page works on the test's own settings file.
    setenv("MIRELO_II_INI", (pasta / "MIRELO_II.INI").c_str(), 1);
    InterceptaMensagens::Liga();
    InterceptaMensagens::Limpa();

    TfrmOpcoes dialogo;
    PaginaArmazenamento *p = dialogo.pagArmazenamento;
    p->ckbAtivo->setChecked(true);
    p->edtPasta->setText(QString::fromStdString(pasta / "coletas"));
    p->edtModelo->setText(QStringLiteral("{serial}_{when}"));
    // The example label reacts to the edit itself, before accept() is called.
    EXPECT_TRUE(p->lblExemplo->text().contains(QStringLiteral("{when}")));
    dialogo.accept();
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().at(0).texto.contains(QStringLiteral("{serial}, {title}")));
    // The refusal covers the whole page: the valid folder and check box are not written either.
    EXPECT_FALSE(ArquivoIniPrograma().ExisteSecao("ARMAZENAMENTO"));

    p->edtModelo->setText(QStringLiteral("{model}/{serial}"));
    // The example uses sample data, model "Marlo RHT" and serial 60123.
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

// The report's check box is a word, so it speaks the interface language; format names do not.
TEST(StoragePage, ReportCaptionInTheInterfaceLanguage)
{
    GaranteAplicacao();
    const struct {
        int idioma;
        const char *relatorio;
    } casos[] = {{0, "Relatório (PDF)"}, {1, "Report (PDF)"}, {3, "Rapport (PDF)"}};
    for (const auto &c : casos) {
        // The language has to be applied before the dialog is built, since the captions are read
        // straight after.
        AplicaIdioma(c.idioma, QStringLiteral(MIRELO_BIN_DIR "/libParlane.so"));
        TfrmOpcoes dialogo;
        const auto *ckb = dialogo.findChild<QCheckBox *>(QStringLiteral("ckbExporta_relatorio"));
        const auto *csv = dialogo.findChild<QCheckBox *>(QStringLiteral("ckbExporta_csv"));
        ASSERT_TRUE(ckb && csv);
        EXPECT_EQ(ckb->text(), QString::fromUtf8(c.relatorio));
        EXPECT_EQ(csv->text(), QStringLiteral("CSV"));
    }
    Textos::RestauraPortugues();
}

} // namespace
