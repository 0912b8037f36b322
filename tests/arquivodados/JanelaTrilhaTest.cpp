// The audit trail window offscreen on both databases, in a zone west of UTC: the filters reach
// the listing (the dates typed in local time), the columns sort by their values, the export keeps
// the order shown, the chain's verification is said through the message box, an archive out of
// reach is a message.
#include "app/auditoria/ModeloTrilha.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/auditoria/ui/JanelaTrilha.h"
#include "app/data/ui/Mensagem.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/report/Poppler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <cstdlib>
#include <ctime>

namespace {

// Before the application: the workstation three hours behind UTC, so a date typed in local time
// and the records' UTC instants differ.
const bool zona_ = (setenv("TZ", "America/Sao_Paulo", 1), tzset(), true);
// Initialisers in one source file run from top to bottom, so the zone is set before the
// application below is built.
int argc_ = 1;
char nome_[] = "arquivodados_janela_trilha_test";
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QApplication *app_ = new QApplication(argc_, argv_);

// Writes four records straight into the trail, then opens the window on the same address. banco_
// stays open beside the window so that the test can alter a stored record without it and ask the
// trail for the verdict the window has to show.
class TrailWindowTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        endereco_ = teste::NovoEndereco(GetParam(), pasta_);
        ASSERT_TRUE(banco_.Abre(endereco_)) << banco_.Erro().toStdString();
        TrilhaAuditoria trilha(banco_);
        // Ids follow the order of writing, 1 to 4, and the expected lists count on it. The records
        // supply serials whose text order differs from their numeric order, one record without a
        // serial, a hash shared by records 2 and 3, and two actions beginning with "document.".
        const struct {
            const char *acao;
            std::optional<int> serie;
            const char *sha;
        } registros[] = {
            {"download", 9, ""},
            {"document.mark", 100, "ab12"},
            {"save", 10, "ab12"},
            {"document.comment", std::nullopt, "cd34"},
        };
        for (const auto &r : registros)
            ASSERT_TRUE(trilha.Registra({QString::fromLatin1(r.acao), r.serie, QString::fromLatin1(r.sha),
                                         QStringLiteral("/d/a.mrl"), QStringLiteral("old"),
                                         QStringLiteral("new"), QStringLiteral("why")}))
                << trilha.Erro().toStdString();
        janela_ = std::make_unique<TFormTrilhaAuditoria>(nullptr, endereco_);
    }
    void TearDown() override { InterceptaMensagens::Desliga(); }

    // Reads through the view's model, so a sort of the view shows in the result.
    QStringList Coluna(int coluna) const
    {
        QStringList r;
        const QAbstractItemModel *m = janela_->stgTrilha->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }

    PastaTemporaria pasta_;
    QString endereco_;
    BancoArquivo banco_;
    std::unique_ptr<TFormTrilhaAuditoria> janela_;
};

