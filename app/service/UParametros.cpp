/*
 * Shows outcome lines in a read-only memo with a freeze button. `AdicionaLinha` obeys the button
 * and passes on to `AdicionaResposta`, which writes regardless and keeps the memo bounded.
 */
#include "app/service/UParametros.h"

#include "app/service/UFramesRecebidos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmParametros::TfrmParametros(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmParametros"));
    setWindowTitle(QStringLiteral("Parâmetros/Eventos"));
    resize(480, 320);
    lblContador = new QLabel(QStringLiteral("Contador da Resposta - Descrição do Resultado"), this);
    lblContador->hide();
    mmListaParametrosLidos = new QPlainTextEdit(this);
    mmListaParametrosLidos->setObjectName(QStringLiteral("mmListaParametrosLidos"));
    mmListaParametrosLidos->setReadOnly(true);
    mmListaParametrosLidos->setLineWrapMode(QPlainTextEdit::NoWrap);
    spbCongelaMensagens = CriaBotaoCongela(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblContador);
    layout->addWidget(mmListaParametrosLidos, 1);
    layout->addWidget(spbCongelaMensagens, 0, Qt::AlignLeft);
}

void TfrmParametros::AdicionaLinha(const QString &linha)
{
    if (spbCongelaMensagens->isChecked())
        return;
    AdicionaResposta(linha);
}

void TfrmParametros::AdicionaResposta(const QString &linha)
{
    // Tested before appending: 499 lines still take one more, and at 500 the memo is emptied so
    // that the new line stands alone. An empty memo already counts one block, which its first line
    // fills.
    if (mmListaParametrosLidos->blockCount() > LimiteLinhasMemo)
        mmListaParametrosLidos->clear();
    mmListaParametrosLidos->appendPlainText(linha);
}
