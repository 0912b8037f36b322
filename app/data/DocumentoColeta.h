#pragma once
// One acquisition document without its windows: the record, its name, whether it is saved, the
// values as first received, the text marks, the comment and the formula channel. The open
// documents' owner (app/documentos/DocumentosAbertos.h) makes and holds it; the chart window is
// given it and hands it to every window that shows the same document; they read it here
// and follow its signals instead of reaching into the chart window. The windows change it
// through its history (app/documentos/HistoricoDocumento.h): each edit a command to undo, the
// saved state following the undo stack; the setters below are the steps those commands take.

#include "app/data/Coleta.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class DocumentoColeta : public QObject {
    Q_OBJECT
public:
    // One reading's values as first received (the mean-value view changes and restores them).
    struct ValorRecebido {
        double ValorCanal1, ValorCanal2, DataHora;
    };
    // A formula result shown with the document: name, unit, decimal places and value.
    struct CanalFormula {
        std::string Tag, Unidade;
        uint8_t Decimais = 0;
        double Resultado = 0;
    };

    explicit DocumentoColeta(QObject *parent = nullptr);

    // Takes a copy of the record (the readings stay shared with the giver), counts its readings
    // and keeps their values as first received. False when memory runs out; the document is
    // then left empty.
    bool Recebe(const COLETA &coleta);

    const COLETA &Coleta() const { return coleta_; }
    // The readings in order; empty when the record has none.
    const ListaLeituras &Leituras() const;
    const std::vector<ValorRecebido> &ListaValoresRecebidos() const { return recebidos_; }

    // The name the windows show: a file name with its extension, or a downloaded title.
    const QString &Nome() const { return nome_; }
    void DefineNome(const QString &nome);

    // The file the document was read from or last written to; empty for one never saved.
    const QString &Arquivo() const { return arquivo_; }
    void DefineArquivo(const QString &caminho) { arquivo_ = caminho; }

    bool Salvo() const { return salvo_; }
    void DefineSalvo(bool salvo);

    // The comment in Windows-1252 bytes; a different text makes the document unsaved.
    const std::string &Comentario() const { return coleta_.Comentario; }
    void DefineComentario(const std::string &bytes);

    // Puts each present channel's minimum not above its maximum (before the chart is drawn).
    void OrdenaMinMax();

    // The text mark of one channel (1 or 2) on one reading; an empty text removes it. The
    // record's `MarcasCanal1`/`MarcasCanal2` follow. A mark leaves the saved state alone. False
    // for a reading or channel that does not exist.
    bool DefineMarca(size_t leitura, int canal, const std::string &texto);
    // Font and background colour (Windows colour number) of one channel's marks, saved with the
    // file. Leaves the saved state alone, as marks do.
    void DefineAparenciaMarcas(int canal, const FonteMarcas &fonte, int32_t corFundo);
    // The same with the font as the record keeps it: null = the chart's default marks font.
    void DefineAparenciaMarcas(int canal, std::shared_ptr<const FonteMarcas> fonte, int32_t corFundo);

    // The first formula channel: its result on the top axis and one value per reading
    // (`ValorFormula1`, missing values 0). Leaves the saved state alone.
    CanalFormula Formula1() const;
    void DefineFormula1(const CanalFormula &formula, const std::vector<double> &valores);
    // Everything DefineFormula1 changes, to put it back as it was.
    struct EstadoFormula {
        uint8_t NumeroCanais = 0;
        CanalFormula Canal;
        std::vector<double> Valores;
    };
    EstadoFormula Formula1Completa() const;
    void RestauraFormula1(const EstadoFormula &estado);

    // Mean-value view of channel 1: each non-zero count is spread evenly over the readings it
    // closes (reading 0 never changes); switching it off restores the values as first received.
    // Leaves the saved state alone.
    void ValorMedio(bool ligado);

    // Writes the acquisition file; the saved state follows the outcome. The system's reason for
    // a failure goes to `motivo`.
    bool Grava(const std::string &caminho, std::string *motivo = nullptr);

signals:
    void NomeAlterado(const QString &nome);
    void SalvoAlterado(bool salvo);
    void ComentarioAlterado();
    void MarcaAlterada(int leitura, int canal);
    void FormulaAlterada();
    // The reading values changed (a new record, the mean-value view).
    void ValoresAlterados();

private:
    COLETA coleta_;
    std::vector<ValorRecebido> recebidos_;
    QString nome_;
    QString arquivo_;
    bool salvo_ = false;
};
