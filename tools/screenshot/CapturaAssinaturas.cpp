// Pictures of the electronic signatures where the record is shown: the signature dialog, the
// report's signature block (the PDF written beside the pictures, for pdftoppm), the information
// page and the archive window with its column. The archive is the settings file's
// ([ARQUIVO_DADOS] BANCO, a throw-away SQLite file); two signers of a site are written into its
// trail as the program writes them, each in the chain.
//   captura_tela --assinaturas FOLDER

#include "tools/screenshot/CapturaDocumentos.h"

#include "app/arquivodados/BancoArquivo.h"
#include "app/arquivodados/EnderecoBanco.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/arquivodados/ListaArquivo.h"
#include "app/arquivodados/ui/JanelaArquivoDados.h"
#include "app/assinatura/DialogoAssinatura.h"
#include "app/auditoria/Assinaturas.h"
#include "app/auditoria/ExibicaoAssinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/ui/Mensagem.h"
#include "app/main/ControladorArquivos.h"
#include "app/main/UProtot.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"
#include "tools/screenshot/Espera.h"

#include <QColor>
#include <QDateTime>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <cmath>
#include <cstdio>

namespace {

// Builds a day of two-channel readings in memory, the same for the same arguments. inicio counts
// in days, and 288 readings 300 s apart end 287 x 300 / 86400 = 0.997 day later, so the
// acquisitions begun at 46020 and 46021 do not overlap.
COLETA Exemplo(double inicio, const char *titulo)
{
    COLETA c;
    c.Modelo = 6;
    c.NumeroSerie = 60123;
    c.VersaoFirmware = 112;
    c.NumeroCanais = 2;
    c.CanaisAtivos = 3;
    c.SensorCanal1 = c.SensorCanal2 = 1;
    c.Intervalo = 300;
    c.Titulo = titulo;
    c.TagCanal1 = "Temp";
    c.TagCanal2 = "UR";
    // Split because a hex escape takes in each hex digit after it, and C is one; written together,
    // the escape would be a single value too large for a char. 0xBA is the raised o of CP1252.
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.UnidadeCanal2 = "%";
    c.DecimaisCanal1 = 1;
    c.AlarmeSuperior1 = 1;
    c.ValorAlarmeSuperior1 = 8;
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < 288; ++k) {
        Nodo_leitura n;
        n.DataHora = inicio + k * 300.0 / 86400.0;
        // Rounded to one decimal, in step with DecimaisCanal1: at k = 10, 4.0 + 1.5 x sin(0.5) =
        // 4.719 becomes 4.7.
        n.ValorCanal1 = std::round((4.0 + 1.5 * std::sin(k / 20.0)) * 10) / 10;
        n.ValorCanal2 = std::round(70.0 + 8 * std::cos(k / 30.0));
        c.Leituras->push_back(n);
    }
    // The totals and times are derived from the finished list, and front and back need it to hold
    // a reading. 288 readings on two channels make 576 acquisitions, and the download falls 0.01
    // day, or 14.4 minutes, after the last.
    c.NumeroLeituras = int32_t(c.Leituras->size());
    c.TotalAquisicoes = 2 * c.NumeroLeituras;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    c.MomentoColeta = c.UltimaAquisicao + 0.01;
    OrdenaMinMax(c);
    return c;
}

