#pragma once
// The edits a document takes, as commands of its undo stack (HistoricoDocumento pushes them).

#include "app/data/DocumentoColeta.h"

#include <QUndoCommand>

#include <memory>
#include <string>

class HistoricoDocumento;

// A reading's text mark of one channel, with the channel's marks font and background.
class ComandoMarca : public QUndoCommand {
public:
    ComandoMarca(HistoricoDocumento &historico, size_t leitura, int canal, std::string texto,
                 const FonteMarcas &fonte, int32_t corFundo);
    // True when the command would change nothing the file keeps.
    bool Nulo() const;
    void redo() override;
    void undo() override;

private:
    struct Estado {
        std::string Texto;
        std::shared_ptr<const FonteMarcas> Fonte;
        int32_t CorFundo = 0;
    };
    void Poe(const Estado &de, const Estado &para, bool desfeito);

    HistoricoDocumento &historico_;
    size_t leitura_;
    int canal_;
    Estado antes_, depois_;
};

// The comment: consecutive edits merge, so undo takes back a run of typing at once.
class ComandoComentario : public QUndoCommand {
public:
    ComandoComentario(HistoricoDocumento &historico, std::string bytes);
    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *outro) override;

private:
    void Poe(const std::string &de, const std::string &para, bool desfeito);

    HistoricoDocumento &historico_;
    std::string antes_, depois_;
};

// The first formula channel written into the document by a formula applied elsewhere.
class ComandoFormula : public QUndoCommand {
public:
    ComandoFormula(HistoricoDocumento &historico, const DocumentoColeta::CanalFormula &formula,
                   std::vector<double> valores);
    void redo() override;
    void undo() override;

private:
    HistoricoDocumento &historico_;
    DocumentoColeta::EstadoFormula antes_, depois_;
};
