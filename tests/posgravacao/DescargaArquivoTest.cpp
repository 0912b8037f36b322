// mirelo-cli download --output against a simulated logger: the file written is in the archive,
// alone or as the worker of a download in parallel writes it.
#include "tests/armazenamento/VariosRegistradores.h"

#include "app/arquivodados/BancoArquivo.h"
#include "app/auditoria/TrilhaAuditoria.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

class DescargaArquivo : public teste::VariosRegistradores {
protected:
    void SetUp() override
    {
        PastaTemporaria::Grava(pasta / "MIRELO_II.INI", "[GERAL]\r\nIDIOMA=0\r\n[ARQUIVO_DADOS]\r\nBANCO="
                                                            + Banco().toStdString() + "\r\n");
        const char *antes = std::getenv("XDG_DATA_HOME");
        dadosAntes_ = antes ? antes : "";
        ::setenv("XDG_DATA_HOME", (pasta / "dados").c_str(), 1);
    }
    void TearDown() override { ::setenv("XDG_DATA_HOME", dadosAntes_.c_str(), 1); }
    QString Banco() const
    {
        return QStringLiteral("sqlite:") + QString::fromStdString(pasta / "archive.sqlite");
    }

    std::string dadosAntes_;
};

TEST_F(DescargaArquivo, TheFileOfEachWayOfWritingItIsInTheArchive)
{
    Publica(1);
    for (const char *modo : {"", " --worker"}) {
        const std::string saida = pasta / (std::string("saida") + (*modo ? "-worker" : "") + ".mrl");
        const teste::Saida s = Cli("download --port '" + Link(0) + "' --output '" + saida + "'" + modo);
        ASSERT_EQ(s.codigo, 0) << modo << "\n" << s.texto;
        BancoArquivo banco;
        ASSERT_TRUE(banco.Abre(Banco())) << banco.Erro().toStdString();
        FiltroBusca f;
        f.NumeroSerie = 81001;
        const auto achadas = banco.Procura(f);
        ASSERT_TRUE(achadas);
        const QString absoluto = QFileInfo(QString::fromStdString(saida)).absoluteFilePath();
        int vezes = 0;
        for (const EntradaArquivo &e : *achadas)
            if (e.Caminho == absoluto) {
                ++vezes;
                EXPECT_EQ(e.Leituras, 300) << modo;
            }
        EXPECT_EQ(vezes, 1) << "'" << modo << "'\n" << s.texto;
    }
    // Each download, then the save of its file, in the audit trail of the same archive.
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(Banco()));
    TrilhaAuditoria trilha(banco);
    FiltroAuditoria f;
    f.NumeroSerie = 81001;
    const auto registros = trilha.Lista(f);
    ASSERT_TRUE(registros) << trilha.Erro().toStdString();
    QStringList vistos;
    for (const RegistroAuditoria &r : *registros) {
        vistos << r.Dados.Acao + QLatin1Char(' ') + QFileInfo(r.Dados.Caminho).fileName();
        if (r.Dados.Acao == QLatin1String("download"))
            EXPECT_TRUE(r.Dados.Novo.contains(QLatin1String("300 readings"))) << r.Dados.Novo.toStdString();
    }
    EXPECT_EQ(vistos, QStringList({QStringLiteral("download "), QStringLiteral("save saida.mrl"),
                                   QStringLiteral("download "), QStringLiteral("save saida-worker.mrl")}))
        << vistos.join(QLatin1String(", ")).toStdString();
    EXPECT_TRUE(trilha.Verifica()->Integra);
}

} // namespace
