#include "app/main/ControladorPortas.h"

#include "app/armazenamento/VigiaPortas.h"
#include "app/data/PortasSeriais.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/ui/Mensagem.h"
#include "app/logger/Datalogger.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// Every port that exists, each with its state: one that cannot be opened now says so in its
// caption and why in its tip, keyed by the port's name (choosing it tries again and shows the
// message).
void ListaPortasMenu(const SessaoRegistrador &sessao, QStringList &nomes, QStringList &legendas,
                     QHash<QString, QString> &dicas)
{
    dicas.clear();
    int resultado = 0;
    const std::vector<PortaSerial> portas = ListaEstadoPortas(OrigemPortas(), &resultado);
    for (const PortaSerial &p : portas) {
        // The port this program has open is busy with us, not with another program.
        const bool nossa = sessao.PortaEstaAberta() && IndicePorta({sessao.PortaAberta()}, p.nome) == 0;
        const bool livre = p.estado == EstadoPorta::Livre || nossa;
        nomes << p.nome;
        legendas << (livre ? p.legenda : QStringLiteral("%1 \u2014 %2").arg(p.legenda, TextoEstadoPorta(p)));
        if (!livre)
            dicas.insert(p.nome, MensagemEstadoPorta(p));
    }
    if (resultado == 1) {
        nomes.clear();
        legendas.clear();
    }
    if (resultado == 2) {
        nomes.clear();
        legendas.clear();
        for (int n = 1; n <= 8; ++n) {
            nomes << CaminhoPortaSerial(QStringLiteral("COM%1").arg(n));
            legendas << Texto(T1::Com) + QString::number(n);
        }
    }
}

} // namespace

ControladorPortas::ControladorPortas(SessaoRegistrador &sessao, QMenu &menu, QWidget *janela)
    : QObject(janela), sessao_(sessao), menu_(menu), janela_(janela)
{
    menu_.setToolTipsVisible(true); // a port that does not open tells why
}

void ControladorPortas::Inicia(const QString &porta, const QString &daLinhaComando)
{
    MontaMenu();
    IniciaVigia();
    const QString dispositivo = CaminhoPortaSerial(daLinhaComando.isEmpty() ? porta : daLinhaComando);
    // An older settings file may name the ttyUSBn the cable had then: its device finds the
    // by-id name it is offered under now.
    int indice = IndicePorta(sessao_.NomesPortas(), dispositivo);
    if (indice < 0 && !daLinhaComando.isEmpty() && !dispositivo.isEmpty()) {
        // A port named on the command line is offered even when the listing does not show it.
        indice = sessao_.AcrescentaPorta(dispositivo);
        ConstroiAcoes();
    }
    // At start a port that does not open is only shown so in the port menu (no message box
    // before the window is even up); choosing it says why.
    if (indice >= 0)
        Escolhe(indice, false);
}

void ControladorPortas::MontaMenu(bool mantemPorta)
{
    QStringList nomes, legendas;
    ListaPortasMenu(sessao_, nomes, legendas, dicas_);
    if (mantemPorta)
        sessao_.AtualizaPortas(nomes, legendas);
    else
        sessao_.DefinePortas(nomes, legendas);
    ConstroiAcoes();
}

void ControladorPortas::ConstroiAcoes()
{
    menu_.clear();
    acoes_.clear();
    const QStringList &nomes = sessao_.NomesPortas();
    if (nomes.isEmpty()) {
        menu_.addAction(Texto(T1::Nenhuma));
        return;
    }
    for (int i = 0; i < nomes.size(); ++i) {
        QAction *acao = menu_.addAction(sessao_.LegendaPorta(nomes.at(i)));
        acao->setCheckable(true);
        acao->setData(nomes.at(i));
        acao->setToolTip(dicas_.value(nomes.at(i)));
        connect(acao, &QAction::triggered, this, [this, i] { Escolhe(i); });
        acoes_ << acao;
    }
    MarcaPortaAberta();
}

