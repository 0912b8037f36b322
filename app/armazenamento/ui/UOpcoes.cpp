/*
 * Fills the settings form from the stored configuration and turns the widgets back into a
 * configuration when the user confirms. The dialog's constructor reads the settings and passes
 * them to Mostra; from then on the widgets hold the state, and their signals keep the enabled
 * fields and the sample name in step. On OK, accept calls Grava, which collects Configuracao() and
 * hands it on to be written. The export check boxes are matched to ExportacoesAutomaticas() purely
 * by position, so that list must keep its order and length while the page exists.
 */
#include "app/armazenamento/ui/UOpcoes.h"

#include "app/data/DataHora.h"
#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/data/ui/Mensagem.h"
#include "app/armazenamento/ModeloNome.h"
#include "app/textos/Textos.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PaginaArmazenamento::PaginaArmazenamento(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("PaginaArmazenamento"));
    auto *layout = new QVBoxLayout(this);
    ckbAtivo = new QCheckBox(Texto(T20::ArmazenarCadaColetaAutomaticamente), this);
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    layout->addWidget(ckbAtivo);

    auto *form = new QFormLayout;
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    btnProcurar = new QPushButton(Texto(T20::Procurar), this);
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(edtPasta, 1);
    linhaPasta->addWidget(btnProcurar);
    form->addRow(Texto(T20::Pasta), linhaPasta);

    edtModelo = new QLineEdit(this);
    edtModelo->setObjectName(QStringLiteral("edtModelo"));
    btnPadrao = new QPushButton(Texto(T20::Padrao), this);
    auto *linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(edtModelo, 1);
    linhaModelo->addWidget(btnPadrao);
    form->addRow(Texto(T20::ModeloNome), linhaModelo);
    layout->addLayout(form);

    auto *dica = new QLabel(Texto(T20::MarcadoresSerialTitleModel), this);
    dica->setWordWrap(true);
    layout->addWidget(dica);
    lblExemplo = new QLabel(this);
    lblExemplo->setObjectName(QStringLiteral("lblExemplo"));
    lblExemplo->setWordWrap(true);
    lblExemplo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblExemplo);

    auto *grupo = new QGroupBox(Texto(T20::ExportarTambem), this);
    auto *grade = new QGridLayout(grupo);
    int i = 0;
    for (const ExportacaoAutomatica &e : ExportacoesAutomaticas()) {
        auto *ckb = new QCheckBox(RotuloExportacao(e), grupo);
        ckb->setObjectName(QStringLiteral("ckbExporta_%1").arg(QLatin1String(e.chave)));
        // Five boxes to a row: the seventh export (i = 6) lands in row 1, column 1.
        grade->addWidget(ckb, i / 5, i % 5);
        ckbExportacoes << ckb;
        ++i;
    }
    layout->addWidget(grupo);
    layout->addStretch(1);

    connect(ckbAtivo, &QCheckBox::toggled, this, &PaginaArmazenamento::Habilita);
    connect(edtModelo, &QLineEdit::textChanged, this, &PaginaArmazenamento::AtualizaExemplo);
    connect(edtPasta, &QLineEdit::textChanged, this, &PaginaArmazenamento::AtualizaExemplo);
    // setText emits textChanged, so the example refreshes without a call here.
    connect(btnPadrao, &QPushButton::clicked, this, [this] { edtModelo->setText(ModeloNomePadrao); });
    connect(btnProcurar, &QPushButton::clicked, this, [this] {
        const QString pasta =
            QFileDialog::getExistingDirectory(this, Texto(T20::EscolhaPastaArmazenamento), edtPasta->text());
        // A cancelled folder dialog returns an empty string; the folder already typed then stays.
        if (!pasta.isEmpty())
            edtPasta->setText(pasta);
    });
}

