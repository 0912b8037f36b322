/*
 * Shows a dialog that downloads several ports at once, with one table row per port. Inicia
 * prepares the rows, the per-port state and the request, then hands the ports to DescargaParalela.
 * Its signals come back to Progresso, which draws a bar in the row, and to Terminou, which
 * replaces the bar with the outcome, updates the summary and announces any file to open. While a
 * download is under way the close button is disabled and closing is refused.
 */
#include "app/armazenamento/ui/UColetaTodos.h"

#include "app/armazenamento/Armazenamento.h"
#include "app/textos/Plural.h"
#include "app/textos/Textos.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmColetaTodos::TfrmColetaTodos(QWidget *pai, const QString &programa) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmColetaTodos"));
    setWindowTitle(Texto(T20::ColetarTodosTitulo));
    auto *layout = new QVBoxLayout(this);
    tabela = new QTableWidget(0, Colunas, this);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setHorizontalHeaderLabels(
        {Texto(T20::Porta), Texto(T20::NumeroSerie), Texto(T20::Leituras), Texto(T20::Situacao)});
    tabela->verticalHeader()->hide();
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionMode(QAbstractItemView::NoSelection);
    tabela->horizontalHeader()->setSectionResizeMode(ColunaPorta, QHeaderView::ResizeToContents);
    tabela->horizontalHeader()->setSectionResizeMode(ColunaSerie, QHeaderView::ResizeToContents);
    tabela->horizontalHeader()->setSectionResizeMode(ColunaLeituras, QHeaderView::ResizeToContents);
    tabela->horizontalHeader()->setSectionResizeMode(ColunaSituacao, QHeaderView::Stretch);
    layout->addWidget(tabela);
    lblResumo = new QLabel(this);
    lblResumo->setWordWrap(true);
    layout->addWidget(lblResumo);
    btnFechar = new QPushButton(Texto(T20::Fechar), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(btnFechar);
    layout->addLayout(linha);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(860, 320);

    // Owned by the dialog. The connections are made here, before Inicia can start a worker, so no
    // early result is lost.
    paralela_ = new DescargaParalela(this, programa);
    connect(paralela_, &DescargaParalela::Progresso, this, &TfrmColetaTodos::Progresso);
    connect(paralela_, &DescargaParalela::Terminou, this, &TfrmColetaTodos::Terminou);
    connect(paralela_, &DescargaParalela::TodasTerminaram, this, [this] {
        btnFechar->setEnabled(true);
        emit Concluida();
    });
}

// Can be called again while other downloads run: busy ports are skipped, and a port that has ended
// reuses its row. `legendas` runs parallel to `portas`; where it is shorter, the port's own name
// is shown.
void TfrmColetaTodos::Inicia(const QStringList &portas, const QStringList &legendas, const QString &motivo)
{
    // Read once per call, so all ports started together follow the same storage settings.
    const ConfiguracaoArmazenamento config = LeConfiguracaoArmazenamento();
    PedidoDescarga pedido;
    pedido.motivo = motivo;
    if (config.ativo) {
        pedido.pasta = config.pasta;
        pedido.modeloNome = config.modeloNome;
        pedido.exportacoes = config.exportacoes;
        pedido.exportacoesDadas = true;
    }
    QStringList novas;
    for (qsizetype i = 0; i < portas.size(); ++i) {
        const QString &porta = portas.at(i);
        if (paralela_->Ocupada(porta))
            continue;
        int linha = Linha(porta);
        if (linha < 0) {
            linha = tabela->rowCount();
            tabela->insertRow(linha);
            linhas_.insert(porta, linha);
        }
        // setItem deletes the item it replaces, so a repeated download also clears the old serial
        // number and reading count.
        auto *item = new QTableWidgetItem(legendas.value(i, porta));
        item->setToolTip(porta);
        tabela->setItem(linha, ColunaPorta, item);
        tabela->setItem(linha, ColunaSerie, new QTableWidgetItem);
        tabela->setItem(linha, ColunaLeituras, new QTableWidgetItem);
        Situacao(linha, Texto(T20::Aguardando));
        // Without automatic storage each port needs a file of its own. Process 4321 with
        // /dev/ttyUSB0 gets "mirelo-coleta-4321-ttyUSB0.mrl" in the temporary folder; the process
        // number keeps two running programs apart.
        if (!config.ativo)
            pedido.saidas.insert(porta, QDir(QDir::tempPath())
                                            .absoluteFilePath(QStringLiteral("mirelo-coleta-%1-%2.mrl")
                                                                  .arg(QCoreApplication::applicationPid())
                                                                  .arg(QFileInfo(porta).fileName())));
        // Remembered per port, because the setting may change before the download ends and
        // Terminou must judge the file by the choice made at the start.
        armazenando_.insert(porta, config.ativo);
        // Row and state must exist before the workers start: Terminou ignores a port without a
        // row, and a result that arrives during the start must overwrite this state, not be
        // overwritten by it.
        estados_.insert(porta, Estado::EmCurso);
        novas << porta;
    }
    if (novas.isEmpty())
        return;
    btnFechar->setEnabled(false);
    AtualizaResumo();
    paralela_->Inicia(novas, pedido);
    // A worker that could not even start has ended already.
    btnFechar->setEnabled(!EmCurso());
}

