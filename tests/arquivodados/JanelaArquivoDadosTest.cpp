// The archive window offscreen on both databases: filters reach the search, the list sorts,
// a file opens (after a question when it changed), the list is exported.
#include "tests/arquivodados/BancosTeste.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/arquivodados/ui/JanelaArquivoDados.h"
#include "app/arquivodados/ListaArquivo.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

// Drives the archive window through its own widgets and click handlers, on SQLite and on
// PostgreSQL. The fixture writes three sample files, imports them into an archive and builds the
// window with an opener that merely notes the paths it is given. One long test then searches,
// sorts, opens, pages and exports, and its steps build on the filters, files and message count
// left by the steps before them. A separate test points the window at a server that cannot be
// reached.
int argc_ = 1;
char nome_[] = "arquivodados_janela_test";
// QApplication keeps argc by reference and uses argv for as long as it lives, so these are
// namespace-scope variables and not locals.
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QApplication *app_ = new QApplication(argc_, argv_);

using teste::AmostraColeta;
using teste::GravaAmostra;

class ArchiveWindowTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        endereco_ = teste::NovoEndereco(GetParam(), pasta_);
        // The starts are ten apart, so newest first is c, b, a. Camara A's limit of 100 keeps it
        // out of a search for excursions and Estufa's series 200 out of a search for series 100,
        // so the two filters together leave Camara B alone.
        const struct {
            const char *arquivo, *titulo;
            int serie;
            double inicio, limite;
        } amostras[] = {
            {"a.mrl", "Camara A", 100, 45000, 100},
            {"b.mrl", "Camara B", 100, 45010, 4.3},
            {"c.mrl", "Estufa", 200, 45020, 4.3},
        };
        for (const auto &x : amostras) {
            AmostraColeta a;
            a.titulo = x.titulo;
            a.serie = x.serie;
            a.inicio = x.inicio;
            a.alarmeSuperior1 = true;
            a.limiteSuperior1 = x.limite;
            GravaAmostra(pasta_ / x.arquivo, a);
        }
        BancoArquivo banco;
        ASSERT_TRUE(banco.Abre(endereco_)) << banco.Erro().toStdString();
        // The window is handed the address, not this connection, so the import has to be complete
        // before the first search.
        ASSERT_TRUE(ImportaPasta(banco, QString::fromStdString(pasta_.Caminho())).Completa);
        janela_ = std::make_unique<TFormArquivoDados>([this](const QString &c) { abertos_ << c; }, nullptr,
                                                      endereco_);
    }
    void TearDown() override { InterceptaMensagens::Desliga(); }

    // Reads the view's model row by row, so the texts come in the order shown and include just the
    // rows fetched so far.
    QStringList Coluna(int coluna) const
    {
        QStringList r;
        const QAbstractItemModel *m = janela_->stgLista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }

    PastaTemporaria pasta_;
    QString endereco_;
    std::unique_ptr<TFormArquivoDados> janela_;
    QStringList abertos_;
};