TEST_P(TrailWindowTest, FiltersSortingExportAndVerification)
{
    // A precondition: with no offset between local time and UTC, the date cases further down could
    // not tell one from the other.
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), -3 * 3600) << "the zone the test runs in";
    ASSERT_TRUE(janela_->btnProcurarClick());
    EXPECT_EQ(Coluna(ColunaTrilhaId), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(janela_->lblResultado->text().contains(QLatin1Char('4')));
    // The sign is U+2212, the typographic minus, and not the keyboard's hyphen.
    EXPECT_TRUE(Coluna(ColunaTrilhaInstante)[0].endsWith(QStringLiteral("\u221203:00")));

    // Serials as numbers (a text sort puts 10 and 100 before 9), a record without one first.
    janela_->stgTrilha->sortByColumn(ColunaTrilhaSerie, Qt::AscendingOrder);
    EXPECT_EQ(Coluna(ColunaTrilhaSerie), (QStringList{"", "9", "10", "100"}));
    janela_->stgTrilha->sortByColumn(ColunaTrilhaAcao, Qt::DescendingOrder);
    EXPECT_EQ(Coluna(ColunaTrilhaAcao),
              (QStringList{"save", "download", "document.mark", "document.comment"}));

    // The export keeps the order shown.
    const std::string csv = pasta_ / "trail.csv";
    ASSERT_TRUE(janela_->Exporta(false, QString::fromStdString(csv)));
    QStringList ids;
    // Keeps the text before the first comma of each line, which is the id because that column
    // comes first; the heading's own "id" becomes the first entry.
    for (const QString &linha :
         QString::fromStdString(PastaTemporaria::Le(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        ids << linha.section(QLatin1Char(','), 0, 0);
    // The last sort put save, download, document.mark and document.comment in that order, and
    // their ids are 3, 1, 2 and 4.
    EXPECT_EQ(ids, (QStringList{"id", "3", "1", "2", "4"}));

    // A case sets one filter and gives the ids expected, in rising order. Serial 10 must not bring
    // 100, AB12 must find the hash stored as ab12, and an unknown user gives an empty list while
    // the search itself still succeeds.
    const struct {
        const char *caso;
        std::function<void()> define;
        QStringList ids;
    } filtros[] = {
        {"action prefix", [&] { janela_->cbxAcao->setCurrentText(QStringLiteral("document.")); }, {"2", "4"}},
        {"serial", [&] { janela_->edtSerie->setText(QStringLiteral("10")); }, {"3"}},
        {"acquisition by hash", [&] { janela_->edtColeta->setText(QStringLiteral("AB12")); }, {"2", "3"}},
        {"user", [&] { janela_->edtUsuario->setText(QStringLiteral("nobody-here")); }, {}},
        // Local time: up to a minute from now includes every record, written moments ago in UTC.
        {"to, local",
         [&] {
             janela_->ckbAte->setChecked(true);
             // At 12:00 UTC the local clock reads 09:00 and the box gets 09:01. Taken as local
             // time that is 12:01 UTC and the four records pass; taken as UTC it would lie almost
             // three hours before them and none would.
             janela_->dtpAte->setDateTime(QDateTime::currentDateTime().addSecs(60));
         },
         {"1", "2", "3", "4"}},
        {"from, local",
         [&] {
             janela_->ckbDe->setChecked(true);
             // Two minutes ahead in local time is later than the records, so none is listed.
             // Misread as UTC, the bound would lie almost three hours in the past and let the four
             // through.
             janela_->dtpDe->setDateTime(QDateTime::currentDateTime().addSecs(120));
         },
         {}},
    };
    // The view was last sorted by action; sorting by id makes the rows come in the order the table
    // uses.
    janela_->stgTrilha->sortByColumn(ColunaTrilhaId, Qt::AscendingOrder);
    for (const auto &f : filtros) {
        SCOPED_TRACE(f.caso);
        // The filters are cleared before a case sets its own, so no case depends on the one
        // before. The dates stay in their boxes; unticking is what takes them out of the search.
        janela_->cbxAcao->setCurrentText({});
        janela_->edtSerie->clear();
        janela_->edtColeta->clear();
        janela_->edtUsuario->clear();
        janela_->ckbDe->setChecked(false);
        janela_->ckbAte->setChecked(false);
        f.define();
        ASSERT_TRUE(janela_->btnProcurarClick());
        EXPECT_EQ(Coluna(ColunaTrilhaId), f.ids);
    }

    // The PDF names the filter the records were listed with.
    janela_->ckbDe->setChecked(false);
    janela_->cbxAcao->setCurrentText(QStringLiteral("save"));
    ASSERT_TRUE(janela_->btnProcurarClick());
    const std::string pdf = pasta_ / "trail.pdf";
    ASSERT_TRUE(janela_->Exporta(true, QString::fromStdString(pdf)));
    const QString texto = teste::FolhasPdf(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral(": save"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("document.mark"))) << texto.toStdString();

    // The verification covers the whole trail: the list is still filtered to one record, yet the
    // message has to say 4.
    ASSERT_TRUE(janela_->btnVerificarClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Informacao);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[0].texto.contains(QLatin1Char('4')));
    QSqlQuery q(banco_.Conexao());
    // The trigger must be out of the way before the UPDATE. SQLite has no statement to disable
    // one, so there it is dropped.
    ASSERT_TRUE(q.exec(GetParam() == TipoBanco::SQLite
                           ? QStringLiteral("DROP TRIGGER trilha_sem_alteracao")
                           : QStringLiteral("ALTER TABLE trilha DISABLE TRIGGER trilha_imutavel")));
    // One column of one record is changed and nothing else, which has to be enough for the
    // verification to fail.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE trilha SET motivo = 'other' WHERE id = 2")));
    ASSERT_TRUE(janela_->btnVerificarClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 2);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[1].tipo, TipoMensagem::Erro);
    // The window passes on the trail's own explanation word for word.
    EXPECT_EQ(InterceptaMensagens::Mostradas()[1].texto, TrilhaAuditoria(banco_).Verifica()->Motivo);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[1].texto.contains(QLatin1Char('2')));
}

INSTANTIATE_TEST_SUITE_P(Bancos, TrailWindowTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         teste::NomeBanco);

TEST(TrailWindowArchiveOutOfReach, IsAMessage)
{
    InterceptaMensagens::Liga();
    InterceptaMensagens::Limpa();
    TFormTrilhaAuditoria janela(nullptr, QStringLiteral("postgresql://nobody@%2Fnonexistent%2Fsocket/none"));
    EXPECT_FALSE(janela.btnProcurarClick());
    EXPECT_FALSE(janela.btnVerificarClick());
    // Building the window on an archive out of reach shows no message; the search and the
    // verification then add one each.
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 2);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[0].texto.contains(QStringLiteral("nobody@")));
    // With nothing listed, the PDF export is not on offer.
    EXPECT_FALSE(janela.btnExportarPdf->isEnabled());
    InterceptaMensagens::Desliga();
}

} // namespace