// A signature of another account of the site, chained as the program chains every record.
bool AssinaComo(BancoArquivo &banco, const QString &caminho, const QString &login, const QString &nome,
                const char *significado, const QString &motivo, const QDateTime &quando)
{
    // Writes into the trail table itself: takes the last record's id and hash, builds the next
    // record on them and inserts it. A false return means that no record was added.
    QSqlQuery q(banco.Conexao());
    if (!q.exec(QStringLiteral("SELECT id, hash FROM trilha ORDER BY id DESC LIMIT 1")))
        return false;
    RegistroAuditoria r;
    // For an empty trail the chain starts from this hash. Otherwise, after a last record 41, the
    // new one gets id 42 and carries the hash of 41.
    r.HashAnterior = HashInicialTrilha();
    if (q.next()) {
        r.Id = q.value(0).toLongLong();
        r.HashAnterior = q.value(1).toString();
    }
    ++r.Id;
    // The instant is kept in UTC with its local offset beside it, so records from different
    // offsets compare while the signer's local time can still be worked out.
    r.Instante = quando.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    r.DeslocamentoSegundos = quando.offsetFromUtc();
    r.Usuario = login;
    r.NomeUsuario = nome;
    r.Estacao = EstacaoAtual();
    r.Dados = AcaoSobreArquivo(QString::fromLatin1(AcaoAssinatura), caminho, 60123,
                               QString::fromLatin1(significado));
    r.Dados.Motivo = motivo;
    // Computed last, over the finished record; a field changed after this would no longer agree
    // with the hash stored beside it.
    r.Hash = HashRegistro(r);
    q.prepare(
        QStringLiteral("INSERT INTO trilha (id, instante, deslocamento_s, usuario, nome_usuario, estacao,"
                       " acao, numero_serie, sha256_coleta, caminho, valor_anterior, valor_novo, motivo,"
                       " hash_anterior, hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The placeholders are positional, so these fifteen values must keep the order of the column
    // list. Qt binds a null QString as SQL NULL, hence the replacement for a signature given
    // without a reason.
    for (const QVariant &v :
         {QVariant(r.Id), QVariant(r.Instante), QVariant(r.DeslocamentoSegundos), QVariant(r.Usuario),
          QVariant(r.NomeUsuario), QVariant(r.Estacao), QVariant(r.Dados.Acao), QVariant(60123),
          QVariant(r.Dados.Sha256Coleta), QVariant(r.Dados.Caminho), QVariant(QString(QLatin1String(""))),
          QVariant(r.Dados.Novo),
          QVariant(r.Dados.Motivo.isNull() ? QString(QLatin1String("")) : r.Dados.Motivo),
          QVariant(r.HashAnterior), QVariant(r.Hash)})
        q.addBindValue(v);
    if (q.exec())
        return true;
    std::printf("trail: %s\n", qPrintable(q.lastError().text()));
    return false;
}

} // namespace

// Runs in a fixed order: acquisition files, archive, signatures, then the pictures that show them.
// A failed preparation returns 1 at once; a picture that cannot be written is remembered in ok and
// the work goes on. 0 means that nothing failed.
int CapturaAssinaturas(const QString &pasta)
{
    QDir().mkpath(pasta);
    InterceptaMensagens::Liga();
    const QString coletas = pasta + QStringLiteral("/coletas");
    QDir().mkpath(coletas);
    const QString camara = coletas + QStringLiteral("/Camara 3.mrl"),
                  estufa = coletas + QStringLiteral("/Estufa.mrl");
    const MarcasCanal marcas = MarcasPadrao();
    if (!GravaArquivoColeta(QFile::encodeName(camara).toStdString(), Exemplo(46020, "Camara 3"), marcas,
                            marcas)
        || !GravaArquivoColeta(QFile::encodeName(estufa).toStdString(), Exemplo(46021, "Estufa"), marcas,
                               marcas)) {
        std::printf("the acquisition files could not be written\n");
        return 1;
    }
    BancoArquivo banco;
    if (!banco.Abre(EnderecoConfigurado()) || !ImportaPasta(banco, coletas).Completa) {
        std::printf("archive: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    // Yesterday, with the later signatures one and two hours on, so the times of the three rise
    // with their ids and none lies in the future.
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    // The study chamber reviewed on its first bytes, then saved again and approved on its second.
    bool ok = AssinaComo(banco, camara, QStringLiteral("jlima"), QString::fromUtf8("João Lima"), "reviewed",
                         QStringLiteral("conferido com o termômetro de referência"), ontem);
    // Same readings with a comment added, so the saved bytes differ from those the first signature
    // was made on. Importing again before the next two signatures puts the new bytes in the
    // archive first.
    COLETA outra = Exemplo(46020, "Camara 3");
    outra.Comentario = "Porta aberta das 10h10 as 10h25";
    ok = ok && GravaArquivoColeta(QFile::encodeName(camara).toStdString(), outra, marcas, marcas)
         && ImportaPasta(banco, coletas).Completa;
    ok = ok
         && AssinaComo(banco, camara, QStringLiteral("msouza"), QStringLiteral("Maria Souza"), "reviewed", {},
                       ontem.addSecs(3600))
         && AssinaComo(banco, camara, QStringLiteral("aprado"), QStringLiteral("Ana Prado"), "approved",
                       QStringLiteral("lote 42 liberado"), ontem.addSecs(7200));
    if (!ok) {
        std::printf("the signers could not be written\n");
        return 1;
    }

    // The dialog, its reason given and the password typed.
    {
        FormularioAssinatura formulario(camara);
        if (!formulario.Prepara()) {
            std::printf("form: %s\n", qPrintable(formulario.Mensagem()));
            return 1;
        }
        TFormAssinatura dialogo(formulario);
        dialogo.cbbSignificado->setCurrentIndex(2);
        dialogo.edtMotivo->setText(QStringLiteral("lote 42 liberado"));
        dialogo.edtSenha->setText(QStringLiteral("xxxxxxxxxx"));
        dialogo.move(200, 150);
        dialogo.show();
        // Grava stands before ok in the expression: the other way round, one failure would skip
        // the pictures after it.
        ok = Grava(dialogo, pasta + QStringLiteral("/dialogo.png")) && ok;
        // With its caption: Xvfb has no window manager to draw one, so the dialog is shown once
        // more as a subwindow, whose caption Qt draws itself.
        QMdiArea area;
        // A second dialog, because the first is already shown as a window of its own. The area
        // takes over the subwindow and with it copia; formulario is declared earlier and so
        // outlives both.
        auto *copia = new TFormAssinatura(formulario);
        copia->cbbSignificado->setCurrentIndex(2);
        copia->edtMotivo->setText(QStringLiteral("lote 42 liberado"));
        copia->edtSenha->setText(QStringLiteral("xxxxxxxxxx"));
        QMdiSubWindow *sub = area.addSubWindow(copia);
        sub->setWindowTitle(copia->windowTitle());
        sub->adjustSize();
        area.resize(sub->width() + 16, sub->height() + 16);
        sub->move(8, 8);
        area.setBackground(QColor(160, 160, 160));
        area.show();
        sub->show();
        ok = Grava(area, pasta + QStringLiteral("/dialogo-tela.png")) && ok;
    }

    // The report, for pdftoppm: the chamber signed, and the greenhouse without a signature.
    for (const auto &[arquivo, pdf] : {std::pair{estufa, QStringLiteral("/relatorio-sem.pdf")}}) {
        OpcoesRelatorio opcoes;
        opcoes.ArquivoColeta = arquivo;
        opcoes.Assinaturas = AssinaturasMostradas(arquivo, &opcoes.ErroAssinaturas);
        COLETA lida;
        ok = AbreArquivoColeta(QFile::encodeName(arquivo).toStdString(), lida) == ArquivoLido && ok;
        ok = GeraRelatorio(lida, pasta + pdf, opcoes).Ok && ok;
    }
    {
        OpcoesRelatorio opcoes;
        opcoes.ArquivoColeta = camara;
        opcoes.NomeDocumento = QStringLiteral("Camara 3.mrl");
        opcoes.Assinaturas = AssinaturasMostradas(camara, &opcoes.ErroAssinaturas);
        COLETA lida;
        ok = AbreArquivoColeta(QFile::encodeName(camara).toStdString(), lida) == ArquivoLido && ok;
        const ResultadoRelatorio r = GeraRelatorio(lida, pasta + QStringLiteral("/relatorio.pdf"), opcoes);
        std::printf("%s/relatorio.pdf: %s\n", qPrintable(pasta), r.Ok ? "ok" : qPrintable(r.Mensagem));
        ok = r.Ok && ok;
    }

    // The information page of the file opened in the program.
    {
        TFormPrinc principal;
        principal.resize(1366, 740);
        principal.show();
        principal.Arquivos().AbrirGrafico(camara);
        Espera();
        TFormGrafico *grafico = principal.Documentos().Ativo();
        // Null when no chart became active; there is no information page to show then, and the run
        // ends without the remaining pictures.
        if (!grafico)
            return 1;
        TFormInform *inform = principal.Documentos().Companheiras(grafico).Inform;
        inform->MostraAtiva();
        Espera();
        if (QMdiSubWindow *janela = principal.AreaDocumentos()->activeSubWindow()) {
            janela->move(0, 0);
            janela->resize(janela->width(), principal.AreaDocumentos()->viewport()->height());
        }
        // After the resize, because a new height moves the end of the scroll range.
        inform->stgInfo->scrollToBottom();
        ok = Grava(principal, pasta + QStringLiteral("/informacao.png")) && ok;
        // "Arquivo > Assinar…" for the saved document, after the report.
        principal.move(0, 0);
        QMenu *menu = principal.menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
        if (!menu)
            return 1;
        // popup returns at once, where exec would block until the menu closed and the picture
        // could not be taken.
        menu->popup(principal.menuBar()->mapToGlobal(
            principal.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
        Espera();
        const QString caminho = pasta + QStringLiteral("/menu.png");
        // The open menu is a window of its own, so grabbing principal would miss it. The screen is
        // grabbed instead, and principal was moved to 0, 0 to bring the menu inside the 700 by 420
        // cut.
        const bool gravou =
            QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 700, 420).save(caminho);
        std::printf("%s: %s\n", qPrintable(caminho), gravou ? "ok" : "falhou");
        ok = gravou && ok;
        menu->close();
    }

    // The archive window with its column.
    {
        TFormArquivoDados janela([](const QString &) {});
        janela.resize(1340, 520);
        janela.show();
        janela.btnProcurarClick();
        janela.stgLista->setColumnWidth(ColunaArquivo, 260);
        ok = Grava(janela, pasta + QStringLiteral("/arquivo.png")) && ok;
        // The same search narrowed by the check box. The chamber file had its current bytes
        // approved above and the greenhouse file was given no signature, so the two differ on this
        // point.
        janela.ckbSemAprovacao->setChecked(true);
        janela.btnProcurarClick();
        ok = Grava(janela, pasta + QStringLiteral("/arquivo-sem-aprovacao.png")) && ok;
    }
    return ok ? 0 : 1;
}
