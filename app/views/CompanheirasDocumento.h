#pragma once
// The windows beside a document's chart: its table, information page and statistics. Whoever
// opens a document builds them from the document and the chart's visible range; each follows
// the document by itself, sends the document commands to the chart and closes with it.

#include <QPointer>

#include <vector>

class DocumentoColeta;
class FaixaVisivel;
class JanelaCompanheira;
class JanelaDocumento;
class QMdiArea;
class TFormDados;
class TFormEstatistica;
class TFormInform;

struct CompanheirasDocumento {
    QPointer<TFormDados> Dados;
    QPointer<TFormInform> Inform;
    QPointer<TFormEstatistica> Estatistica;

    // The windows still there, in the order above.
    std::vector<JanelaCompanheira *> Todas() const;
};

// The three windows of `documento`, owned by `dono` and hidden in `area` (none: outside any
// workspace). The information page's statistics button brings the statistics to the front.
CompanheirasDocumento CriaCompanheiras(DocumentoColeta &documento, FaixaVisivel &faixa, JanelaDocumento &dono,
                                       QMdiArea *area);