void PaginaArmazenamento::Mostra(const ConfiguracaoArmazenamento &c)
{
    ckbAtivo->setChecked(c.ativo);
    edtPasta->setText(c.pasta);
    edtModelo->setText(c.modeloNome);
    const auto exportacoes = ExportacoesAutomaticas();
    for (size_t i = 0; i < exportacoes.size(); ++i)
        ckbExportacoes.at(qsizetype(i))
            ->setChecked(c.exportacoes.contains(QLatin1String(exportacoes[i].chave)));
    // No widget shows this setting. It is held here so that Configuracao can give it back
    // unchanged; otherwise pressing OK would reset it to false.
    coletaAoConectar_ = c.coletaAoConectar;
    // Called outright because the setters above signal only a change: a new check box is already
    // unchecked, so showing c.ativo == false emits no toggled and the fields would stay enabled.
    // The example has the same need when both texts are empty.
    Habilita();
    AtualizaExemplo();
}

// Reads disabled widgets too, so switching storage off still keeps the folder, template and chosen
// exports.
ConfiguracaoArmazenamento PaginaArmazenamento::Configuracao() const
{
    ConfiguracaoArmazenamento c;
    c.ativo = ckbAtivo->isChecked();
    c.pasta = edtPasta->text().trimmed();
    c.modeloNome = edtModelo->text().trimmed();
    const auto exportacoes = ExportacoesAutomaticas();
    for (size_t i = 0; i < exportacoes.size(); ++i)
        if (ckbExportacoes.at(qsizetype(i))->isChecked())
            c.exportacoes << QLatin1String(exportacoes[i].chave);
    c.coletaAoConectar = coletaAoConectar_;
    return c;
}

void PaginaArmazenamento::Habilita()
{
    const bool ativo = ckbAtivo->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edtPasta, btnProcurar, edtModelo, btnPadrao})
        w->setEnabled(ativo);
    for (QCheckBox *ckb : std::as_const(ckbExportacoes))
        ckb->setEnabled(ativo);
}

void PaginaArmazenamento::AtualizaExemplo()
{
    // A logger of the demo kind, downloaded now, two days of readings.
    DadosNome d;
    d.numeroSerie = 60123;
    d.titulo = Texto(T37::CamaraFria3); // a title as a user writes one, in their language
    d.modelo = QStringLiteral("Marlo RHT");
    d.descarga = AgoraEmDias();
    // Times are in days, so 1/288 is five minutes (1440 / 288): the last reading falls just before
    // the download.
    d.ultima = d.descarga - 1.0 / 288;
    d.primeira = d.descarga - 2;
    // Trimmed as in Configuracao, so the example is built from the same template text that would
    // be saved.
    const NomeExpandido nome = ExpandeModeloNome(edtModelo->text().trimmed(), d);
    if (!nome.erro.isEmpty()) {
        lblExemplo->setText(nome.erro);
        return;
    }
    QString pasta = edtPasta->text().trimmed();
    // Both "/dados" and "/dados/" give "/dados/" before the name. An empty folder gets no slash,
    // which would make the example look like a path from the root.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    lblExemplo->setText(Texto(T20::Exemplo).arg(pasta + nome.relativo + QStringLiteral(".mrl")));
}

TfrmOpcoes::TfrmOpcoes(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmOpcoes"));
    setWindowTitle(Texto(T20::Opcoes));
    auto *layout = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    pagArmazenamento = new PaginaArmazenamento(paginas);
    pagArmazenamento->Mostra(LeConfiguracaoArmazenamento());
    paginas->addTab(pagArmazenamento, Texto(T20::Armazenamento));
    layout->addWidget(paginas);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &TfrmOpcoes::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &TfrmOpcoes::reject);
    layout->addWidget(botoes);
    // Comes last because the height hint depends on the widgets already in the layout.
    resize(640, sizeHint().height());
}

bool TfrmOpcoes::Grava()
{
    const QString erro = GravaConfiguracaoArmazenamento(pagArmazenamento->Configuracao());
    if (erro.isEmpty())
        return true;
    // Brings the refused page to the front before the message, so the user returns to the fields
    // it concerns.
    paginas->setCurrentWidget(pagArmazenamento);
    Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
    return false;
}

void TfrmOpcoes::accept()
{
    // The base accept closes the dialog with the Accepted result, so it must run only once the
    // settings are written.
    if (Grava())
        QDialog::accept();
}
