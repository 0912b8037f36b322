/*
 * Asks for the file to open or save and confirms overwriting. When a prepared answer is installed
 * in Respostas, it replaces the dialog, yet the chosen folder is still recorded.
 */
#include "app/views/DialogosArquivo.h"

#include "app/data/ui/Mensagem.h"
#include "app/data/PastaArquivos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

QString FiltroQt(const QString &filtroBarras)
{
    const QStringList partes = filtroBarras.split(QLatin1Char('|'));
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        // The name already shows the pattern in parentheses, which Qt reads as the pattern.
        filtros << partes.at(i);
    }
    return filtros.join(QStringLiteral(";;"));
}

QString EscolheArquivoAbrir(QWidget *pai, const QString &titulo, const QString &filtroBarras, int *filtro)
{
    if (Respostas().DialogoAbrir) {
        const RespostaAbrir resposta = Respostas().DialogoAbrir(titulo);
        if (filtro)
            *filtro = resposta.filtro;
        RegistraPastaUsada(resposta.caminho);
        return resposta.caminho;
    }
    const QString filtros = FiltroQt(filtroBarras);
    QString escolhido;
    const QString caminho =
        QFileDialog::getOpenFileName(pai, titulo, PastaInicialDialogo(), filtros, &escolhido);
    // The index counts from zero; a filter not found gives -1, which becomes 0.
    if (filtro)
        *filtro = std::max(0, int(filtros.split(QStringLiteral(";;")).indexOf(escolhido)));
    RegistraPastaUsada(caminho);
    return caminho;
}

QString EscolheArquivoSalvar(QWidget *pai, const QString &titulo, const QString &filtroBarras,
                             const QString &proposto, const QString &extensao,
                             const QString &arquivoDocumento)
{
    QString caminho;
    if (Respostas().DialogoSalvar) {
        caminho = Respostas().DialogoSalvar(titulo, proposto);
    } else {
        QFileDialog dialogo(pai, titulo, PastaInicialDialogo(arquivoDocumento), FiltroQt(filtroBarras));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog stays silent about existing files, because the question belongs to
        // PodeSobrescrever.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialogo.setDefaultSuffix(extensao);
        dialogo.selectFile(proposto);
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return QString();
        caminho = dialogo.selectedFiles().constFirst();
    }
    // Covers prepared answers too, which bypass the dialog's default suffix: "rel" with "csv"
    // becomes "rel.csv", while "rel.v2" already has a suffix and stays.
    if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty() && !extensao.isEmpty())
        caminho += QLatin1Char('.') + extensao;
    RegistraPastaUsada(caminho);
    return caminho;
}

bool PodeSobrescrever(QWidget *pai, const QString &caminho)
{
    if (!QFileInfo::exists(caminho))
        return true;
    // The text marks the name with %s, not %1, so it is replaced by hand.
    QString texto = Texto(T14::ArquivoJaExisteDeseja);
    texto.replace(QStringLiteral("%s"), QFileInfo(caminho).fileName());
    return Mensagem(TipoMensagem::Confirmacao, texto, QMessageBox::Yes | QMessageBox::No, pai)
           == QMessageBox::Yes;
}