TEST_P(ArchiveWindowTest, FiltersSortingOpeningAndExport)
{
    ASSERT_TRUE(janela_->btnProcurarClick());
    EXPECT_EQ(Coluna(ColunaTitulo), (QStringList{"Estufa", "Camara B", "Camara A"})) << "newest first";
    EXPECT_TRUE(janela_->lblResultado->text().contains('3'));

    janela_->stgLista->sortByColumn(ColunaTitulo, Qt::AscendingOrder);
    EXPECT_EQ(Coluna(ColunaTitulo), (QStringList{"Camara A", "Camara B", "Estufa"}));

    janela_->ckbExcursoes->setChecked(true);
    janela_->edtSerie->setText("100");
    ASSERT_TRUE(janela_->btnProcurarClick());
    EXPECT_EQ(Coluna(ColunaTitulo), QStringList{"Camara B"});
    EXPECT_EQ(Coluna(ColunaExcursoes), QStringList{"12"});
    EXPECT_EQ(Coluna(ColunaAlemAlarme), QStringList{"0:12:00"});

    janela_->ckbExcursoes->setChecked(false);
    janela_->edtSerie->clear();
    janela_->ckbDe->setChecked(true);
    // This moment falls between the starts of Camara B and Estufa, so the lower bound leaves one
    // row. It is given as UTC and does not shift with the machine's zone.
    janela_->dtpDe->setDateTime(QDateTime(QDate(2023, 3, 26), QTime(0, 0), Qt::UTC));
    ASSERT_TRUE(janela_->btnProcurarClick());
    EXPECT_EQ(Coluna(ColunaTitulo), QStringList{"Estufa"});

    // Open: the selected row's file goes to the opener.
    janela_->stgLista->selectRow(0);
    janela_->btnAbrirClick();
    EXPECT_EQ(abertos_, QStringList{QString::fromStdString(pasta_ / "c.mrl")});

    // A file changed since, then deleted: the window says so and opens the archive's own copy
    // of the bytes it had, which are exactly the archived ones.
    const std::string original = PastaTemporaria::Le(pasta_ / "c.mrl");
    // The data home points into the test's folder while kept copies are opened; the value read
    // here is put back after the last opening.
    const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(pasta_ / "dados"));
    // Two extra bytes are enough to make the file differ from what was archived. No new search is
    // made: the row chosen earlier stays selected and the difference is found at the click.
    PastaTemporaria::Grava(pasta_ / "c.mrl", original + "\r\n");
    janela_->btnAbrirClick();
    std::filesystem::remove(pasta_ / "c.mrl");
    janela_->btnAbrirClick();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 2);
    // The first path is c.mrl itself, the next two are the kept copies; that is why message i goes
    // with abertos_[i + 1] below.
    ASSERT_EQ(abertos_.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const auto &m = InterceptaMensagens::Mostradas()[i];
        EXPECT_EQ(m.tipo, TipoMensagem::Informacao);
        EXPECT_TRUE(m.texto.contains(QString::fromStdString(pasta_ / "c.mrl"))) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains(abertos_[i + 1])) << m.texto.toStdString();
        EXPECT_NE(abertos_[i + 1], QString::fromStdString(pasta_ / "c.mrl"));
        EXPECT_EQ(PastaTemporaria::Le(abertos_[i + 1].toStdString()), original);
    }
    EXPECT_NE(InterceptaMensagens::Mostradas()[0].texto, InterceptaMensagens::Mostradas()[1].texto)
        << "changed and deleted are told apart";

    // Without a kept copy (an archive migrated after the file went): a warning, nothing opened.
    {
        EnderecoBanco e;
        ASSERT_TRUE(LeEnderecoBanco(endereco_, e));
        QSqlDatabase db =
            QSqlDatabase::addDatabase(e.Tipo == TipoBanco::SQLite ? "QSQLITE" : "QPSQL", "apaga");
        // Qt takes the file's path as the database name for SQLite, and the name on the server for
        // PostgreSQL.
        db.setDatabaseName(e.Tipo == TipoBanco::SQLite ? e.ArquivoSQLite : e.Banco);
        db.setHostName(e.Servidor);
        db.setUserName(e.Usuario);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("DELETE FROM conteudos"));
        db.close();
    }
    // Qt wants no QSqlDatabase handle left when a connection is removed, so the block above ends
    // first and takes db with it.
    QSqlDatabase::removeDatabase("apaga");
    // The date filter is still on, so row 0 is again Estufa, now without its file and without its
    // kept copy.
    ASSERT_TRUE(janela_->btnProcurarClick());
    janela_->stgLista->selectRow(0);
    janela_->btnAbrirClick();
    qputenv("XDG_DATA_HOME", dadosAntes);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 3);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[2].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(abertos_.size(), 3);
    // Both numbers are 1: the bytes appended on disk were not imported, so the archive still has a
    // single version.
    EXPECT_EQ(Coluna(ColunaVersao), QStringList{Texto(T35::De).arg(1).arg(1)});

    // Pages: the list fetches the rest as it scrolls to its end; the count says more follow.
    janela_->ckbDe->setChecked(false);
    // With the filters off three rows match, so a page of 2 leaves one to fetch.
    janela_->TamanhoPagina = 2;
    ASSERT_TRUE(janela_->btnProcurarClick());
    QAbstractItemModel *vista = janela_->stgLista->model();
    EXPECT_EQ(vista->rowCount(), 2);
    EXPECT_TRUE(janela_->lblResultado->text().contains("2+")) << janela_->lblResultado->text().toStdString();
    ASSERT_TRUE(vista->canFetchMore({}));
    vista->fetchMore({});
    EXPECT_EQ(vista->rowCount(), 3);
    EXPECT_FALSE(vista->canFetchMore({}));
    EXPECT_FALSE(janela_->lblResultado->text().contains('+'));
    EXPECT_TRUE(janela_->lblResultado->text().contains('3'));
    // The exported list is the whole result, whatever was scrolled through.
    janela_->TamanhoPagina = 1;
    ASSERT_TRUE(janela_->btnProcurarClick());
    const std::string csv = pasta_ / "lista.csv";
    ASSERT_TRUE(janela_->btnExportarClick(QString::fromStdString(csv)));
    const std::string texto = PastaTemporaria::Le(csv);
    // Four line ends are the heading and the three records, although the search ran with a page of
    // 1.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 4) << texto;
    EXPECT_NE(texto.find("Camara B;"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\r\n"), std::string::npos);
}

TEST(ArchiveWindowErrorsTest, AnArchiveOutOfReachIsAWarning)
{
    InterceptaMensagens::Liga();
    InterceptaMensagens::Limpa();
    // %2F is an escaped slash, so the host is /nonexistent, which PostgreSQL's client takes as the
    // directory of a local socket; the failure needs no network.
    TFormArquivoDados janela({}, nullptr, QStringLiteral("postgresql://nobody@%2Fnonexistent/none"));
    EXPECT_FALSE(janela.btnProcurarClick());
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[0].texto.contains("nobody@"));
    // Interception is shared by the whole process, and this test has no fixture to end it.
    InterceptaMensagens::Desliga();
}

INSTANTIATE_TEST_SUITE_P(Bancos, ArchiveWindowTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         teste::NomeBanco);

} // namespace
