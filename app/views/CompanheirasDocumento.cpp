/*
 * Builds the table, information and statistics windows of one document, gives them the document's
 * window as parent and leaves them hidden. The weak pointers let a destroyed window drop out of
 * later lists.
 */
#include "app/views/CompanheirasDocumento.h"

#include "app/views/UDados.h"
#include "app/views/UEstatistica.h"
#include "app/views/UInform.h"

#include <QMdiArea>

std::vector<JanelaCompanheira *> CompanheirasDocumento::Todas() const
{
    std::vector<JanelaCompanheira *> janelas;
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (JanelaCompanheira *janela :
         {static_cast<JanelaCompanheira *>(Dados.data()), static_cast<JanelaCompanheira *>(Inform.data()),
          static_cast<JanelaCompanheira *>(Estatistica.data())})
        if (janela)
            janelas.push_back(janela);
    return janelas;
}

CompanheirasDocumento CriaCompanheiras(DocumentoColeta &documento, FaixaVisivel &faixa, JanelaDocumento &dono,
                                       QMdiArea *area)
{
    CompanheirasDocumento c;
    c.Dados = new TFormDados(&documento, &dono);
    c.Inform = new TFormInform(&documento, &dono);
    c.Estatistica = new TFormEstatistica(&documento, &faixa, &dono);
    // Connected while both windows are certain to exist.
    QObject::connect(c.Inform, &TFormInform::PedeEstatistica, c.Estatistica, &JanelaCompanheira::MostraAtiva);
    for (JanelaCompanheira *janela : c.Todas()) {
        if (area)
            area->addSubWindow(janela);
        // They wait hidden until the user asks for them.
        janela->OcultaJanela();
    }
    return c;
}