void ControladorPortas::MarcaPortaAberta()
{
    const QStringList &nomes = sessao_.NomesPortas();
    for (int i = 0; i < acoes_.size(); ++i)
        acoes_.at(i)->setChecked(sessao_.PortaEstaAberta() && nomes.value(i) == sessao_.PortaAberta());
}

void ControladorPortas::Escolhe(int indice, bool avisa)
{
    // The link library must not be stopped under an exchange that is still waiting.
    if (sessao_.ComandoEmCurso()) {
        MarcaPortaAberta();
        return;
    }
    if (indice < 0 || indice >= sessao_.NomesPortas().size())
        return;
    portaPerdida_.clear(); // a port chosen: the one that went away is no longer awaited
    if (sessao_.AbrePorta(sessao_.NomesPortas().at(indice))) {
        HabilitaComandos();
    } else {
        DesabilitaComandos();
        // Why the port did not open (not permitted, in use, gone), as mirelo-cli says it.
        const QString motivo = sessao_.Datalogger().MensagemErro;
        if (avisa && !motivo.isEmpty())
            Mensagem(TipoMensagem::Erro, motivo, QMessageBox::Ok, janela_);
    }
    MarcaPortaAberta();
}

void ControladorPortas::HabilitaComandos()
{
    habilitados_ = true;
    if (ComandosMudaram)
        ComandosMudaram(true);
    cfg::EscreveTexto(ArquivoIniPrograma(), cfg::Porta, sessao_.PortaAberta().toStdString());
}

void ControladorPortas::DesabilitaComandos()
{
    habilitados_ = false;
    if (ComandosMudaram)
        ComandosMudaram(false);
}

void ControladorPortas::PortaPerdida()
{
    MarcaPortaAberta();
    DesabilitaComandos();
}

void ControladorPortas::IniciaVigia()
{
    if (vigiaIniciada_)
        return;
    vigiaIniciada_ = true;
    tAtualiza_.setSingleShot(true);
    tAtualiza_.setInterval(0);
    connect(&tAtualiza_, &QTimer::timeout, this, &ControladorPortas::Atualiza);
    // A change seen while a logger command ran is looked at once it ends.
    connect(&sessao_, &SessaoRegistrador::ComandoMudou, this, [this] {
        if (atualizaPendente_ && !sessao_.ComandoEmCurso())
            tAtualiza_.start();
    });
    vigia_ = new VigiaPortas(this);
    if (!vigia_->Inicia()) {
        // No inotify: the menu stays as it was built at start.
        delete vigia_;
        vigia_ = nullptr;
        return;
    }
    connect(vigia_, &VigiaPortas::Mudou, &tAtualiza_, qOverload<>(&QTimer::start));
}

void ControladorPortas::Atualiza()
{
    // The listing tries every port, which must not happen under a command that holds ports
    // (a download, the workers of "Coletar de todos").
    if (sessao_.ComandoEmCurso()) {
        atualizaPendente_ = true;
        return;
    }
    atualizaPendente_ = false;
    const bool aberta = sessao_.PortaEstaAberta();
    const QString emUso = sessao_.PortaAberta();
    const QString legenda = sessao_.LegendaPorta(emUso);
    MontaMenu(true);
    if (aberta && !QFileInfo::exists(emUso)) {
        // Pulled out: closed until the same port comes back.
        sessao_.FechaPorta();
        DesabilitaComandos();
        MarcaPortaAberta();
        portaPerdida_ = emUso;
        if (MostraEstado)
            MostraEstado(Texto(T33::PortaFoiDesconectada).arg(legenda));
        if (AtualizaMenus)
            AtualizaMenus();
        return;
    }
    if (!aberta && !portaPerdida_.isEmpty()) {
        const int indice = int(sessao_.NomesPortas().indexOf(portaPerdida_));
        if (indice >= 0) {
            Escolhe(indice);
            if (MostraEstado)
                MostraEstado(QString());
            if (AtualizaMenus)
                AtualizaMenus();
        }
    }
}