void TfrmColetaTodos::AtualizaResumo()
{
    // A port with no logger behind it is skipped, not counted as a logger; one still waiting
    // for its wake-up is, until it is known.
    int armazenados = 0, registradores = 0, emCurso = 0;
    // With one port stored, one failed after answering, one without a logger and one still
    // running, this gives 1 stored out of 3 loggers, with 1 in progress.
    for (const Estado e : std::as_const(estados_)) {
        armazenados += e == Estado::Armazenado ? 1 : 0;
        registradores += e == Estado::SemRegistrador ? 0 : 1;
        emCurso += e == Estado::EmCurso ? 1 : 0;
    }
    QString texto = TextoContagem(registradores, T37::ConcluidoRegistradorArmazenado,
                                  T20::ConcluidoRegistradoresArmazenados)
                        .arg(armazenados)
                        .arg(registradores);
    if (emCurso > 0)
        texto += QLatin1Char(' ') + Texto(T33::Andamento).arg(emCurso);
    lblResumo->setText(texto);
}

// The progress bar has to go first, as it would cover the text. The tooltip repeats the text in
// case the column is too narrow for it.
void TfrmColetaTodos::Situacao(int linha, const QString &texto)
{
    tabela->removeCellWidget(linha, ColunaSituacao);
    auto *item = new QTableWidgetItem(texto);
    item->setToolTip(texto);
    tabela->setItem(linha, ColunaSituacao, item);
}

void TfrmColetaTodos::Progresso(const QString &porta, int lidos, int total)
{
    const int linha = Linha(porta);
    if (linha < 0)
        return;
    auto *barra = qobject_cast<QProgressBar *>(tabela->cellWidget(linha, ColunaSituacao));
    // The bar is made on the first report only; later reports find it in the cell. The waiting
    // text is blanked because the bar lies over the item.
    if (!barra) {
        if (QTableWidgetItem *item = tabela->item(linha, ColunaSituacao))
            item->setText(QString());
        barra = new QProgressBar;
        barra->setFormat(Texto(T20::Coletando) + QStringLiteral(" %p%"));
        tabela->setCellWidget(linha, ColunaSituacao, barra);
    }
    // The upper bound is at least 1, since a range of 0 to 0 would show Qt's busy indicator. The
    // value is capped because setValue ignores one above the maximum: 120 of 100 shows as 100.
    barra->setRange(0, std::max(total, 1));
    barra->setValue(std::min(lidos, std::max(total, 1)));
}

void TfrmColetaTodos::Terminou(const ResultadoRegistrador &r)
{
    const int linha = Linha(r.porta);
    if (linha < 0)
        return;
    if (r.respondeu) {
        tabela->item(linha, ColunaSerie)->setText(QString::number(r.numeroSerie));
        tabela->item(linha, ColunaLeituras)->setText(QString::number(r.leituras));
    }
    // `guardado` means the download is complete and in a file; `armazenou` also requires that this
    // port was started with automatic storage. A complete download to the temporary folder is
    // therefore the first but not the second.
    const bool guardado = r.armazenado && !r.arquivo.isEmpty();
    const bool armazenou = guardado && armazenando_.value(r.porta);
    QString texto;
    // A missing or standard no-answer message becomes the text for a skipped port; another reason,
    // such as a port that could not be opened, is shown as received.
    if (!r.respondeu)
        texto = r.mensagem == Texto(T20::RegistradorNaoRespondeu) || r.mensagem.isEmpty()
                    ? Texto(T20::IgnoradaNenhumRegistradorRespondeu)
                    : r.mensagem;
    else if (armazenou)
        texto = Texto(T20::Armazenado).arg(QDir::toNativeSeparators(r.arquivo));
    else if (guardado)
        texto = Texto(T20::Coletado);
    else
        texto = r.mensagem;
    // The file is stored here, so the message concerns its exports and is added to the success
    // text instead of replacing it.
    if (armazenou && !r.mensagem.isEmpty())
        texto += QStringLiteral(" (") + r.mensagem + QLatin1Char(')');
    if (r.temporario)
        texto += QLatin1Char(' ') + Texto(T20::LeiturasForamGravadasArquivo).arg(r.arquivo);
    Situacao(linha, texto);
    // Set before the summary and the button are refreshed, so that this port no longer counts as
    // running. Outro still counts as a logger, but not as a stored one.
    estados_.insert(r.porta, !r.respondeu ? Estado::SemRegistrador
                             : armazenou  ? Estado::Armazenado
                                          : Estado::Outro);
    AtualizaResumo();
    btnFechar->setEnabled(!EmCurso());
    emit Resultado(r);
    // Stored files open as saved documents; the rest as new downloads.
    if (guardado || r.temporario)
        emit DocumentoPronto(r.arquivo, armazenou, !armazenou && !r.temporario);
}

void TfrmColetaTodos::closeEvent(QCloseEvent *evento)
{
    // Downloads under way finish first: closing now would throw them away.
    if (EmCurso())
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

// Escape reaches reject() without a close event, so the same guard is needed here.
void TfrmColetaTodos::reject()
{
    if (!EmCurso())
        QDialog::reject();
}
