/*
 * Takes one export from the choice of contents to the audit record. ExecutaExportacao builds the
 * dialog, runs it and returns the path and format left in it; btnOKClick does the work between,
 * asking for the file, deriving the format from its name, asking for the reason, writing and
 * recording. The path and format are set only after a successful write, so empty strings tell the
 * caller that no export succeeded. Functions held by Respostas() can take the place of the save
 * dialog, the exporter and the modal run.
 */
#include "app/output/dialogo/UExportacao.h"

#include "app/auditoria/MotivoAlteracao.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/ui/Ajuda.h"
#include "app/output/Exportacao.h"
#include "app/views/DialogosArquivo.h"
#include "app/output/dialogo/EscolhasExportacao.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/PastaArquivos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/data/DocumentoColeta.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The save dialog: a name typed without extension takes the chosen filter's, as the chosen
// format is what the user meant ("txt" when the filter names none).
QString EscolheArquivoExportacao(QWidget *pai, const QString &proposto, const QString &arquivoDocumento)
{
    const QString titulo = Texto(T14::TituloExportarArquivo);
    // The path given here is used as it stands: no filter is consulted and no suffix is added.
    if (Respostas().DialogoSalvar) {
        const QString caminho = Respostas().DialogoSalvar(titulo, proposto);
        RegistraPastaUsada(caminho);
        return caminho;
    }
    QFileDialog dialogo(pai, titulo, PastaInicialDialogo(arquivoDocumento),
                        FiltroExportacao(Texto(T13::FiltroExportacao)));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Holds until filterSelected first fires; from then on the suffix follows the chosen filter.
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString &filtro) {
        const QString extensao = ExtensaoDoFiltro(filtro);
        dialogo.setDefaultSuffix(extensao.isEmpty() ? QStringLiteral("txt") : extensao);
    });
    dialogo.selectFile(proposto);
    // The empty string is how btnOKClick learns that no file was chosen.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    RegistraPastaUsada(dialogo.selectedFiles().constFirst());
    return dialogo.selectedFiles().constFirst();
}

} // namespace

TfrmExportacao::TfrmExportacao(const DocumentoColeta *documento, QWidget *pai)
    : QDialog(pai), documento_(documento)
{
    setObjectName(QStringLiteral("frmExportacao"));
    setWindowTitle(Texto(T13::Exportar));
    DefineContextoAjuda(this, ContextoAjuda);

    grbExportacao = new QGroupBox(Texto(T13::InformacoesExportar));
    grbExportacao->setObjectName(QStringLiteral("grbExportacao"));
    ckbInformacoesGerais = new QCheckBox(Texto(T9::InformacoesGerais));
    ckbInformacoesGerais->setObjectName(QStringLiteral("ckbInformacoesGerais"));
    ckbTabelaAquisicoes = new QCheckBox(Texto(T8::TabelaAquisicoes));
    ckbTabelaAquisicoes->setObjectName(QStringLiteral("ckbTabelaAquisicoes"));
    // Checked before the signals are connected, since ckbClick uses btnOK, which is not created
    // yet. OK starts enabled, which agrees with one box being checked.
    ckbTabelaAquisicoes->setChecked(true);
    auto *caixas = new QVBoxLayout(grbExportacao);
    caixas->addWidget(ckbInformacoesGerais);
    caixas->addWidget(ckbTabelaAquisicoes);

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancela = new QPushButton(Texto(T2::Cancela));
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnAjuda = new QPushButton(Texto(T2::BotaoAjuda));
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancela);
    botoes->addWidget(btnAjuda);
    botoes->addStretch();

    auto *linha = new QHBoxLayout(this);
    linha->addWidget(grbExportacao, 1);
    // The buttons were created without a parent; they get the dialog as theirs when their layout
    // joins the one installed on it.
    linha->addLayout(botoes);

    connect(ckbInformacoesGerais, &QCheckBox::toggled, this, &TfrmExportacao::ckbClick);
    connect(ckbTabelaAquisicoes, &QCheckBox::toggled, this, &TfrmExportacao::ckbClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmExportacao::btnOKClick);
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(ContextoAjuda, this); });
    // 296 by 135 is the least starting size; longer captions widen it through sizeHint().
    resize(std::max(296, sizeHint().width()), std::max(135, sizeHint().height()));
}

// Keeps OK enabled only while something is chosen, so btnOKClick never exports with both boxes
// clear.
void TfrmExportacao::ckbClick()
{
    btnOK->setEnabled(ckbInformacoesGerais->isChecked() || ckbTabelaAquisicoes->isChecked());
}

void TfrmExportacao::btnOKClick()
{
    // A disabled button emits no click, but this method is public and can be called directly.
    if (!btnOK->isEnabled())
        return;
    // With no document the dialog closes as accepted, and Exportado() stays empty.
    if (!documento_) {
        accept();
        return;
    }
    const QString caminho =
        EscolheArquivoExportacao(this, NomeProposto(documento_->Nome()), documento_->Arquivo());
    // Giving up in the save dialog closes this one too, instead of returning to the check boxes.
    if (caminho.isEmpty()) {
        reject();
        return;
    }
    EscolhaExportacao escolha;
    escolha.Informacoes = ckbInformacoesGerais->isChecked();
    escolha.Tabela = ckbTabelaAquisicoes->isChecked();
    const FormatoExportacao formato = FormatoPorExtensao(caminho);
    // The warning offers just an OK and stops nothing: the export goes on with the same choice.
    if (const std::optional<QString> aviso = AvisoSemInformacoes(formato, escolha))
        Mensagem(TipoMensagem::Aviso, *aviso, QMessageBox::Ok, this);

    // Not exported without the reason the settings may ask for.
    const auto motivo = AntesDeAlterar(Texto(T42::Exportar).arg(QFileInfo(caminho).fileName()));
    // Asked before the exporter runs, so a refusal leaves no file behind from this export.
    if (!motivo) {
        reject();
        return;
    }
    const GradesExportacao grades = GradesDoDocumento(documento_->Coleta());
    const ResultadoExportacao resultado = Respostas().Exportador
                                              ? Respostas().Exportador(caminho, formato, grades, escolha)
                                              : Exporta(caminho, formato, grades, escolha);
    // A failure shows its own message and leaves both result strings empty, yet still reaches the
    // accept() below.
    if (!resultado.Ok) {
        Mensagem(TipoMensagem::Aviso, resultado.Mensagem, QMessageBox::Ok, this);
    } else {
        // Made absolute so the caller can use it whatever the current folder is later.
        exportado_ = QFileInfo(caminho).absoluteFilePath();
        formatoExportado_ = NomeFormato(formato);
        // Recorded while the reason given above holds; from the saved file when the document has
        // one and holds no change since.
        AnotaAuditoria(AcaoExportacao(QStringLiteral("export"),
                                      documento_->Salvo() ? documento_->Arquivo() : QString(),
                                      documento_->Coleta().NumeroSerie, exportado_, formatoExportado_));
    }
    accept();
}

// The result is read from the dialog's strings and not from exec(), because the dialog is accepted
// after a failed write as well.
ExportacaoFeita ExecutaExportacao(const DocumentoColeta *documento, QWidget *pai)
{
    if (!documento)
        return {};
    TfrmExportacao dialogo(documento, pai);
    if (Respostas().Exportacao)
        Respostas().Exportacao(dialogo);
    else
        dialogo.exec();
    return {dialogo.Exportado(), dialogo.FormatoExportado()};
}
